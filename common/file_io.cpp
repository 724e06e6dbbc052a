#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "common/codeset.h"
#include "common/cp932_text.h"

namespace common {

std::string WithTrailingSeparator(std::string_view folder) {
  std::string text(folder);
  if (!text.empty() && text.back() != '/') text += '/';
  return text;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;  // opens, but reads nothing
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file sets the fail state of buffer, not of in, and so yields an empty string.
  if (in.bad()) return std::nullopt;
  return std::move(buffer).str();
}

namespace {

// The UTF-8 name cut to at most `max_bytes` on a character boundary.
std::string CutUtf8(std::string name, std::size_t max_bytes) {
  if (name.size() <= max_bytes) return name;
  std::size_t end = max_bytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  name.resize(end);
  return name;
}

// Creates a new file named `.NAME.tmp-XXXXXXXX` beside `path` with `mode` (less the umask,
// applied by the kernel) and returns its descriptor, or -1. O_EXCL makes the name ours alone.
// A NAME too long for that to fit one name on disk is cut: the name only has to be unique.
int CreateTemporaryBeside(const std::filesystem::path& path, mode_t mode, std::string& temp) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  constexpr std::size_t kFrame = std::string_view("..tmp-12345678").size();
  const std::string name = CutUtf8(path.filename().string(), kMaxNameBytes - kFrame);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    temp = (dir / ("." + name + ".tmp-" + suffix)).string();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the bytes, so the loop goes on with the rest.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
  const mode_t mode = access == FileAccess::kOwnerOnly ? 0600 : 0666;
  std::string temp;
  int fd = CreateTemporaryBeside(path, mode, temp);
  if (fd < 0) return false;
  // Syncing before the rename keeps the final name from pointing at data not yet on disk.
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

std::string FitNameBytes(std::string_view cp932, std::size_t max_bytes) {
  std::string fitted = CutBytes(cp932, max_bytes);
  while (!fitted.empty() && Cp932ToUtf8(fitted).size() > max_bytes) {
    fitted = CutChars(fitted, CharCount(fitted) - 1);
  }
  return fitted;
}

std::filesystem::path PathFromCp932(std::string_view cp932) {
  return std::filesystem::path(Cp932ToUtf8(cp932));
}

std::string PathToCp932(const std::filesystem::path& path) { return Utf8ToCp932(path.string()); }

}  // namespace common
