/*
 * Appends each begun download to the journal through a raw descriptor, so that true means the
 * whole line reached the disk, and empties the file in place.
 */
#include "crawler/download/download_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace zarn {

bool DownloadJournal::Append(const std::string& line) {
  const std::string text = line + "\r\n";
  std::lock_guard lock(mutex_);
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // An interrupted call wrote nothing, so it is simply repeated; any other failure, or a write
    // of 0 bytes, ends the loop.
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fdatasync(fd) == 0;
  if (!ok && done > 0) {
    // A line written only in part would hide the next one: cut it off again.
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end >= static_cast<off_t>(done)) (void)::ftruncate(fd, end - static_cast<off_t>(done));
  }
  return ::close(fd) == 0 && ok;
}

bool EmptyJournal(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  // A journal that does not exist is already empty, which counts as success.
  if (fd < 0) return errno == ENOENT;
  const bool ok = ::ftruncate(fd, 0) == 0 && ::fdatasync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace zarn
