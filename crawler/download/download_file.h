#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "crawler/download/download_candidate.h"

namespace zarn {

// The state words of a file, shown in the lists (CP932 once converted).
inline constexpr const char* kStateNone = "----";
inline constexpr const char* kStateRunning = "実行";
inline constexpr const char* kStatePass = "Pass";
inline constexpr const char* kStateDone = "完了";
inline constexpr const char* kStateError = "Error";
inline constexpr const char* kStateWaiting = "待機";

// The file a download worker handles now: the candidate's parts and how far it got. Owned by
// the worker; the main-thread steps read and change it while the worker waits for them.
struct DownloadFile {
  DownloadCandidate candidate;
  std::string display_name;  // document, or document + "_FTP"
  std::int64_t size = 0;     // -1 when unknown
  std::int64_t received = 0;
  int percent = 0;
  const char* state = "";  // one of the state words above (a UTF-8 literal), or empty
  std::string message;     // for status panel 5 (CP932)
  long long row_id = 0;
  std::string file_name, target_folder, target_path;  // CP932

  bool Is(const char* word) const { return std::string_view(state) == word; }
};

}  // namespace zarn
