#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace zarn {

// The name a file carries while it is being written: its final name + ".part". A name without
// it on disk is always a whole file.
inline constexpr const char* kPartSuffix = ".part";

// An open file descriptor, closed when it goes.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

// Why a file below the download folder could not be made, opened or finished.
enum class FolderFault {
  kNone,
  kOutside,      // not below the folder, or a link or non-folder on the way
  kInUse,        // another writer holds the file
  kMissing,      // nothing to continue
  kNotOurs,      // something else is there: not a partial file of the listed size
  kNoSpace,      // the disk (or quota) is full
  kNotWritable,  // the folder is read-only, not ours, or gone
  kOther,
};

// Whether a fault means the download folder cannot take files (the run says so).
bool IsDiskTrouble(FolderFault fault);

// A file being written below the download folder: the folder holding it (opened without
// following links) and its ".part", open for writing and locked against every other writer
// (flock, so also a second zarn). Owned by the writer; closed (and unlocked) when it goes.
struct PartFile {
  UniqueFd folder;
  UniqueFd file;
  std::string name;  // the final name, in the folder
  FolderFault fault = FolderFault::kNone;

  bool ok() const { return fault == FolderFault::kNone; }
  // Bytes the .part holds now; -1 when it cannot be told.
  std::int64_t Size() const;
};

// Every folder from `folder` down to `target_folder` opened without following a link, the ones
// missing made; `folder` itself must exist (it is never made). Paths on disk (UTF-8).
FolderFault MakeFoldersBelow(const std::filesystem::path& folder,
                             const std::filesystem::path& target_folder);

// The .part of `target` for a new download, below `folder` (no link followed on the way, the
// missing folders made), created exclusively. A .part left by an earlier run (no writer holds
// it) is taken over and emptied; one another writer holds is kInUse.
PartFile CreatePart(const std::filesystem::path& folder, const std::filesystem::path& target);

// The .part of `target` to continue it. Without a .part, a regular file at `target` of exactly
// `listed_bytes` bytes (a partial file listed before partial files had a name of their own)
// becomes the .part; nothing there is kMissing, anything else kNotOurs.
PartFile OpenPartToResume(const std::filesystem::path& folder, const std::filesystem::path& target,
                          std::int64_t listed_bytes);

// The .part made whole: its bytes flushed to disk, then renamed to its final name, never over a
// file that is there. The descriptors stay open until `part` goes.
FolderFault FinishPart(PartFile& part);

// Bytes of the .part of `target` when it is a regular file (no link followed), else -1.
std::int64_t PartBytes(const std::filesystem::path& target);

}  // namespace zarn
