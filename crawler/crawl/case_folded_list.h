#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zarn {

// A list of CP932 strings in insertion order (never sorted) whose membership test compares
// whole entries without regard to letter case in constant time: a hash index of the entries'
// case-folded forms (only single-byte ASCII letters fold; a trail byte never does) stands
// beside the entries. Entries are kept in chunks so that an insertion at any position, the
// random insertion of download candidates, costs the size of one chunk, not of the list.
// Equal entries may occur more than once. Plain data; the owner decides which thread uses it
// (the crawl state: the main thread).
class CaseFoldedList {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  CaseFoldedList() = default;
  explicit CaseFoldedList(const std::vector<std::string>& entries) { assign(entries); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear();

  void push_back(std::string entry);
  // Inserts before position `pos`; a position past the end appends.
  void insert(std::size_t pos, std::string entry);
  // Removes the entry at `pos`; a position past the end does nothing.
  void erase(std::size_t pos);
  // The entry at `pos` (pos < size()).
  const std::string& operator[](std::size_t pos) const;
  const std::string& front() const { return (*this)[0]; }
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
    for (const auto& chunk : chunks_) {
      for (const auto& entry : chunk) fn(entry);
    }
  }

 private:
  using Chunk = std::deque<std::string>;
  struct Place {
    std::size_t chunk;
    std::size_t offset;
  };

  Place Locate(std::size_t pos) const;
  void RemoveAt(Place place);
  void IndexAdd(const std::string& entry);
  void IndexRemove(const std::string& entry);
  void SizeChanged(std::size_t chunk, int delta);
  void RebuildSizes();

  std::vector<Chunk> chunks_;
  // A Fenwick tree over the chunk sizes: finds the chunk of a position in log time.
  std::vector<std::int64_t> tree_;
  std::size_t size_ = 0;
  std::unordered_map<std::string, std::uint32_t> index_;  // folded entry -> occurrences
};

}  // namespace zarn
