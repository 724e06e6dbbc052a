#include "crawler/download/part_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

namespace zarn {
namespace {

FolderFault FaultOf(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FolderFault::kNoSpace;
    case EACCES:
    case EPERM:
    case EROFS:
      return FolderFault::kNotWritable;
    case ENOENT:
      return FolderFault::kMissing;
    case ELOOP:
    case ENOTDIR:
    case EISDIR:
      return FolderFault::kOutside;
    case EWOULDBLOCK:
      return FolderFault::kInUse;
    default:
      return FolderFault::kOther;
  }
}

// The components of `inner` below `outer` (both made absolute and normal); empty when `inner`
// is not strictly below `outer` or a component is "." or "..".
std::vector<std::string> ComponentsBelow(const std::filesystem::path& outer_path,
                                         const std::filesystem::path& inner_path) {
  std::error_code error;
  auto outer = std::filesystem::absolute(outer_path, error).lexically_normal();
  const auto inner = std::filesystem::absolute(inner_path, error).lexically_normal();
  if (!outer.has_filename()) outer = outer.parent_path();
  std::vector<std::string> parts;
  const auto relative = inner.lexically_relative(outer);
  for (const auto& part : relative) {
    const std::string text = part.string();
    if (text.empty()) continue;
    if (text == "." || text == "..") return {};
    parts.push_back(text);
  }
  return parts;
}

// Opens the folder `name` inside `parent` without following a link; made first when missing
// and `make` is set.
int OpenFolderIn(int parent, const std::string& name, bool make) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::openat(parent, name.c_str(), kFlags);
  if (fd < 0 && errno == ENOENT && make) {
    if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) return -1;
    fd = ::openat(parent, name.c_str(), kFlags);
  }
  return fd;
}

// The folder holding the last of `parts` (every folder on the way opened without following a
// link), or the fault.
FolderFault OpenParent(const std::filesystem::path& folder, const std::vector<std::string>& parts,
                       bool make, UniqueFd& out) {
  // The download folder itself may be a link: the user chose it.
  UniqueFd at(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!at) return FaultOf(errno);
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    UniqueFd next(OpenFolderIn(at.get(), parts[i], make));
    if (!next) return FaultOf(errno);
    at = std::move(next);
  }
  out = std::move(at);
  return FolderFault::kNone;
}

// Opens an existing regular file `name` of `folder` for writing, without following a link,
// and locks it for this writer alone.
FolderFault OpenLocked(int folder, const std::string& name, UniqueFd& out) {
  UniqueFd fd(::openat(folder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) return errno == ENOENT ? FolderFault::kMissing : FaultOf(errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return FaultOf(errno);
  if (!S_ISREG(st.st_mode)) return FolderFault::kNotOurs;
  if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return FaultOf(errno);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  out = std::move(fd);
  return FolderFault::kNone;
}

// Renames `from` to `to` in `folder` unless `to` is there.
bool RenameNoReplace(int folder, const std::string& from, const std::string& to) {
  if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a new link fails when the name is taken.
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return false;
  ::unlinkat(folder, from.c_str(), 0);
  return true;
}

PartFile Failed(FolderFault fault) {
  PartFile part;
  part.fault = fault;
  return part;
}

// The parent folder of `target` below `folder`, opened into `part`, and the target's name.
bool Place(const std::filesystem::path& folder, const std::filesystem::path& target, bool make,
           PartFile& part) {
  const std::vector<std::string> parts = ComponentsBelow(folder, target);
  if (parts.empty()) {
    part.fault = FolderFault::kOutside;
    return false;
  }
  part.fault = OpenParent(folder, parts, make, part.folder);
  part.name = parts.back();
  return part.ok();
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) Reset(std::exchange(other.fd_, -1));
  return *this;
}

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool IsDiskTrouble(FolderFault fault) {
  return fault == FolderFault::kNoSpace || fault == FolderFault::kNotWritable;
}

std::int64_t PartFile::Size() const {
  struct stat st {};
  if (!file || ::fstat(file.get(), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

FolderFault MakeFoldersBelow(const std::filesystem::path& folder,
                             const std::filesystem::path& target_folder) {
  std::vector<std::string> parts = ComponentsBelow(folder, target_folder);
  if (parts.empty()) return FolderFault::kOutside;
  parts.push_back("");  // the target folder itself is opened as the parent of a name
  UniqueFd ignored;
  const FolderFault fault = OpenParent(folder, parts, true, ignored);
  return fault == FolderFault::kMissing ? FolderFault::kNotWritable : fault;
}

PartFile CreatePart(const std::filesystem::path& folder, const std::filesystem::path& target) {
  PartFile part;
  if (!Place(folder, target, true, part)) {
    // A download folder gone during the run cannot take the file.
    if (part.fault == FolderFault::kMissing) part.fault = FolderFault::kNotWritable;
    return part;
  }
  const std::string temp = part.name + kPartSuffix;
  UniqueFd fd(::openat(part.folder.get(), temp.c_str(),
                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd) {
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return Failed(FaultOf(errno));
    part.file = std::move(fd);
    return part;
  }
  if (errno != EEXIST) return Failed(FaultOf(errno));
  // Left by a run that ended before the file was whole: nobody writes it, so it is ours.
  if ((part.fault = OpenLocked(part.folder.get(), temp, part.file)) != FolderFault::kNone) {
    return part;
  }
  if (::ftruncate(part.file.get(), 0) != 0) return Failed(FaultOf(errno));
  return part;
}

PartFile OpenPartToResume(const std::filesystem::path& folder, const std::filesystem::path& target,
                          std::int64_t listed_bytes) {
  PartFile part;
  if (!Place(folder, target, false, part)) return part;  // a folder gone: kMissing
  const std::string temp = part.name + kPartSuffix;
  part.fault = OpenLocked(part.folder.get(), temp, part.file);
  if (part.fault != FolderFault::kMissing) return part;
  struct stat st {};
  if (::fstatat(part.folder.get(), part.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    part.fault = errno == ENOENT ? FolderFault::kMissing : FaultOf(errno);
    return part;
  }
  if (!S_ISREG(st.st_mode) || static_cast<std::int64_t>(st.st_size) != listed_bytes) {
    part.fault = FolderFault::kNotOurs;
    return part;
  }
  if (!RenameNoReplace(part.folder.get(), part.name, temp)) {
    part.fault = FaultOf(errno);
    return part;
  }
  part.fault = OpenLocked(part.folder.get(), temp, part.file);
  return part;
}

FolderFault FinishPart(PartFile& part) {
  if (!part.ok() || !part.file) return FolderFault::kOther;
  if (::fdatasync(part.file.get()) != 0) return FaultOf(errno);
  if (!RenameNoReplace(part.folder.get(), part.name + kPartSuffix, part.name)) {
    return errno == EEXIST ? FolderFault::kNotOurs : FaultOf(errno);
  }
  // The folder is not flushed: a rename a power cut loses leaves the whole .part, which the
  // journal lists, and the resume fetches it again; one flush less per file.
  return FolderFault::kNone;
}

std::int64_t PartBytes(const std::filesystem::path& target) {
  std::filesystem::path part = target;
  part += kPartSuffix;
  struct stat st {};
  if (::lstat(part.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

}  // namespace zarn
