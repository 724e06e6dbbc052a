/*
 * Moves the settings between a ZarnSettings struct and an ini file by way of key tables, each
 * entry tying a key name to the member that holds its value. Reading fills a struct with the
 * defaults first and lets the tables overlay it; writing walks the same tables in the same order,
 * with Dlf handled by hand between the two Setup tables. A setting is therefore added by giving it
 * a member and one table entry. The tables are static and built on first use, and the geometry
 * functions take a section name so that several windows can share them.
 */
#include "crawler/shell/zarn_settings.h"

#include <charconv>

#include "common/file_io.h"
#include "common/ini_keys.h"

namespace zarn {
namespace {

constexpr const char* kSetup = "Setup";
constexpr const char* kForm = "Form";
constexpr const char* kAria2 = "aria2";

using SetupKeys = common::IniKeyTable<ZarnSettings>;

// The integer keys that open section Setup, before Dlf.
const SetupKeys& CountKeys() {
  // One table serves both directions, so a key entered here is read and written alike. The order
  // of the entries is the order in which the keys are handled.
  static const SetupKeys keys =
      SetupKeys()
          .Integer("Thd", &ZarnSettings::threads, kThreadsRange)
          .Integer("Max", &ZarnSettings::max_size_mb, kMaxSizeRange)
          .Integer("Over", &ZarnSettings::overdrive_cycles, kOverdriveRange)
          .Integer("DListnum", &ZarnSettings::download_list_rows, kListRowsRange)
          .Integer("Seido", &ZarnSettings::precision, kPrecisionRange)
          .Integer("Tempo", &ZarnSettings::tempo, kTempoRange)
          .Integer("Timeout", &ZarnSettings::page_timeout, kTimeoutRange)
          .Integer("Timeout2", &ZarnSettings::download_timeout, kTimeoutRange)
          .Integer("BusyTries", &ZarnSettings::busy_tries, kBusyTriesRange)
          .Integer("BusyWait", &ZarnSettings::busy_wait_s, kBusyWaitRange)
          .Integer("HostMax", &ZarnSettings::host_limit, kHostLimitRange);
  return keys;
}

// The key of file type `number` (1..8): "File3", "File3_fg", "Lim3"; type 1's limit is "Lim".
std::string TypeKey(const char* stem, int number, const char* tail = "") {
  std::string key = stem;
  // Only the stem Lim loses its number for type 1: ("Lim", 1) gives "Lim" and ("Lim", 2) gives
  // "Lim2", while ("File", 1) gives "File1". That keeps "File1" apart from the plain key "File",
  // which holds always_extensions.
  if (number > 1 || key != "Lim") key += std::to_string(number);
  return key + tail;
}

// The three keys of file type `number` (1..8).
common::IniKeyTable<FileTypeSetting> TypeKeys(int number) {
  return common::IniKeyTable<FileTypeSetting>()
      .Text(TypeKey("File", number), &FileTypeSetting::extensions)
      .Bool(TypeKey("File", number, "_fg"), &FileTypeSetting::collect)
      .Integer(TypeKey("Lim", number), &FileTypeSetting::min_size, kMinSizeRange);
}

using Items = std::vector<std::string>;

// The rest of section Setup, after Dlf. Over_fg is only read and aword only written, so the
// table for reading and the one for writing differ in those two keys.
SetupKeys MakeRestKeys(bool for_writing) {
  SetupKeys keys;
  for (int i = 0; i < kFileTypeCount; ++i) {
    // Keys count from 1 and the array from 0: i = 2 ties File3, File3_fg and Lim3 to
    // file_types[2]. The accessor must capture i by value, as the table keeps using it after the
    // loop has ended.
    keys.Include(TypeKeys(i + 1),
                 [i](ZarnSettings& s) -> FileTypeSetting& { return s.file_types[i]; });
  }
  keys.Text("File", &ZarnSettings::always_extensions)
      .Text("FTPid", &ZarnSettings::ftp_id)
      .Text("FTPpass", &ZarnSettings::ftp_password)
      .HomePath("Down", &ZarnSettings::download_folder)
      .Text("Agent", &ZarnSettings::agent)
      .Text("User_name", &ZarnSettings::user_name)
      .HomePath("homepage", &ZarnSettings::homepage)
      .HistoryList("Search", [](ZarnSettings& s) -> Items& { return s.keyword_box.items; })
      .CommaText("Urllist", [](ZarnSettings& s) -> Items& { return s.address_box.items; })
      .CommaText("Proxy", &ZarnSettings::proxies)
      .CommaText("kaihi", &ZarnSettings::avoid_list)
      .CommaText("kaihi2", &ZarnSettings::no_priority_list)
      .CommaText("aurllist", &ZarnSettings::priority_urls)
      .CommaText("fukumu", &ZarnSettings::only_list)
      .Bool("proxy_fg", &ZarnSettings::use_proxy)
      .Bool("kaihi_fg", &ZarnSettings::apply_avoid)
      .Bool("kaihi2_fg", &ZarnSettings::apply_no_priority)
      .Bool("fukumu_fg", &ZarnSettings::apply_only)
      .Bool("aurl", &ZarnSettings::next_page_detection);
  // A changed overdrive thus never reaches the file, and anchor_words comes out of every read with
  // its default.
  if (for_writing) {
    keys.Bool("aword", &ZarnSettings::anchor_words);
  } else {
    keys.Bool("Over_fg", &ZarnSettings::overdrive);
  }
  keys.Bool("autosc_fg", &ZarnSettings::auto_scroll)
      .Bool("list_cl1", &ZarnSettings::simple_list)
      .Bool("list_cl2", &ZarnSettings::list_auto_clean)
      .Bool("FTPact", &ZarnSettings::no_ftp)
      .Bool("Robots", &ZarnSettings::robots)
      .Bool("FTPpve", &ZarnSettings::passive_ftp)
      .Bool("Explanation", &ZarnSettings::explanation)
      .Bool("Mylist", &ZarnSettings::my_list)
      .Bool("files_fg", &ZarnSettings::unknown_size)
      .Bool("search_to_down", &ZarnSettings::search_to_down);
  return keys;
}

const SetupKeys& RestKeys(bool for_writing) {
  // Both tables are built on the first call, whichever one is asked for.
  static const SetupKeys read = MakeRestKeys(false);
  static const SetupKeys write = MakeRestKeys(true);
  return for_writing ? write : read;
}

// The section is left to the caller, so Form and Form2 use the same four keys. Unlike the integers
// of Setup, these are given no range.
const common::IniKeyTable<WindowGeometry>& GeometryKeys() {
  static const common::IniKeyTable<WindowGeometry> keys =
      common::IniKeyTable<WindowGeometry>()
          .Integer("Width", &WindowGeometry::width)
          .Integer("Height", &WindowGeometry::height)
          .Integer("Left", &WindowGeometry::left)
          .Integer("Top", &WindowGeometry::top);
  return keys;
}

const common::IniKeyTable<Aria2Setting>& Aria2Keys() {
  static const common::IniKeyTable<Aria2Setting> keys =
      common::IniKeyTable<Aria2Setting>()
          .Text("Endpoint", &Aria2Setting::endpoint)
          .Text("Secret", &Aria2Setting::secret);
  return keys;
}

}  // namespace

std::string ProgramFolderText(const std::filesystem::path& home) {
  // Every trailing slash is dropped and one is put back, so "/opt/zarn" and "/opt/zarn/" both give
  // "/opt/zarn/". The loop stops at one character, which leaves the root "/" as it is.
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
  // Relies on the trailing slash of ProgramFolderText: home "/opt/zarn" gives "/opt/zarn/Down/".
  s.download_folder = ProgramFolderText(home) + "Down/";
  return s;
}

ZarnSettings ReadZarnSettings(const common::IniFile& ini, const std::filesystem::path& home) {
  // The defaults must come first, since the tables then write over them in place.
  ZarnSettings s = DefaultSettings(home);
  CountKeys().Read(ini, kSetup, s, home);
  // Dlf is kept as the label's text; only a whole integer counts.
  s.total_downloads = std::to_string(TotalDownloadsValue(ini.ReadString(kSetup, "Dlf", "0")));
  RestKeys(false).Read(ini, kSetup, s, home);
  s.form = ReadGeometry(ini, kForm, kMainFormDefault);
  Aria2Keys().Read(ini, kAria2, s.aria2);
  return s;
}

void WriteZarnSettings(const ZarnSettings& s, common::IniFile& ini,
                       const std::filesystem::path& home) {
  CountKeys().Write(ini, kSetup, s, home);
  // The label's text goes through the same parser as on reading, so a text that is not a whole
  // integer is stored as 0.
  ini.WriteInteger(kSetup, "Dlf", TotalDownloadsValue(s.total_downloads));
  RestKeys(true).Write(ini, kSetup, s, home);
  WriteGeometry(s.form, kForm, ini);
  Aria2Keys().Write(ini, kAria2, s.aria2);
}

WindowGeometry ReadGeometry(const common::IniFile& ini, const char* section,
                            const WindowGeometry& d) {
  // Starts as a copy of the caller's defaults, so each window brings its own fallback for a key
  // that is missing.
  WindowGeometry geometry = d;
  GeometryKeys().Read(ini, section, geometry);
  return geometry;
}

void WriteGeometry(const WindowGeometry& g, const char* section, common::IniFile& ini) {
  GeometryKeys().Write(ini, section, g);
}

// Accepts leading blanks, an optional minus sign and digits up to the very end: " 42" gives 42 and
// "-5" gives -5, but "42 ", "4x", "+4" and an empty text give 0.
int TotalDownloadsValue(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && *first == ' ') ++first;
  // std::from_chars skips no blanks itself, hence the loop before it. It reports a number too
  // large for int through ec, so that case ends as 0 too.
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last) return 0;
  return value;
}

}  // namespace zarn
