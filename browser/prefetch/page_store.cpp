/*
 * Keeps fetched contents as files in one folder, with a text index that maps each address to its
 * file or, for an alias, to another address. A writer gets a file name from CreateEntry, writes
 * the file, then hands it to CommitEntry or DiscardFile. Changes are appended to the index before
 * they enter the map, and Open replays them at the next start. When the contents exceed the cap,
 * the oldest go first, sticky ones last. The mutex guards the map, the turn order and the index; a
 * failed index write turns the store off.
 */
#include "browser/prefetch/page_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <set>
#include <system_error>

#include "browser/prefetch/store_index.h"
#include "common/file_io.h"

namespace vorlane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexName = "index";

// Addresses are written into the line-based index, where a newline inside one would break its line
// in two.
bool HasControlCharacter(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') return true;
  }
  return false;
}

// Only letters and digits survive, so an extension cannot add a folder step to the file name:
// "../TXT" gives "txt". With nothing left it is "bin".
std::string CleanExtension(std::string_view extension) {
  std::string out;
  for (const char c : extension) {
    if (out.size() == 8) break;
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c + 32);
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += c;
    }
  }
  return out.empty() ? std::string("bin") : out;
}

constexpr fs::perms kOthersAll = fs::perms::group_all | fs::perms::others_all;

// Takes every right away from everyone but the owner, leaving the owner's own as they are.
void NarrowToOwner(const fs::path& path, std::error_code& error) {
  fs::permissions(path, kOthersAll, fs::perm_options::remove | fs::perm_options::nofollow, error);
}

// The folder and every folder made on the way to it are the owner's alone; an existing store
// folder is narrowed to that too. What the pages hold (cookies, what the user read) is private.
void MakeOwnerOnlyFolder(const fs::path& folder, std::error_code& error) {
  std::vector<fs::path> missing;
  // Collects the missing folders from the deepest up, to be made in reverse: if only "/a" exists,
  // "/a/b/c" gives "/a/b/c" and "/a/b", and "/a/b" is made first. The root is its own parent,
  // hence the break.
  for (fs::path at = folder; !at.empty() && !fs::exists(at, error); at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    // Rights are set only where create_directory really made the folder, so one that appeared in
    // the meantime keeps its own.
    if (fs::create_directory(*it, error)) fs::permissions(*it, fs::perms::owner_all, error);
  }
  if (fs::is_directory(folder, error)) NarrowToOwner(folder, error);
}

}  // namespace

PageStore::PageStore(fs::path folder, const WallClock& clock, std::uint64_t cap_bytes,
                     platform::FailureLog* log)
    : folder_(std::move(folder)),
      index_path_(folder_ / kIndexName),
      clock_(clock),
      cap_bytes_(cap_bytes),
      log_(log) {
  Open();
}

void PageStore::Fail() {
  // The exchange lets only the first failure write the message, even when several threads fail
  // together.
  if (usable_.exchange(false)) {
    platform::WriteFailure(log_, "page store",
                           "the page store in " + folder_.string() +
                               " cannot be written; prefetching is off for this run");
  }
}

void PageStore::Open() {
  std::lock_guard lock(mutex_);
  std::error_code error;
  MakeOwnerOnlyFolder(folder_, error);
  if (!fs::is_directory(folder_, error)) {
    Fail();
    return;
  }
  if (const std::optional<std::string> text = common::ReadWholeFile(index_path_)) {
    if (const auto changes = ParseStoreIndex(*text)) {
      for (const IndexChange& change : *changes) {
        if (!change.commit) {
          Drop(change.entry.url);
        } else if (change.entry.IsAlias() || InFolder(folder_ / change.entry.file)) {
          Insert(change.entry);
        }
      }
    } else {
      platform::WriteFailure(
          log_, "page store",
          "the index in " + folder_.string() + " was unreadable and starts empty");
    }
  }
  // Files no entry names (an entry never committed, an index started again) are removed.
  std::set<std::string> named;
  for (const auto& [url, entry] : entries_) {
    if (!entry.IsAlias()) named.insert(entry.file);
  }
  for (const fs::directory_entry& item : fs::directory_iterator(folder_, error)) {
    const std::string name = item.path().filename().string();
    if (!item.is_regular_file(error)) continue;
    if (name == kIndexName || named.count(name) != 0) {
      NarrowToOwner(item.path(), error);
      continue;
    }
    fs::remove(item.path(), error);
  }
  // The cap may be smaller than in the last run. The dropped addresses need no lines of their own,
  // since the whole index is written next.
  MakeRoom();
  if (!WriteWholeIndex()) Fail();
}

// Accepts only a regular file directly in the folder, other than the index; symlinks are not
// followed and so are refused. Paths are compared as text, so a file must be spelt as CreateEntry
// gave it.
bool PageStore::InFolder(const fs::path& file) const {
  std::error_code error;
  return file.parent_path() == folder_ && !file.filename().empty() &&
         file.filename() != kIndexName && fs::is_regular_file(fs::symlink_status(file, error));
}

bool PageStore::WriteWholeIndex() {
  std::string text(kStoreIndexHeader);
  text += '\n';
  std::vector<const StoreEntry*> in_order;
  // Replaying gives out new sequence numbers in line order, so writing the entries oldest first
  // keeps their age across runs.
  for (const auto* order : {&order_plain_, &order_sticky_}) {
    for (const Turn& turn : *order) {
      const auto seq = sequence_of_.find(turn.url);
      if (seq == sequence_of_.end() || seq->second != turn.sequence) continue;
      in_order.push_back(&entries_.at(turn.url));
    }
  }
  for (const StoreEntry* entry : in_order) text += FormatCommitLine(*entry);
  // Aliases are not in the turn order; they follow the entries.
  for (const auto& [url, entry] : entries_) {
    if (entry.IsAlias()) text += FormatCommitLine(entry);
  }
  if (!common::WriteFileAtomic(index_path_, text, common::FileAccess::kOwnerOnly)) return false;
  index_lines_ = entries_.size();
  return true;
}

bool PageStore::Append(const std::string& line) {
  const int fd =
      ::open(index_path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  std::FILE* file = ::fdopen(fd, "ab");
  if (!file) {
    ::close(fd);
    return false;
  }
  const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
  // fclose also closes the descriptor and writes out what is still buffered, so a full disk may
  // show only here.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) return false;
  ++index_lines_;
  return true;
}

void PageStore::CompactIfLong() {
  // The appended changes are folded into a whole index once they are many.
  if (index_lines_ > 2 * entries_.size() + 256 && !WriteWholeIndex()) Fail();
}

// The old entry's turn stays in its queue. If an address had sequence 3 and now gets 7, the turn
// with 3 no longer agrees with sequence_of_ and is skipped. Aliases get no turn and no bytes, so
// MakeRoom leaves them alone.
void PageStore::Insert(StoreEntry entry) {
  Drop(entry.url);
  const std::uint64_t sequence = next_sequence_++;
  if (!entry.IsAlias()) {
    (entry.sticky ? order_sticky_ : order_plain_).push_back({entry.url, sequence});
    sequence_of_[entry.url] = sequence;
    total_bytes_ += static_cast<std::uint64_t>(entry.size);
  }
  std::string url = entry.url;
  entries_.insert_or_assign(std::move(url), std::move(entry));
}

void PageStore::Drop(const std::string& url) {
  const auto it = entries_.find(url);
  if (it == entries_.end()) return;
  if (!it->second.IsAlias()) {
    total_bytes_ -= std::min<std::uint64_t>(total_bytes_, it->second.size);
    std::error_code error;
    // A file that cannot be removed now is named by no entry and is tried again by Open at the
    // next start.
    fs::remove(folder_ / it->second.file, error);
    sequence_of_.erase(url);
  }
  entries_.erase(it);
}

// Empties the plain queue before touching the sticky one. With a cap of 100, an old plain 60, a
// sticky 30 and a new plain 40 make 130; dropping the 60 leaves 70. The caller records the
// returned addresses in the index.
std::vector<std::string> PageStore::MakeRoom() {
  std::vector<std::string> dropped;
  for (auto* order : {&order_plain_, &order_sticky_}) {
    while (total_bytes_ > cap_bytes_ && !order->empty()) {
      // A copy, because pop_front destroys the element while its address is still needed.
      const Turn turn = order->front();
      order->pop_front();
      const auto seq = sequence_of_.find(turn.url);
      if (seq == sequence_of_.end() || seq->second != turn.sequence) continue;
      Drop(turn.url);
      dropped.push_back(turn.url);
    }
  }
  return dropped;
}

// Returns a copy that stays valid after the lock is released. An alias is not followed; the caller
// looks up its final_url.
std::optional<StoreEntry> PageStore::LookUp(std::string_view url) const {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(url);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

// Only makes up a name; the caller creates the file. The counter keeps names apart within one
// millisecond, and the longest name takes 60 of the 80 bytes.
std::optional<fs::path> PageStore::CreateEntry(std::string_view url, std::string_view extension) {
  if (url.empty() || HasControlCharacter(url) || !Usable()) return std::nullopt;
  std::lock_guard lock(mutex_);
  char name[80];
  std::snprintf(name, sizeof name, "%lld-%llu-%016zx.", static_cast<long long>(clock_.NowUnixMs()),
                static_cast<unsigned long long>(next_file_++), std::hash<std::string_view>{}(url));
  return folder_ / (std::string(name) + CleanExtension(extension));
}

bool PageStore::CommitEntry(const fs::path& file, StoreEntry entry) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  // A content larger than the whole cap would only push everything else out.
  if (error || size > cap_bytes_ || !InFolder(file) || HasControlCharacter(entry.url) ||
      !Usable()) {
    // DiscardFile checks the folder again, so a path outside it is refused but not deleted.
    DiscardFile(file);
    return false;
  }
  // The writer made the file with the usual mode; only its owner may read what it holds.
  NarrowToOwner(file, error);
  entry.file = file.filename().string();
  entry.size = static_cast<std::int64_t>(size);
  std::lock_guard lock(mutex_);
  // The index line comes first: if it fails, the map still holds the former entry for this address
  // and only the new file is removed.
  if (!Append(FormatCommitLine(entry))) {
    Fail();
    DiscardFile(file);
    return false;
  }
  Insert(std::move(entry));
  for (const std::string& dropped : MakeRoom()) {
    if (!Append(FormatDropLine(dropped))) {
      Fail();
      break;
    }
  }
  CompactIfLong();
  return true;
}

// An alias to itself is refused. An alias replaces a content entry of the same address, and Insert
// removes that entry's file.
bool PageStore::CommitAlias(std::string_view url, std::string_view final_url) {
  if (url.empty() || HasControlCharacter(url) || url == final_url || !Usable()) return false;
  StoreEntry alias;
  alias.url = url;
  alias.final_url = final_url;
  alias.written_ms = clock_.NowUnixMs();
  std::lock_guard lock(mutex_);
  if (!Append(FormatCommitLine(alias))) {
    Fail();
    return false;
  }
  Insert(std::move(alias));
  CompactIfLong();
  return true;
}

// Takes no lock, as CommitEntry also calls it while holding mutex_.
void PageStore::DiscardFile(const fs::path& file) {
  if (!InFolder(file)) return;
  std::error_code error;
  fs::remove(file, error);
}

// Reads without the lock, so the entry may have been dropped and its file removed since LookUp;
// callers must be ready for no content.
std::optional<std::string> PageStore::ReadContent(const StoreEntry& entry) const {
  if (entry.IsAlias()) return std::nullopt;
  return common::ReadWholeFile(folder_ / entry.file);
}

std::uint64_t PageStore::TotalBytes() const {
  std::lock_guard lock(mutex_);
  return total_bytes_;
}

}  // namespace vorlane
