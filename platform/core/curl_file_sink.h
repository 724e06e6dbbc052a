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

  // Opens the target (or takes its descriptor): a regular file, created when missing for
  // resume_from 0, otherwise an existing one of at least resume_from bytes. Symbolic links and
  // files other than regular files are refused. Nothing in the file changes yet.
  TransferError Open(const FileTarget& target);
  // The body of a success status starts at `offset` (resume_from, or 0 when the server sent the
  // whole resource instead of the asked-for range): the file is cut there and written after it.
  bool Begin(std::int64_t offset);
  // Appends `size` bytes at the write position (beginning at resume_from first when Begin was
  // not called); up to 256 KiB are gathered before they are written. False on a write error or
  // past the target's byte limit (then error() says why).
  bool Write(const char* data, std::size_t size);
  // Writes what is gathered and closes the file (not a descriptor the caller gave, which is
  // only written out). Reports a failure of that write or the close.
  TransferError Close();

  bool is_open() const { return fd_ >= 0; }
  bool begun() const { return begun_; }
  // Body bytes taken since Open (or since the last Begin).
  std::int64_t written() const { return written_; }
  const TransferError& error() const { return error_; }

 private:
  static constexpr std::size_t kWriteBuffer = 256 * 1024;

  TransferError Fail(const char* what);
  bool WriteOut(const char* data, std::size_t size);
  bool Flush();

  int fd_ = -1;
  bool owned_ = true;
  bool begun_ = false;
  std::int64_t resume_from_ = 0;
  std::int64_t offset_ = 0;  // where this body starts in the file
  std::int64_t max_bytes_ = -1;
  std::int64_t written_ = 0;
  std::vector<char> pending_;  // written, not yet handed to the file
  TransferError error_;
};

}  // namespace platform::curl_detail
