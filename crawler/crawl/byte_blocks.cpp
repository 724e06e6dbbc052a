/*
 * Hands out room at the tail of the last block, adding a block when it is too short, so pointers
 * stay valid until Clear.
 */
#include "crawler/crawl/byte_blocks.h"

#include <algorithm>

namespace zarn {

ByteBlocks::Room ByteBlocks::Reserve(std::size_t size) {
  if (blocks_.empty() || size > tail_capacity_ - tail_used_) {
    // Capacities run 4096, 8192 and on to largest_; a first request of 5000 gets 5000.
    const std::size_t grown = std::clamp(tail_capacity_ * 2, kFirstBlockBytes, largest_);
    const std::size_t capacity = std::max(grown, size);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(capacity));
    tail_capacity_ = capacity;
    tail_used_ = 0;
  }
  return {blocks_.size() - 1, tail_used_, blocks_.back().get() + tail_used_};
}

void ByteBlocks::Clear() {
  std::vector<std::unique_ptr<char[]>>().swap(blocks_);
  tail_used_ = tail_capacity_ = 0;
}

}  // namespace zarn
