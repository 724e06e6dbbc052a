#include "platform/core/curl_file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform::curl_detail {

FileSink::~FileSink() { (void)Close(); }

TransferError FileSink::Fail(const char* what) {
  error_ = {TransferErrorKind::kFile, std::string(what) + ": " + std::strerror(errno)};
  return error_;
}

TransferError FileSink::Open(const FileTarget& target) {
  (void)Close();
  error_ = {};
  if (target.path.empty() || target.resume_from < 0) {
    error_ = {TransferErrorKind::kFile, "no target file"};
    return error_;
  }
  int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  if (target.resume_from == 0) flags |= O_CREAT;
  int fd = ::open(target.path.c_str(), flags, 0666);
  if (fd < 0) return Fail("cannot open the target file");
  fd_ = fd;
  struct stat st {};
  auto fail_open = [this](const char* what) {
    TransferError error = Fail(what);
    (void)Close();
    error_ = error;
    return error;
  };
  if (::fstat(fd_, &st) != 0) return fail_open("cannot read the target file");
  if (!S_ISREG(st.st_mode)) {
    (void)Close();
    error_ = {TransferErrorKind::kFile, "the target is not a regular file"};
    return error_;
  }
  // Blocking writes from here on (O_NONBLOCK only kept a FIFO from blocking the open).
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  if (target.resume_from > st.st_size) {
    (void)Close();
    error_ = {TransferErrorKind::kFile, "the target file is shorter than the resume offset"};
    return error_;
  }
  if (::ftruncate(fd_, target.resume_from) != 0) return fail_open("cannot cut the target file");
  if (::lseek(fd_, target.resume_from, SEEK_SET) < 0) {
    return fail_open("cannot seek in the target file");
  }
  return {};
}

bool FileSink::WriteOut(const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write the target file");
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FileSink::Flush() {
  if (pending_.empty()) return true;
  const bool written = WriteOut(pending_.data(), pending_.size());
  pending_.clear();
  return written;
}

bool FileSink::Write(const char* data, std::size_t size) {
  // curl hands the body over in 16 KiB pieces whatever its receive buffer: they are gathered
  // here, so that a large file takes a sixteenth of the write calls.
  if (pending_.capacity() < kWriteBuffer) pending_.reserve(kWriteBuffer);
  if (pending_.size() + size > kWriteBuffer && !Flush()) return false;
  if (size >= kWriteBuffer) return WriteOut(data, size);
  pending_.insert(pending_.end(), data, data + size);
  return true;
}

bool FileSink::Restart() {
  pending_.clear();
  if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) < 0) {
    Fail("cannot rewrite the target file");
    return false;
  }
  return true;
}

TransferError FileSink::Close() {
  if (fd_ < 0) return {};
  // What is still gathered is written first; a full disk shows here at the latest.
  const bool flushed = Flush();
  const TransferError write_error = error_;
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Fail("cannot close the target file");
  if (!flushed) return write_error;
  return {};
}

}  // namespace platform::curl_detail
