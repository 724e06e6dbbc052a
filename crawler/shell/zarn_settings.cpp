#include "crawler/shell/zarn_settings.h"

#include <charconv>

#include "common/comma_text.h"
#include "common/file_io.h"
#include "common/home_relative.h"

namespace zarn {
namespace {

constexpr const char* kSetup = "Setup";
constexpr const char* kForm = "Form";
constexpr const char* kAria2 = "aria2";

struct IntKey {
  const char* key;
  int ZarnSettings::*field;
  IntRange range;
};

constexpr IntKey kIntKeys[] = {
    {"Thd", &ZarnSettings::threads, kThreadsRange},
    {"Max", &ZarnSettings::max_size_mb, kMaxSizeRange},
    {"Over", &ZarnSettings::overdrive_cycles, kOverdriveRange},
    {"DListnum", &ZarnSettings::download_list_rows, kListRowsRange},
    {"Seido", &ZarnSettings::precision, kPrecisionRange},
    {"Tempo", &ZarnSettings::tempo, kTempoRange},
    {"Timeout", &ZarnSettings::page_timeout, kTimeoutRange},
    {"Timeout2", &ZarnSettings::download_timeout, kTimeoutRange},
    {"BusyTries", &ZarnSettings::busy_tries, kBusyTriesRange},
    {"BusyWait", &ZarnSettings::busy_wait_s, kBusyWaitRange},
    {"HostMax", &ZarnSettings::host_limit, kHostLimitRange},
};

struct StringKey {
  const char* key;
  std::string ZarnSettings::*field;
  bool place = false;  // a path or address, stored relative to the home when inside it
};

constexpr StringKey kStringKeys[] = {
    {"File", &ZarnSettings::always_extensions},
    {"FTPid", &ZarnSettings::ftp_id},
    {"FTPpass", &ZarnSettings::ftp_password},
    {"Down", &ZarnSettings::download_folder, true},
    {"Agent", &ZarnSettings::agent},
    {"User_name", &ZarnSettings::user_name},
    {"homepage", &ZarnSettings::homepage, true},
};

// Lists kept as comma text (the keyword history has a reading rule of its own).
struct ListKey {
  const char* key;
  std::vector<std::string> ZarnSettings::*field;
};

constexpr ListKey kListKeys[] = {
    {"Proxy", &ZarnSettings::proxies},           {"kaihi", &ZarnSettings::avoid_list},
    {"kaihi2", &ZarnSettings::no_priority_list}, {"aurllist", &ZarnSettings::priority_urls},
    {"fukumu", &ZarnSettings::only_list},
};

enum class Direction { kBoth, kReadOnly, kWriteOnly };

struct BoolKey {
  const char* key;
  bool ZarnSettings::*field;
  Direction direction = Direction::kBoth;
};

constexpr BoolKey kBoolKeys[] = {
    {"proxy_fg", &ZarnSettings::use_proxy},
    {"kaihi_fg", &ZarnSettings::apply_avoid},
    {"kaihi2_fg", &ZarnSettings::apply_no_priority},
    {"fukumu_fg", &ZarnSettings::apply_only},
    {"aurl", &ZarnSettings::next_page_detection},
    {"Over_fg", &ZarnSettings::overdrive, Direction::kReadOnly},
    {"aword", &ZarnSettings::anchor_words, Direction::kWriteOnly},
    {"autosc_fg", &ZarnSettings::auto_scroll},
    {"list_cl1", &ZarnSettings::simple_list},
    {"list_cl2", &ZarnSettings::list_auto_clean},
    {"FTPact", &ZarnSettings::no_ftp},
    {"Robots", &ZarnSettings::robots},
    {"FTPpve", &ZarnSettings::passive_ftp},
    {"Explanation", &ZarnSettings::explanation},
    {"Mylist", &ZarnSettings::my_list},
    {"files_fg", &ZarnSettings::unknown_size},
    {"search_to_down", &ZarnSettings::search_to_down},
};

// The key of file type `number` (1..8): "File3", "File3_fg", "Lim3"; type 1's limit is "Lim".
std::string TypeKey(const char* stem, int number, const char* tail = "") {
  std::string key = stem;
  if (number > 1 || key != "Lim") key += std::to_string(number);
  return key + tail;
}

}  // namespace

std::string ProgramFolderText(const std::filesystem::path& home) {
  std::string text = common::PathToCp932(home.lexically_normal());
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

ZarnSettings DefaultSettings(const std::filesystem::path& home) {
  ZarnSettings s;
  for (int i = 0; i < kFileTypeCount; ++i) {
    s.file_types[i].collect = kFileTypes[i].collected_by_default;
    s.file_types[i].extensions = kFileTypes[i].default_extensions;
  }
  s.ftp_password = kDefaultFtpPassword;
  s.download_folder = ProgramFolderText(home) + "Down/";
  return s;
}

ZarnSettings ReadZarnSettings(const common::IniFile& ini, const std::filesystem::path& home) {
  ZarnSettings s = DefaultSettings(home);
  for (const IntKey& k : kIntKeys) {
    s.*k.field = k.range.Clamp(ini.ReadInteger(kSetup, k.key, s.*k.field));
  }
  s.total_downloads = std::to_string(TotalDownloadsValue(ini.ReadString(kSetup, "Dlf", "0")));
  for (int i = 0; i < kFileTypeCount; ++i) {
    FileTypeSetting& t = s.file_types[i];
    const int n = i + 1;
    t.extensions = ini.ReadString(kSetup, TypeKey("File", n), t.extensions);
    t.collect = ini.ReadBool(kSetup, TypeKey("File", n, "_fg"), t.collect);
    t.min_size = kMinSizeRange.Clamp(ini.ReadInteger(kSetup, TypeKey("Lim", n), t.min_size));
  }
  for (const StringKey& k : kStringKeys) {
    s.*k.field = ini.ReadString(kSetup, k.key, s.*k.field);
    if (k.place) s.*k.field = common::FromHomeRelative(s.*k.field, home);
  }
  s.keyword_box.items = common::ReadHistoryList(ini.ReadString(kSetup, "Search", ""));
  s.address_box.items = common::ReadCommaText(ini.ReadString(kSetup, "Urllist", ""));
  for (const ListKey& k : kListKeys) {
    s.*k.field = common::ReadCommaText(ini.ReadString(kSetup, k.key, ""));
  }
  for (const BoolKey& k : kBoolKeys) {
    if (k.direction != Direction::kWriteOnly) s.*k.field = ini.ReadBool(kSetup, k.key, s.*k.field);
  }
  s.form = ReadGeometry(ini, kForm, kMainFormDefault);
  s.aria2.endpoint = ini.ReadString(kAria2, "Endpoint", s.aria2.endpoint);
  s.aria2.secret = ini.ReadString(kAria2, "Secret", s.aria2.secret);
  return s;
}

void WriteZarnSettings(const ZarnSettings& s, common::IniFile& ini,
                       const std::filesystem::path& home) {
  for (const IntKey& k : kIntKeys) ini.WriteInteger(kSetup, k.key, s.*k.field);
  ini.WriteInteger(kSetup, "Dlf", TotalDownloadsValue(s.total_downloads));
  for (int i = 0; i < kFileTypeCount; ++i) {
    const FileTypeSetting& t = s.file_types[i];
    const int n = i + 1;
    ini.WriteString(kSetup, TypeKey("File", n), t.extensions);
    ini.WriteBool(kSetup, TypeKey("File", n, "_fg"), t.collect);
    ini.WriteInteger(kSetup, TypeKey("Lim", n), t.min_size);
  }
  for (const StringKey& k : kStringKeys) {
    ini.WriteString(kSetup, k.key, k.place ? common::ToHomeRelative(s.*k.field, home) : s.*k.field);
  }
  ini.WriteString(kSetup, "Search", common::WriteCommaText(s.keyword_box.items));
  ini.WriteString(kSetup, "Urllist", common::WriteCommaText(s.address_box.items));
  for (const ListKey& k : kListKeys) {
    ini.WriteString(kSetup, k.key, common::WriteCommaText(s.*k.field));
  }
  for (const BoolKey& k : kBoolKeys) {
    if (k.direction != Direction::kReadOnly) ini.WriteBool(kSetup, k.key, s.*k.field);
  }
  WriteGeometry(s.form, kForm, ini);
  ini.WriteString(kAria2, "Endpoint", s.aria2.endpoint);
  ini.WriteString(kAria2, "Secret", s.aria2.secret);
}

WindowGeometry ReadGeometry(const common::IniFile& ini, const char* section,
                            const WindowGeometry& d) {
  return {ini.ReadInteger(section, "Width", d.width), ini.ReadInteger(section, "Height", d.height),
          ini.ReadInteger(section, "Left", d.left), ini.ReadInteger(section, "Top", d.top)};
}

void WriteGeometry(const WindowGeometry& g, const char* section, common::IniFile& ini) {
  ini.WriteInteger(section, "Width", g.width);
  ini.WriteInteger(section, "Height", g.height);
  ini.WriteInteger(section, "Left", g.left);
  ini.WriteInteger(section, "Top", g.top);
}

int TotalDownloadsValue(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && *first == ' ') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return 0;
  return value;
}

}  // namespace zarn
