#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "crawler/crawl/crawl_state.h"
#include "crawler/crawl/random_source.h"
#include "crawler/shell/file_types.h"
#include "crawler/shell/zarn_settings.h"

namespace zarn {

// A proxy for one worker; both empty for a direct connection. The port stays text: a port
// that is not a number makes the worker's fetch fail.
struct WorkerProxy {
  std::string host;
  std::string port;
};

// PickProxy: with "プロクシを使う" checked, a random line of the proxy list (the first line
// when the picked one is empty); its text before the first ":" is the host and the text
// between the first and the second ":" (or to the end) the port. A text without ":", an empty
// list or the box unchecked gives no proxy. Main thread.
WorkerProxy PickProxy(const ZarnSettings& settings, RandomSource& random);

// What a page worker is given when it is created: a copy, so that the worker never reads the
// window's settings while they may change. ExtensionList and "ファイルに説明を付ける" are
// copied too (the list changes only between runs).
struct PageWorkerSettings {
  std::string folder_keyword;  // FolderKeyword
  std::string language_tag;    // LanguageTag
  int precision = 600;         // TrackBar1, 0..1999
  int page_timeout_ms = 5000;  // SpinEdit13
  int tempo = 600;             // TrackBar2, 0..3000 (1 ms steps)
  std::string user_agent;      // Edit21
  WorkerProxy proxy;
  std::vector<std::string> extension_list;  // ExtensionList
  bool explanation = false;                 // CheckBox18
  // The chains' generation it works for (ChainRoster::Generation): once the run is stopped
  // it touches no list, also not those of the next run.
  std::uint64_t chain_generation = 0;
};

// What a download worker is given when it is created.
struct DownloadWorkerSettings {
  std::string folder_keyword;                            // FolderKeyword
  std::array<std::int64_t, kFileTypeCount> min_sizes{};  // Lim .. Lim8, bytes
  std::array<std::string, kFileTypeCount> extensions{};  // each type's edit, lower-cased
  std::array<bool, kFileTypeCount> collect{};            // each type's check box
  std::int64_t max_size_bytes = 0;                       // SpinEdit3 x 1,000,000; 0 = none
  std::string download_folder;                           // DownloadFolder
  bool simple_list = false;                              // "ダウンリスト簡略化"
  bool no_ftp = false;                                   // "FTPを利用しない"
  int download_timeout_ms = 10000;                       // SpinEdit14
  int busy_tries = 3;                                    // BusyTries
  int busy_wait_s = 60;                                  // BusyWait
  int tempo = 600;                                       // TrackBar2
  std::string user_agent;                                // Edit21
  WorkerProxy proxy;
};

PageWorkerSettings MakePageWorkerSettings(const CrawlState& state, const ZarnSettings& settings,
                                          WorkerProxy proxy);
DownloadWorkerSettings MakeDownloadWorkerSettings(const CrawlState& state,
                                                  const ZarnSettings& settings, WorkerProxy proxy);

}  // namespace zarn
