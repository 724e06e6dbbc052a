#include "crawler/crawl/exact_text_set.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace zarn {
namespace {

constexpr std::size_t kFirstTable = 16;
// Bytes are copied into blocks from this size up to the largest, each twice the last; a
// longer text gets a block of its own.
constexpr std::size_t kFirstBlockBytes = 4 * 1024;
constexpr std::size_t kBlockBytes = 256 * 1024;

}  // namespace

std::uint32_t ExactTextSet::Hash(std::string_view text) {
  const std::size_t h = std::hash<std::string_view>{}(text);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::size_t ExactTextSet::Find(std::string_view text, std::uint32_t hash) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t i = hash & mask;
  while (table_[i].entry != 0 && (table_[i].hash != hash || Text(table_[i].entry) != text)) {
    i = (i + 1) & mask;
  }
  return i;
}

bool ExactTextSet::insert(std::string_view text) {
  if ((entries_.size() + 1) * 4 > table_.size() * 3) Grow();
  const std::uint32_t hash = Hash(text);
  const std::size_t at = Find(text, hash);
  if (table_[at].entry != 0) return false;
  entries_.push_back({CopyIn(text), static_cast<std::uint32_t>(text.size())});
  table_[at] = {hash, static_cast<std::uint32_t>(entries_.size())};
  return true;
}

bool ExactTextSet::contains(std::string_view text) const {
  if (table_.empty()) return false;
  return table_[Find(text, Hash(text))].entry != 0;
}

void ExactTextSet::clear() {
  std::vector<Record>().swap(table_);
  std::vector<Entry>().swap(entries_);
  std::vector<std::unique_ptr<char[]>>().swap(blocks_);
  tail_used_ = tail_capacity_ = 0;
}

void ExactTextSet::Grow() {
  std::vector<Record> old(std::max(kFirstTable, table_.size() * 2), Record{0, 0});
  old.swap(table_);
  const std::size_t mask = table_.size() - 1;
  for (const Record& record : old) {
    if (record.entry == 0) continue;
    std::size_t i = record.hash & mask;
    while (table_[i].entry != 0) i = (i + 1) & mask;
    table_[i] = record;
  }
}

const char* ExactTextSet::CopyIn(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  if (bytes.size() > tail_capacity_ - tail_used_) {
    const std::size_t grown = std::clamp(tail_capacity_ * 2, kFirstBlockBytes, kBlockBytes);
    const std::size_t capacity = std::max(grown, bytes.size());
    // Not cleared: only the bytes copied in are ever read.
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(capacity));
    tail_capacity_ = capacity;
    tail_used_ = 0;
  }
  char* at = blocks_.back().get() + tail_used_;
  std::memcpy(at, bytes.data(), bytes.size());
  tail_used_ += bytes.size();
  return at;
}

}  // namespace zarn
