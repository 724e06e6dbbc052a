#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "crawler/crawl/byte_blocks.h"

namespace zarn {

// A list of CP932 strings in insertion order (never sorted) whose membership test compares
// whole entries without regard to letter case in constant time: a hash index of the entries'
// case-folded forms (only single-byte ASCII letters fold; a trail byte never does) stands
// beside the entries, built on the first membership test (a list never tested keeps none).
// The order is kept as chunks of indices into a pool of the entries, so that an insertion at
// any position (the random insertion of download candidates) moves a few hundred small
// numbers, not the list.
// The entries' bytes live in blocks that never move (no allocation per entry; a large crawl
// holds millions), so a view of an entry stays valid until the next erase, pop_front, clear or
// assign, which may compact the blocks.
// Equal entries may occur more than once. Plain data; the owner decides which thread uses it
// (the crawl state: the main thread).
class CaseFoldedList {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  CaseFoldedList() = default;
  explicit CaseFoldedList(const std::vector<std::string>& entries) { assign(entries); }
  CaseFoldedList(const CaseFoldedList& other) { assign(other.ToVector()); }
  CaseFoldedList& operator=(const CaseFoldedList& other);
  CaseFoldedList(CaseFoldedList&&) noexcept = default;
  CaseFoldedList& operator=(CaseFoldedList&&) noexcept = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear();

  void push_back(std::string_view entry);
  // Inserts before position `pos`; a position past the end appends.
  void insert(std::size_t pos, std::string_view entry);
  // Removes the entry at `pos`; a position past the end does nothing.
  void erase(std::size_t pos);
  // The entry at `pos` (pos < size()).
  std::string_view operator[](std::size_t pos) const;
  std::string_view front() const { return (*this)[0]; }
  // Removes and returns the first entry (the list must not be empty).
  std::string pop_front();

  // Whether an entry equal to `entry`, letter case ignored, is in the list.
  bool contains(std::string_view entry) const;
  // Position of the first such entry, or npos. Walks the list: for short lists only.
  std::size_t IndexOf(std::string_view entry) const;

  void assign(const std::vector<std::string>& entries);
  std::vector<std::string> ToVector() const;

  // Calls `fn(entry)` for every entry in order.
  template <typename Fn>
  void ForEach(Fn&& fn) const {
    ForEachSlot([&](std::uint32_t slot) { fn(Text(slot)); });
  }

 private:
  using Chunk = std::vector<std::uint32_t>;  // slots of pool_
  struct Place {
    std::size_t chunk;
    std::size_t offset;
  };

  template <typename Fn>
  void ForEachSlot(Fn&& fn) const {
    for (const auto& chunk : chunks_) {
      for (std::uint32_t slot : chunk) fn(slot);
    }
  }
  Place Locate(std::size_t pos) const;
  void RemoveAt(Place place);
  void IndexAdd(std::uint32_t slot);
  void IndexRemove(std::uint32_t slot);
  void SizeChanged(std::size_t chunk, int delta);
  void RebuildSizes();

  // Entry bytes are copied into blocks of at most this size; a longer entry gets a block of its
  // own.
  static constexpr std::size_t kBlockBytes = 256 * 1024;
  // Where an entry's bytes are: in one of blocks_.
  struct Entry {
    const char* data = nullptr;
    std::uint32_t size = 0;
  };
  std::string_view Text(std::uint32_t slot) const { return {pool_[slot].data, pool_[slot].size}; }
  std::uint32_t Store(std::string_view entry);
  const char* CopyIn(std::string_view bytes);
  void Release(std::uint32_t slot);
  void CompactIfMostlyGarbage();

  std::vector<Entry> pool_;
  ByteBlocks blocks_{kBlockBytes};
  std::size_t live_bytes_ = 0;
  std::size_t garbage_bytes_ = 0;  // bytes of released entries still in the blocks
  std::vector<std::uint32_t> free_slots_;
  std::vector<Chunk> chunks_;
  // A Fenwick tree over the chunk sizes: finds the chunk of a position in log time.
  std::vector<std::int64_t> tree_;
  std::size_t size_ = 0;
  // The index: an open-addressing table (linear probing, at most half full) of one record per
  // entry, holding 32 bits of the hash of its folded text (which also place it) and its pool
  // slot. Valid while indexed_.
  struct Record {
    std::uint32_t hash;
    std::uint32_t slot;  // kNoSlot: an empty record
  };
  static constexpr std::uint32_t kNoSlot = static_cast<std::uint32_t>(-1);
  void BuildIndex() const;
  void IndexInsert(std::uint32_t hash, std::uint32_t slot) const;
  mutable std::vector<Record> index_;
  mutable std::size_t indexed_count_ = 0;
  mutable bool indexed_ = false;
};

}  // namespace zarn
