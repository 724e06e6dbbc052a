#include "browser/shell/settings_store.h"

#include <system_error>

#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/sj.h"

namespace vorlane {
namespace {

constexpr std::string_view kSetup = "Setup";
constexpr std::string_view kForm = "Form";
constexpr std::string_view kBar = "Bar";

}  // namespace

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path) {
  std::optional<std::string> bytes = common::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  // For "a\r\n\r\nb" the first round gives "a", the second finds just "\r" and drops it, and the
  // third takes "b" without a line ending.
  while (start < bytes->size()) {
    std::size_t end = bytes->find('\n', start);
    // Without this, npos + 1 would wrap to 0 and the loop would start over at the first line.
    if (end == std::string::npos) end = bytes->size();
    std::string line = bytes->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::string bytes;
  // Empty lines are written as they are, but ReadLines drops them, so they do not survive a round
  // trip.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return common::WriteFileAtomic(path, bytes);
}

SettingsStore::SettingsStore(std::filesystem::path home, std::filesystem::path working_dir,
                             const CommandTable& commands, platform::Dialogs& dialogs)
    : home_(std::move(home)),
      working_dir_(std::move(working_dir)),
      commands_(commands),
      dialogs_(dialogs) {}

Settings SettingsStore::ReadSettings() const {
  Settings settings = DefaultSettings(home_);
  ReadSet1(settings);
  ReadSet2(settings);
  ReadBandPos(settings);
  ReadBarSet(settings);
  ReadRssUrls(settings);
  return settings;
}

void SettingsStore::ReadSet1(Settings& s) const {
  const common::IniFile ini(Set1Path());
  Set1SetupKeys().Read(ini, kSetup, s, home_);
  Set1FormKeys().Read(ini, kForm, s, home_);
}

void SettingsStore::ReadSet2(Settings& s) const {
  Set2SetupKeys().Read(common::IniFile(Set2Path()), kSetup, s, home_);
}

void SettingsStore::ReadBandPos(Settings& s) const {
  const common::IniFile ini(BandPosPath());
  // Without stored positions the bar keeps the window's own layout: the per-key defaults
  // (every band 200 wide on a row of its own) are meant for a file that lacks some keys.
  if (!ini.SectionExists(kBar)) return;
  // Starts from the stored-band defaults, so a section with some keys missing still yields a full
  // set of positions.
  StoredBands stored = DefaultStoredBands();
  BandPositionKeys().Read(ini, kBar, stored, home_);
  s.bars.bands = stored;
}

void SettingsStore::ReadBarSet(Settings& s) const {
  std::error_code error;
  if (!std::filesystem::exists(BarSetPath(), error)) return;
  std::optional<std::string> bytes = common::ReadWholeFile(BarSetPath());
  // The result may be empty here too, when the bytes were read but do not form a layout; both
  // failures lead to the question below.
  if (bytes) s.bars.bars = ReadBarLayout(*bytes, commands_);
  if (s.bars.bars) return;
  const platform::DialogAnswer answer = dialogs_.Message(
      common::Sj("ツールバーの設定ファイル \"Vn_barset.dat\" を読み込めません。削除しますか"),
      platform::MessageKind::kConfirmation, platform::DialogButtons::kYesNo);
  if (answer == platform::DialogAnswer::kYes) {
    // The bars stay unset after the removal, so the next Ini_W writes the default layout as a new
    // file.
    std::filesystem::remove(BarSetPath(), error);
  } else {
    s.bars.keep_unreadable_bar_file = true;
  }
}

void SettingsStore::ReadRssUrls(Settings& s) const {
  std::error_code error;
  if (!std::filesystem::exists(RssUrlPath(), error)) return;
  // A file that exists but cannot be read gives an empty list, while a missing one leaves the list
  // untouched.
  s.sources.rss_urls = ReadLines(RssUrlPath()).value_or(std::vector<std::string>{});
}

std::vector<std::filesystem::path> SettingsStore::WriteSettings(const Settings& settings) const {
  std::vector<std::filesystem::path> failed;
  auto note = [&](bool written, std::filesystem::path path) {
    if (!written) failed.push_back(std::move(path));
  };
  note(WriteSet1(settings), Set1Path());
  note(WriteSet2(settings), Set2Path());
  note(WriteBandPos(settings), BandPosPath());
  if (settings.sources.site_names) {
    note(WriteLines(SiteNamesPath(), *settings.sources.site_names), SiteNamesPath());
  }
  note(WriteBarSet(settings), BarSetPath());
  note(WriteLines(RssUrlPath(), settings.sources.rss_urls), RssUrlPath());
  return failed;
}

bool SettingsStore::WriteSet1(const Settings& s) const {
  // Both sections go through one IniFile and one Save, so they reach the file together.
  common::IniFile ini(Set1Path());
  Set1SetupKeys().Write(ini, kSetup, s, home_);
  Set1FormKeys().Write(ini, kForm, s, home_);
  return ini.Save();
}

bool SettingsStore::WriteSet2(const Settings& s) const {
  common::IniFile ini(Set2Path());
  Set2SetupKeys().Write(ini, kSetup, s, home_);
  return ini.Save();
}

bool SettingsStore::WriteBandPos(const Settings& s) const {
  // Having nothing to write counts as success, so the path is not reported as failed.
  if (!s.bars.bands) return true;
  common::IniFile ini(BandPosPath());
  BandPositionKeys().Write(ini, kBar, *s.bars.bands, home_);
  return ini.Save();
}

bool SettingsStore::WriteBarSet(const Settings& s) const {
  // Unset bars count as the default layout, both for the comparison below and for what is written.
  const BarLayout layout = s.bars.bars.value_or(DefaultBarLayout());
  // An unreadable file the user chose to keep stays as it is until the bars are rearranged.
  if (s.bars.keep_unreadable_bar_file && layout == DefaultBarLayout()) return true;
  return common::WriteFileAtomic(BarSetPath(), WriteBarLayout(layout));
}

}  // namespace vorlane
