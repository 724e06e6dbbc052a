#include "platform/core/curl_file_sink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform::curl_detail {

FileSink::~FileSink() { (void)Close(); }

TransferError FileSink::Fail(const char* what) {
  const bool full = errno == ENOSPC || errno == EDQUOT || errno == EFBIG;
  error_ = {full ? TransferErrorKind::kDiskFull : TransferErrorKind::kFile,
            std::string(what) + ": " + std::strerror(errno)};
  return error_;
}

TransferError FileSink::Open(const FileTarget& target) {
  (void)Close();
  error_ = {};
  begun_ = false;
  written_ = 0;
  pending_.clear();
  resume_from_ = target.resume_from;
  offset_ = target.resume_from;
  max_bytes_ = target.max_bytes;
  if ((target.fd < 0 && target.path.empty()) || target.resume_from < 0) {
    error_ = {TransferErrorKind::kFile, "no target file"};
    return error_;
  }
  auto refuse = [this](const char* what) {
    (void)Close();
    error_ = {TransferErrorKind::kFile, what};
    return error_;
  };
  if (target.fd >= 0) {
    fd_ = target.fd;
    owned_ = false;
  } else {
    int flags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    if (target.resume_from == 0) flags |= O_CREAT;
    const int fd = ::open(target.path.c_str(), flags, 0666);
    if (fd < 0) return Fail("cannot open the target file");
    fd_ = fd;
    owned_ = true;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    TransferError error = Fail("cannot read the target file");
    (void)Close();
    error_ = error;
    return error;
  }
  if (!S_ISREG(st.st_mode)) return refuse("the target is not a regular file");
  // Blocking writes from here on (O_NONBLOCK only kept a FIFO from blocking the open).
  if (owned_) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  if (target.resume_from > st.st_size) {
    return refuse("the target file is shorter than the resume offset");
  }
  return {};
}

bool FileSink::Begin(std::int64_t offset) {
  begun_ = true;
  written_ = 0;
  offset_ = offset;
  pending_.clear();
  if (::ftruncate(fd_, offset) != 0 || ::lseek(fd_, offset, SEEK_SET) < 0) {
    Fail("cannot cut the target file");
    return false;
  }
  return true;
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
  if (!begun_ && !Begin(resume_from_)) return false;
  // Never beyond the limit: the file holds at most max_bytes_ bytes.
  bool over = false;
  if (max_bytes_ >= 0 && offset_ + written_ + static_cast<std::int64_t>(size) > max_bytes_) {
    const std::int64_t room = max_bytes_ - offset_ - written_;
    size = room > 0 ? static_cast<std::size_t>(room) : 0;
    over = true;
  }
  written_ += static_cast<std::int64_t>(size);
  // curl hands the body over in 16 KiB pieces whatever its receive buffer: they are gathered
  // here, so that a large file takes a sixteenth of the write calls.
  if (pending_.capacity() < kWriteBuffer) {
    // No more than the body can still bring: a small file takes a small buffer, not 256 KiB
    // it never fills (one for each chain in flight).
    std::size_t want = kWriteBuffer;
    if (max_bytes_ >= 0) {
      const std::int64_t left = max_bytes_ - offset_ - written_ + static_cast<std::int64_t>(size);
      want = static_cast<std::size_t>(std::clamp<std::int64_t>(left, 0, kWriteBuffer));
    }
    pending_.reserve(std::max(want, pending_.size() + size));
  }
  if (pending_.size() + size > kWriteBuffer && !Flush()) return false;
  if (size >= kWriteBuffer) {
    if (!WriteOut(data, size)) return false;
  } else {
    pending_.insert(pending_.end(), data, data + size);
  }
  if (over) {
    error_ = {TransferErrorKind::kTooLarge,
              "the body goes beyond the " + std::to_string(max_bytes_) + " bytes expected"};
    return false;
  }
  return true;
}

TransferError FileSink::Close() {
  if (fd_ < 0) return {};
  // What is still gathered is written first; a full disk shows here at the latest.
  const bool flushed = Flush();
  const TransferError write_error = error_;
  const int fd = fd_;
  fd_ = -1;
  if (owned_ && ::close(fd) != 0) return Fail("cannot close the target file");
  if (!flushed) return write_error;
  return {};
}

}  // namespace platform::curl_detail
