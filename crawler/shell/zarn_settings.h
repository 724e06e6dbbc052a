#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ini_file.h"
#include "common/ini_keys.h"
#include "crawler/shell/file_types.h"
#include "crawler/shell/history_box.h"

namespace zarn {

// An integer control's range. Values outside it are clamped, as a spin edit or a slider
// takes any value it is given; zarn.ini's integer keys are clamped to it on reading.
using IntRange = common::IniRange;

inline constexpr IntRange kThreadsRange{1, 15};          // SpinEdit1
inline constexpr IntRange kMaxSizeRange{0, 99999};       // SpinEdit3
inline constexpr IntRange kOverdriveRange{1, 3};         // SpinEdit6
inline constexpr IntRange kListRowsRange{100, 99999};    // SpinEdit5
inline constexpr IntRange kMinSizeRange{1, 2147483647};  // SpinEdit2, 4, 7..12
inline constexpr IntRange kPrecisionRange{0, 1999};      // TrackBar1
inline constexpr IntRange kTempoRange{0, 3000};          // TrackBar2
inline constexpr IntRange kTimeoutRange{1, 99999999};    // SpinEdit13, SpinEdit14
inline constexpr IntRange kBusyTriesRange{1, 10};        // requests to a busy server, in all
inline constexpr IntRange kBusyWaitRange{0, 600};        // seconds, the longest single wait
inline constexpr IntRange kHostLimitRange{0, 15};  // requests in flight to one host; 0: no limit

// One row of the "Type" tab.
struct FileTypeSetting {
  bool collect = false;    // File<n>_fg, CheckBox<n>
  std::string extensions;  // File<n>, Edit5..Edit12
  int min_size = 10000;    // Lim, Lim2..Lim8 (bytes)
};

// Position and size of a window in pixels.
struct WindowGeometry {
  int width;
  int height;
  int left;
  int top;
  friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

inline constexpr WindowGeometry kMainFormDefault{340, 395, 200, 200};       // section Form
inline constexpr WindowGeometry kSlideshowFormDefault{450, 495, 250, 250};  // section Form2

// The external download manager aria2 (section aria2): its JSON-RPC endpoint and secret.
struct Aria2Setting {
  std::string endpoint = "http://127.0.0.1:6800/jsonrpc";  // Endpoint
  std::string secret;                                      // Secret
};

// The values of every setting control of the main window, as zarn.ini keeps them. Texts are
// CP932. Plain data: its owner decides who may touch it (the main window model, UI thread).
struct ZarnSettings {
  int threads = 10;                   // Thd, SpinEdit1
  int max_size_mb = 0;                // Max, SpinEdit3 (0 = no limit)
  int overdrive_cycles = 1;           // Over, SpinEdit6
  int download_list_rows = 3000;      // DListnum, SpinEdit5
  std::string total_downloads = "0";  // Dlf, Label8 (an integer as text)
  std::array<FileTypeSetting, kFileTypeCount> file_types{};
  int precision = 600;           // Seido, TrackBar1
  int tempo = 600;               // Tempo, TrackBar2 (ms)
  int page_timeout = 5000;       // Timeout, SpinEdit13 (ms)
  int download_timeout = 10000;  // Timeout2, SpinEdit14 (ms)
  int busy_tries = 3;    // BusyTries: requests to a server answering 429/503, the first included
  int busy_wait_s = 60;  // BusyWait: the longest wait it may ask for before the next (s)
  int host_limit = 0;    // HostMax: requests in flight to one host at a time (0: no limit)
  bool robots = false;   // Robots: honour the sites' robots.txt
  std::string always_extensions;                             // File, hidden Edit3
  std::string ftp_id = "Anonymous";                          // FTPid, Edit4
  std::string ftp_password;                                  // FTPpass, Edit13
  std::string download_folder;                               // Down, Edit14
  std::string agent = "Mozilla/4.0 (compatible; MSIE 6.0)";  // Agent, Edit21
  std::string user_name;                                     // User_name
  std::string homepage = "about:blank";                      // homepage
  HistoryBox keyword_box;            // Search: items of ComboBox2 (the box's text is not stored)
  HistoryBox address_box;            // Urllist: items of ComboBox4 (the box's text is not stored)
  std::vector<std::string> proxies;  // Proxy, lines of Memo2
  std::vector<std::string> avoid_list;        // kaihi, Memo3
  std::vector<std::string> no_priority_list;  // kaihi2, Memo5
  std::vector<std::string> priority_urls;     // aurllist, Memo6
  std::vector<std::string> only_list;         // fukumu, Memo8
  bool use_proxy = false;                     // proxy_fg, CheckBox9
  bool apply_avoid = false;                   // kaihi_fg, CheckBox10
  bool apply_no_priority = false;             // kaihi2_fg, CheckBox17
  bool apply_only = false;                    // fukumu_fg, CheckBox28
  bool next_page_detection = false;           // aurl, CheckBox25
  bool overdrive = true;                      // Over_fg, CheckBox24 (read, never written)
  bool anchor_words = false;                  // aword, hidden CheckBox22 (written, never read)
  bool auto_scroll = false;                   // autosc_fg, CheckBox11
  bool simple_list = true;                    // list_cl1, CheckBox12
  bool list_auto_clean = true;                // list_cl2, CheckBox13
  bool no_ftp = false;                        // FTPact, CheckBox14
  bool passive_ftp = false;                   // FTPpve, CheckBox15
  bool explanation = true;                    // Explanation, CheckBox18
  bool my_list = false;                       // Mylist, CheckBox19
  bool unknown_size = false;                  // files_fg, CheckBox26
  bool search_to_down = false;                // search_to_down, CheckBox27
  WindowGeometry form = kMainFormDefault;     // section Form
  Aria2Setting aria2;                         // section aria2
};

// The default FTP password: an e-mail-style anonymous password.
inline constexpr const char* kDefaultFtpPassword = "anonymous@example.com";

// The program folder as text: native separators and one trailing separator (CP932).
std::string ProgramFolderText(const std::filesystem::path& home);

// The settings of a first start in `home`: every default, the download folder Down/ in it.
ZarnSettings DefaultSettings(const std::filesystem::path& home);

// Reads zarn.ini's sections Setup and Form (a missing key gives its default; an integer out of
// its control's range is clamped; Over_fg is read, aword is not). The download folder and the
// home page are stored relative to `home` when they lie inside it and are resolved here.
ZarnSettings ReadZarnSettings(const common::IniFile& ini, const std::filesystem::path& home);
// Writes every key of Setup except Over_fg, plus aword and section Form; a download folder or
// home page inside `home` is written relative to it, so a moved home keeps finding them. Other
// sections (the slideshow window's Form2) stay as they are. Changes `ini` in memory; the
// caller saves it.
void WriteZarnSettings(const ZarnSettings& settings, common::IniFile& ini,
                       const std::filesystem::path& home);

// A window's geometry from a section (Form, Form2) and back.
WindowGeometry ReadGeometry(const common::IniFile& ini, const char* section,
                            const WindowGeometry& defaults);
void WriteGeometry(const WindowGeometry& geometry, const char* section, common::IniFile& ini);

// The integer value of Label8's text for Dlf; 0 when the text is not an integer.
int TotalDownloadsValue(const std::string& label_text);

}  // namespace zarn
