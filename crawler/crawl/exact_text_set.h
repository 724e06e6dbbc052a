#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "crawler/crawl/byte_blocks.h"

namespace zarn {

// A set of texts compared byte for byte (letter case counts), held compactly: a run queues a
// file address for each of many thousand files, and a node and a string for each cost about
// twice the bytes here. Each text's bytes, after their length, live in ByteBlocks; an
// open-addressing table (linear
// probing, at most three quarters full) holds 32 bits of each text's hash and where it lies.
// Plain data; the owner decides which thread uses it (the crawl state: the main thread).
class ExactTextSet {
 public:
  // Adds `text`; true when it was not in the set before.
  bool insert(std::string_view text);
  bool contains(std::string_view text) const;
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Empties the set and gives its memory back.
  void clear();

 private:
  struct Record {
    std::uint32_t hash;
    std::uint32_t place;  // (block + 1) << 16 | offset in the block; 0: an empty record
  };

  static std::uint32_t Hash(std::string_view text);
  std::string_view Text(std::uint32_t place) const;
  // The record holding `text`, or the empty record where it would go.
  std::size_t Find(std::string_view text, std::uint32_t hash) const;
  void Grow();
  std::uint32_t Store(std::string_view text);

  // A place keeps 16 bits of offset: blocks of at most 64 KiB.
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  std::vector<Record> table_;  // a power of two long, or empty
  ByteBlocks blocks_{kBlockBytes};
  std::size_t size_ = 0;
};

}  // namespace zarn
