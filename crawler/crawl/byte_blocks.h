#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zarn {

// Bytes kept in blocks that never move, for the lists that hold many short texts: blocks grow
// from 4 KiB, each twice the last, up to `largest` (so that a small list stays small), and a
// longer run of bytes gets a block of its own. Blocks are not cleared: only the bytes written
// are ever read. Plain data; one thread.
class ByteBlocks {
 public:
  explicit ByteBlocks(std::size_t largest) : largest_(largest) {}

  // Where `size` bytes may be written at the tail: a new block when the last has too little
  // left. Use() then tells how many of them were taken.
  struct Room {
    std::size_t block;   // its index
    std::size_t offset;  // in the block
    char* at;
  };
  Room Reserve(std::size_t size);
  void Use(std::size_t size) { tail_used_ += size; }

  const char* At(std::size_t block, std::size_t offset) const {
    return blocks_[block].get() + offset;
  }
  std::size_t block_count() const { return blocks_.size(); }
  // Gives every block back.
  void Clear();

 private:
  static constexpr std::size_t kFirstBlockBytes = 4 * 1024;

  std::size_t largest_;
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t tail_used_ = 0;      // bytes used in the last block
  std::size_t tail_capacity_ = 0;  // its size
};

}  // namespace zarn
