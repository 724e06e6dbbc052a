#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "crawler/crawl/worker_settings.h"

namespace zarn {

// What one resume worker (RDownload) is given for its row, copied on the main thread when it
// starts, and how far it got. Owned by the worker; the main-thread steps read and change it
// while the worker waits for them. Texts are CP932.
struct ResumeTask {
  // Given.
  std::string url;   // empty: the row is not to be fetched
  std::string path;  // the local (partial) file
  std::int64_t size = 0;
  std::int64_t on_disk = 0;  // bytes on disk: the resume offset
  std::string row_id;        // the row's caption
  int timeout_ms = 10000;    // SpinEdit14
  std::string user_agent;    // Edit21
  WorkerProxy proxy;
  std::string download_folder;  // Edit1: the only folder the worker writes in
  bool no_ftp = false;          // "FTPを利用しない"
  bool passive_ftp = false;     // "PASV"
  std::string ftp_user;         // Edit4
  std::string ftp_password;     // Edit13

  // How far it got.
  const char* state = "";     // a state word of download_file.h (UTF-8 literal), or empty
  std::int64_t offset = 0;    // where this transfer's bytes start in the file
  std::int64_t received = 0;  // bytes of this transfer
  int percent = 0;
  bool ftp = false;
  std::string message;  // for status panel 5

  bool Is(const char* word) const { return std::string_view(state) == word; }
  // Bytes of the file once this transfer's bytes are written after the offset.
  std::int64_t Total() const { return offset + received; }
};

}  // namespace zarn
