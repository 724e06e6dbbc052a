#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/http_client.h"

namespace platform::curl_detail {

// Writes the body of one transfer into exactly the file a FileTarget names. Used by one thread.
class FileSink {
 public:
  FileSink() = default;
  ~FileSink();
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  // Opens the target: a new or truncated file for resume_from 0; otherwise an existing
  // regular file of at least resume_from bytes, cut to resume_from, written after them.
  // Symbolic links and files other than regular files are refused.
  TransferError Open(const FileTarget& target);
  // Appends `size` bytes at the write position; up to 256 KiB are gathered before they are
  // written. False on a write error (then error() says why).
  bool Write(const char* data, std::size_t size);
  // Throws away what the file holds and writes from its start again (the server sent the whole
  // resource instead of the asked-for range).
  bool Restart();
  // Writes what is gathered and closes the file. Reports a failure of that write or the close.
  TransferError Close();

  bool is_open() const { return fd_ >= 0; }
  const TransferError& error() const { return error_; }

 private:
  static constexpr std::size_t kWriteBuffer = 256 * 1024;

  TransferError Fail(const char* what);
  bool WriteOut(const char* data, std::size_t size);
  bool Flush();

  int fd_ = -1;
  std::vector<char> pending_;  // written, not yet handed to the file
  TransferError error_;
};

}  // namespace platform::curl_detail
