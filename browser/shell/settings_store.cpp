#include "browser/shell/settings_store.h"

#include <system_error>

#include "common/comma_text.h"
#include "common/file_io.h"
#include "common/ini_file.h"
#include "common/sj.h"

namespace vorlane {
namespace {

constexpr std::string_view kSetup = "Setup";
constexpr std::string_view kForm = "Form";
constexpr std::string_view kBar = "Bar";

// The prefixes of the three lists' filter keys, in the order of FilteredList.
constexpr const char* kListPrefix[] = {"L1", "L2", "L3"};

std::string Key(const char* prefix, const char* suffix) { return std::string(prefix) + suffix; }

// The Form section's keys, in their writing order.
constexpr std::pair<const char*, int Settings::*> kFormKeys[] = {
    {"P1Width", &Settings::P1Width},
    {"P7Height", &Settings::P7Height},
    {"P12Height", &Settings::P12Height},
    {"Width", &Settings::Width},
    {"Height", &Settings::Height},
    {"Left", &Settings::Left},
    {"Top", &Settings::Top},
};

// A list's filter keys: the prefix of the list, then these suffixes, in writing order.
constexpr std::pair<const char*, std::vector<std::string> AvoidRules::*> kFilterLists[] = {
    {"_ig_url", &AvoidRules::ig_url},
    {"_ig_word", &AvoidRules::ig_word},
    {"_ig_ex", &AvoidRules::ig_ex},
};
constexpr std::pair<const char*, bool AvoidRules::*> kFilterSwitches[] = {
    {"_ig_url_bo", &AvoidRules::ig_url_bo},
    {"_ig_word_bo", &AvoidRules::ig_word_bo},
    {"_ig_ex_bo", &AvoidRules::ig_ex_bo},
};

std::string BandKey(std::size_t position, const char* suffix) {
  return "Band" + std::to_string(position) + suffix;
}

std::vector<std::string> ReadList(const common::IniFile& ini, std::string_view section,
                                  std::string_view key) {
  return common::ReadCommaText(ini.ReadString(section, key, ""));
}

}  // namespace

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path) {
  std::optional<std::string> bytes = common::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes->size()) {
    std::size_t end = bytes->find('\n', start);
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
  for (const std::string& line : lines) bytes += line + "\r\n";
  return common::WriteFileAtomic(path, bytes);
}

SettingsStore::SettingsStore(std::filesystem::path home, std::filesystem::path working_dir,
                             const CommandTable& commands, platform::Dialogs& dialogs)
    : home_(std::move(home)),
      working_dir_(std::move(working_dir)),
      commands_(commands),
      dialogs_(dialogs) {}

Settings SettingsStore::Ini_R() const {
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
  auto text = [&](const char* key, std::string& value) {
    value = ini.ReadString(kSetup, key, value);
  };
  auto number = [&](const char* key, int& value) { value = ini.ReadInteger(kSetup, key, value); };
  auto flag = [&](const char* key, bool& value) { value = ini.ReadBool(kSetup, key, value); };
  auto history = [&](const char* key, std::vector<std::string>& value) {
    value = common::ReadHistoryList(ini.ReadString(kSetup, key, ""));
  };
  text("Homepage", s.Homepage);
  text("Mail", s.Mail);
  s.okfileslist = common::ReadCommaText(ini.ReadString(kSetup, "okfileslist", kDefaultOkFiles));
  text("Kabuurl1", s.Kabuurl1);
  text("Kabuurl2", s.Kabuurl2);
  text("Folder", s.Folder);
  number("Sldshow", s.Sldshow);
  number("Shengindex", s.Shengindex);
  number("Listfont", s.Listfont);
  text("Zarnpass", s.Zarnpass);
  text("Engjp", s.Engjp);
  text("Engjp2", s.Engjp2);
  text("Jpeng", s.Jpeng);
  text("Jpeng2", s.Jpeng2);
  history("Urllist", s.Urllist);
  history("Searchword", s.Searchword);
  history("Listpass", s.Listpass);
  s.Igurllist = ReadList(ini, kSetup, "Igurllist");
  flag("Harfonly", s.Harfonly);
  flag("IgOn", s.IgOn);
  flag("Ig_or_nes", s.Ig_or_nes);
  for (std::size_t i = 0; i < s.RadioButton.size(); ++i) {
    flag(("RadioButton" + std::to_string(i + 1)).c_str(), s.RadioButton[i]);
  }
  flag("Saki_ok_bo", s.Saki_ok_bo);
  flag("Saki_noex_bo", s.Saki_noex_bo);
  number("Saki_th", s.Saki_th);

  for (auto [key, member] : kFormKeys) s.*member = ini.ReadInteger(kForm, key, s.*member);
}

void SettingsStore::ReadSet2(Settings& s) const {
  const common::IniFile ini(Set2Path());
  // The switches, then the lists.
  for (auto [suffix, member] : kFilterSwitches) {
    for (int i = 0; i < 3; ++i) {
      s.filters.lists[i].*member = ini.ReadBool(kSetup, Key(kListPrefix[i], suffix), false);
    }
  }
  s.filters.nes_url_bo = ini.ReadBool(kSetup, "L3_nes_url_bo", false);
  for (auto [suffix, member] : kFilterLists) {
    for (int i = 0; i < 3; ++i) {
      s.filters.lists[i].*member = ReadList(ini, kSetup, Key(kListPrefix[i], suffix));
    }
  }
  s.filters.nes_url = ReadList(ini, kSetup, "L3_nes_url");
}

void SettingsStore::ReadBandPos(Settings& s) const {
  const common::IniFile ini(BandPosPath());
  // Without stored positions the bar keeps the window's own layout: the per-key defaults
  // (every band 200 wide on a row of its own) are meant for a file that lacks some keys.
  if (!ini.SectionExists(kBar)) return;
  StoredBands stored;
  for (std::size_t p = 0; p < stored.size(); ++p) {
    stored[p].id = ini.ReadInteger(kBar, BandKey(p, "ID"), static_cast<int>(p));
    stored[p].width = ini.ReadInteger(kBar, BandKey(p, "Width"), 200);
    stored[p].min_height = ini.ReadInteger(kBar, BandKey(p, "Height"), 25);
    stored[p].starts_row = ini.ReadBool(kBar, BandKey(p, "Break"), true);
  }
  s.bands = stored;
}

void SettingsStore::ReadBarSet(Settings& s) const {
  std::error_code error;
  if (!std::filesystem::exists(BarSetPath(), error)) return;
  std::optional<std::string> bytes = common::ReadWholeFile(BarSetPath());
  if (bytes) s.bars = ReadBarLayout(*bytes, commands_);
  if (s.bars) return;
  const platform::DialogAnswer answer = dialogs_.Message(
      common::Sj("ツールバーの設定ファイル \"Vn_barset.dat\" を読み込めません。削除しますか"),
      platform::MessageKind::kConfirmation, platform::DialogButtons::kYesNo);
  if (answer == platform::DialogAnswer::kYes) std::filesystem::remove(BarSetPath(), error);
}

void SettingsStore::ReadRssUrls(Settings& s) const {
  std::error_code error;
  if (!std::filesystem::exists(RssUrlPath(), error)) return;
  s.rss_urls = ReadLines(RssUrlPath()).value_or(std::vector<std::string>{});
}

WriteStop SettingsStore::Ini_W(const Settings& settings) const {
  if (!WriteSet1(settings)) return WriteStop::kSet1;
  if (!WriteSet2(settings)) return WriteStop::kSet2;
  if (!WriteBandPos(settings)) return WriteStop::kBandPos;
  if (settings.site_names) WriteLines(SiteNamesPath(), *settings.site_names);  // errors ignored
  WriteBarSet(settings);
  if (!WriteLines(RssUrlPath(), settings.rss_urls)) return WriteStop::kRssUrls;
  return WriteStop::kDone;
}

bool SettingsStore::WriteSet1(const Settings& s) const {
  common::IniFile ini(Set1Path());
  ini.WriteString(kSetup, "okfileslist", common::WriteCommaText(s.okfileslist));
  ini.WriteString(kSetup, "Mail", s.Mail);
  ini.WriteString(kSetup, "Homepage", s.Homepage);
  ini.WriteString(kSetup, "Zarnpass", s.Zarnpass);
  ini.WriteString(kSetup, "Kabuurl1", s.Kabuurl1);
  ini.WriteString(kSetup, "Kabuurl2", s.Kabuurl2);
  ini.WriteString(kSetup, "Engjp", s.Engjp);
  ini.WriteString(kSetup, "Engjp2", s.Engjp2);
  ini.WriteString(kSetup, "Jpeng", s.Jpeng);
  ini.WriteString(kSetup, "Jpeng2", s.Jpeng2);
  ini.WriteString(kSetup, "Folder", s.Folder);
  ini.WriteInteger(kSetup, "Sldshow", s.Sldshow);
  ini.WriteInteger(kSetup, "Shengindex", s.Shengindex);
  ini.WriteInteger(kSetup, "Listfont", s.Listfont);
  ini.WriteString(kSetup, "Urllist", common::WriteCommaText(s.Urllist));
  ini.WriteString(kSetup, "Searchword", common::WriteCommaText(s.Searchword));
  ini.WriteString(kSetup, "Listpass", common::WriteCommaText(s.Listpass));
  ini.WriteString(kSetup, "Igurllist", common::WriteCommaText(s.Igurllist));
  ini.WriteBool(kSetup, "Harfonly", s.Harfonly);
  ini.WriteBool(kSetup, "IgOn", s.IgOn);
  ini.WriteBool(kSetup, "Ig_or_nes", s.Ig_or_nes);
  ini.WriteBool(kSetup, "Saki_noex_bo", s.Saki_noex_bo);
  ini.WriteBool(kSetup, "Saki_ok_bo", s.Saki_ok_bo);
  for (std::size_t i = 0; i < s.RadioButton.size(); ++i) {
    ini.WriteBool(kSetup, "RadioButton" + std::to_string(i + 1), s.RadioButton[i]);
  }
  ini.WriteInteger(kSetup, "Saki_th", s.Saki_th);

  for (auto [key, member] : kFormKeys) ini.WriteInteger(kForm, key, s.*member);
  return ini.Save();
}

bool SettingsStore::WriteSet2(const Settings& s) const {
  common::IniFile ini(Set2Path());
  // The nine lists, the nine switches, the required switch, then the required list.
  for (auto [suffix, member] : kFilterLists) {
    for (int i = 0; i < 3; ++i) {
      ini.WriteString(kSetup, Key(kListPrefix[i], suffix),
                      common::WriteCommaText(s.filters.lists[i].*member));
    }
  }
  for (auto [suffix, member] : kFilterSwitches) {
    for (int i = 0; i < 3; ++i) {
      ini.WriteBool(kSetup, Key(kListPrefix[i], suffix), s.filters.lists[i].*member);
    }
  }
  ini.WriteBool(kSetup, "L3_nes_url_bo", s.filters.nes_url_bo);
  ini.WriteString(kSetup, "L3_nes_url", common::WriteCommaText(s.filters.nes_url));
  return ini.Save();
}

bool SettingsStore::WriteBandPos(const Settings& s) const {
  if (!s.bands) return true;
  common::IniFile ini(BandPosPath());
  for (std::size_t p = 0; p < s.bands->size(); ++p) {
    const Band& band = (*s.bands)[p];
    ini.WriteInteger(kBar, BandKey(p, "ID"), band.id);
    ini.WriteInteger(kBar, BandKey(p, "Width"), band.width);
    ini.WriteInteger(kBar, BandKey(p, "Height"), band.min_height);
    ini.WriteBool(kBar, BandKey(p, "Break"), band.starts_row);
  }
  return ini.Save();
}

void SettingsStore::WriteBarSet(const Settings& s) const {
  const BarLayout layout = s.bars.value_or(DefaultBarLayout());
  if (common::WriteFileAtomic(BarSetPath(), WriteBarLayout(layout))) return;
  dialogs_.Message(common::Sj("ツールバーの設定を \"Vn_barset.dat\" に保存できません"),
                   platform::MessageKind::kError, platform::DialogButtons::kOk);
}

}  // namespace vorlane
