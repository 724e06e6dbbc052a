#include "crawler/crawl/case_folded_list.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "common/cp932_text.h"

namespace zarn {
namespace {

// A chunk splits in two when it grows past this; small enough that moving inside it is cheap,
// large enough that the chunk table stays short.
constexpr std::size_t kMaxChunk = 512;
// Released bytes are moved out once they outweigh the live ones and pass this much: a list
// taken from the front (the download candidates) holds a few dozen KiB of them, not megabytes.
constexpr std::size_t kGarbageBytes = 64 * 1024;

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

// Eight bytes from `p` (fewer at the end, the rest zero), in memory order.
std::uint64_t LoadWord(const char* p, std::size_t n) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, n < 8 ? n : 8);
  return w;
}

// ASCII letters of a word without high bytes lower-cased, eight at once.
std::uint64_t FoldAsciiWord(std::uint64_t w) {
  const std::uint64_t at_least_a = (w + kOnes * (0x80 - 'A')) & kHighBits;
  const std::uint64_t past_z = (w + kOnes * (0x80 - 'Z' - 1)) & kHighBits;
  return w | ((at_least_a & ~past_z) >> 2);
}

// The hash of a text as folded (ASCII letters lower-cased, the trail byte of a double-byte
// character kept), computed without making the folded copy. Folding keeps every byte of 0x80
// and above, so texts that fold alike either both hold such a byte or both do not: pure ASCII
// (nearly every address) is folded and hashed a word at a time, anything else byte by byte.
std::uint64_t FoldedHash64(std::string_view text) {
  const char* p = text.data();
  const std::size_t n = text.size();
  bool ascii = true;
  for (std::size_t i = 0; i < n && ascii; i += 8) ascii = (LoadWord(p + i, n - i) & kHighBits) == 0;
  std::uint64_t h = 1469598103934665603ull ^ n;
  if (ascii) {
    for (std::size_t i = 0; i < n; i += 8) {
      h = (h ^ FoldAsciiWord(LoadWord(p + i, n - i))) * 0x9e3779b97f4a7c15ull;
      h ^= h >> 29;
    }
    return Mix(h);
  }
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (common::IsSjisLeadByte(c) && i + 1 < n) {
      h = (h ^ c) * 1099511628211ull;
      c = static_cast<unsigned char>(p[++i]);
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<unsigned char>(c + 32);
    }
    h = (h ^ c) * 1099511628211ull;
  }
  return Mix(h);
}

std::uint32_t FoldedHash(std::string_view text) {
  return static_cast<std::uint32_t>(FoldedHash64(text));
}

}  // namespace

CaseFoldedList& CaseFoldedList::operator=(const CaseFoldedList& other) {
  if (this != &other) assign(other.ToVector());
  return *this;
}

void CaseFoldedList::clear() {
  pool_.clear();
  blocks_.Clear();
  live_bytes_ = garbage_bytes_ = 0;
  free_slots_.clear();
  chunks_.clear();
  tree_.clear();
  index_.clear();
  indexed_count_ = 0;
  indexed_ = false;
  size_ = 0;
}

void CaseFoldedList::push_back(std::string_view entry) { insert(size_, entry); }

void CaseFoldedList::insert(std::size_t pos, std::string_view entry) {
  if (pos > size_) pos = size_;
  const std::uint32_t slot = Store(entry);
  IndexAdd(slot);
  if (chunks_.empty()) {
    chunks_.emplace_back();
    chunks_.back().push_back(slot);
    ++size_;
    RebuildSizes();
    return;
  }
  Place place;
  if (pos == size_) {
    place = {chunks_.size() - 1, chunks_.back().size()};
  } else {
    place = Locate(pos);
  }
  Chunk& chunk = chunks_[place.chunk];
  chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(place.offset), slot);
  ++size_;
  if (chunk.size() <= kMaxChunk) {
    SizeChanged(place.chunk, +1);
    return;
  }
  Chunk upper(chunk.begin() + kMaxChunk / 2, chunk.end());
  chunk.erase(chunk.begin() + kMaxChunk / 2, chunk.end());
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(place.chunk) + 1, std::move(upper));
  RebuildSizes();
}

void CaseFoldedList::erase(std::size_t pos) {
  if (pos >= size_) return;
  const Place place = Locate(pos);
  IndexRemove(chunks_[place.chunk][place.offset]);
  RemoveAt(place);
  CompactIfMostlyGarbage();
}

void CaseFoldedList::RemoveAt(Place place) {
  Chunk& chunk = chunks_[place.chunk];
  Release(chunk[place.offset]);
  chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(place.offset));
  --size_;
  if (chunk.empty()) {
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(place.chunk));
    RebuildSizes();
  } else {
    SizeChanged(place.chunk, -1);
  }
}

std::string_view CaseFoldedList::operator[](std::size_t pos) const {
  if (pos >= size_) throw std::out_of_range("CaseFoldedList");
  const Place place = Locate(pos);
  return Text(chunks_[place.chunk][place.offset]);
}

std::string CaseFoldedList::pop_front() {
  const std::uint32_t slot = chunks_.at(0).front();
  IndexRemove(slot);
  std::string taken(Text(slot));
  RemoveAt({0, 0});
  CompactIfMostlyGarbage();
  return taken;
}

bool CaseFoldedList::contains(std::string_view entry) const {
  if (!indexed_) BuildIndex();
  if (index_.empty()) return false;
  const std::uint64_t hash = FoldedHash(entry);
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = hash & mask; index_[i].slot != kNoSlot; i = (i + 1) & mask) {
    if (index_[i].hash == hash && common::SameTextNoCase(Text(index_[i].slot), entry)) {
      return true;
    }
  }
  return false;
}

std::size_t CaseFoldedList::IndexOf(std::string_view entry) const {
  if (!contains(entry)) return npos;
  std::size_t pos = 0;
  for (const auto& chunk : chunks_) {
    for (std::uint32_t slot : chunk) {
      if (common::SameTextNoCase(Text(slot), entry)) return pos;
      ++pos;
    }
  }
  return npos;
}

void CaseFoldedList::assign(const std::vector<std::string>& entries) {
  clear();
  pool_.reserve(entries.size());
  for (const std::string& entry : entries)
    pool_.push_back({CopyIn(entry), static_cast<std::uint32_t>(entry.size())});
  for (const std::string& entry : entries) live_bytes_ += entry.size();
  for (std::size_t i = 0; i < entries.size(); i += kMaxChunk / 2) {
    Chunk chunk;
    for (std::size_t k = i; k < entries.size() && k < i + kMaxChunk / 2; ++k) {
      chunk.push_back(static_cast<std::uint32_t>(k));
    }
    chunks_.push_back(std::move(chunk));
  }
  size_ = entries.size();
  RebuildSizes();
}

std::vector<std::string> CaseFoldedList::ToVector() const {
  std::vector<std::string> out;
  out.reserve(size_);
  ForEach([&](std::string_view e) { out.emplace_back(e); });
  return out;
}

CaseFoldedList::Place CaseFoldedList::Locate(std::size_t pos) const {
  // The Fenwick descent: the last chunk whose preceding chunks hold at most `pos` entries.
  std::size_t chunk = 0;  // 1-based tree position of the prefix taken so far
  std::size_t rest = pos;
  std::size_t step = 1;
  while (step * 2 <= tree_.size()) step *= 2;
  for (; step > 0; step /= 2) {
    const std::size_t next = chunk + step;
    if (next <= tree_.size() && static_cast<std::size_t>(tree_[next - 1]) <= rest) {
      chunk = next;
      rest -= static_cast<std::size_t>(tree_[next - 1]);
    }
  }
  return {chunk, rest};
}

std::uint32_t CaseFoldedList::Store(std::string_view entry) {
  const Entry stored{CopyIn(entry), static_cast<std::uint32_t>(entry.size())};
  live_bytes_ += entry.size();
  if (free_slots_.empty()) {
    pool_.push_back(stored);
    return static_cast<std::uint32_t>(pool_.size() - 1);
  }
  const std::uint32_t slot = free_slots_.back();
  free_slots_.pop_back();
  pool_[slot] = stored;
  return slot;
}

const char* CaseFoldedList::CopyIn(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  // A fresh block leaves the older ones where they are: `bytes` may lie in one of them.
  char* at = blocks_.Reserve(bytes.size()).at;
  std::memcpy(at, bytes.data(), bytes.size());
  blocks_.Use(bytes.size());
  return at;
}

void CaseFoldedList::Release(std::uint32_t slot) {
  live_bytes_ -= pool_[slot].size;
  garbage_bytes_ += pool_[slot].size;
  pool_[slot] = Entry{};
  free_slots_.push_back(slot);
}

void CaseFoldedList::CompactIfMostlyGarbage() {
  // A list taken from the front for a long time (the crawl list) would keep every byte it ever
  // held: once released bytes outweigh the live ones, the live entries move into new blocks.
  if (garbage_bytes_ < kGarbageBytes || garbage_bytes_ < live_bytes_) return;
  // The old blocks go once every live entry is copied out of them.
  const ByteBlocks old_blocks = std::exchange(blocks_, ByteBlocks(kBlockBytes));
  for (Entry& entry : pool_) {
    if (entry.size != 0) entry.data = CopyIn({entry.data, entry.size});
  }
  garbage_bytes_ = 0;
}

void CaseFoldedList::BuildIndex() const {
  std::size_t capacity = 16;
  while (capacity < (size_ + 1) * 2 + 2) capacity *= 2;
  index_.assign(capacity, Record{0, kNoSlot});
  indexed_count_ = 0;
  indexed_ = true;
  ForEachSlot([this](std::uint32_t slot) { IndexInsert(FoldedHash(Text(slot)), slot); });
}

void CaseFoldedList::IndexInsert(std::uint32_t hash, std::uint32_t slot) const {
  const std::size_t mask = index_.size() - 1;
  std::size_t i = hash & mask;
  while (index_[i].slot != kNoSlot) i = (i + 1) & mask;
  index_[i] = {hash, slot};
  ++indexed_count_;
}

void CaseFoldedList::IndexAdd(std::uint32_t slot) {
  if (!indexed_) return;
  if ((indexed_count_ + 1) * 2 > index_.size()) {
    // Twice the table; the records keep their hashes.
    std::vector<Record> old(index_.size() * 2, Record{0, kNoSlot});
    old.swap(index_);
    indexed_count_ = 0;
    for (const Record& r : old) {
      if (r.slot != kNoSlot) IndexInsert(r.hash, r.slot);
    }
  }
  IndexInsert(FoldedHash(Text(slot)), slot);
}

void CaseFoldedList::IndexRemove(std::uint32_t slot) {
  if (!indexed_) return;
  const std::size_t mask = index_.size() - 1;
  std::size_t i = FoldedHash(Text(slot)) & mask;
  while (index_[i].slot != slot) {
    if (index_[i].slot == kNoSlot) return;
    i = (i + 1) & mask;
  }
  // Backward-shift deletion: later records of the probe run move up into the gap.
  std::size_t gap = i;
  for (std::size_t j = (gap + 1) & mask; index_[j].slot != kNoSlot; j = (j + 1) & mask) {
    const std::size_t home = index_[j].hash & mask;
    // The record at j may fill the gap when its home does not lie in (gap, j].
    const bool between = gap <= j ? (home > gap && home <= j) : (home > gap || home <= j);
    if (!between) {
      index_[gap] = index_[j];
      gap = j;
    }
  }
  index_[gap] = {0, kNoSlot};
  --indexed_count_;
}

void CaseFoldedList::SizeChanged(std::size_t chunk, int delta) {
  for (std::size_t i = chunk + 1; i <= tree_.size(); i += i & (~i + 1)) tree_[i - 1] += delta;
}

void CaseFoldedList::RebuildSizes() {
  tree_.assign(chunks_.size(), 0);
  for (std::size_t i = 1; i <= tree_.size(); ++i) {
    tree_[i - 1] += static_cast<std::int64_t>(chunks_[i - 1].size());
    const std::size_t parent = i + (i & (~i + 1));
    if (parent <= tree_.size()) tree_[parent - 1] += tree_[i - 1];
  }
}

}  // namespace zarn
