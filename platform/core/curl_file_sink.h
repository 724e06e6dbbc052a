#pragma once

#include <cstddef>
#include <cstdint>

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
  // Appends `size` bytes at the write position. False on a write error (then error() says why).
  bool Write(const char* data, std::size_t size);
  // Throws away what the file holds and writes from its start again (the server sent the whole
  // resource instead of the asked-for range).
  bool Restart();
  // Closes the file. Reports a failure of the final close.
  TransferError Close();

  bool is_open() const { return fd_ >= 0; }
  const TransferError& error() const { return error_; }

 private:
  TransferError Fail(const char* what);

  int fd_ = -1;
  TransferError error_;
};

}  // namespace platform::curl_detail
