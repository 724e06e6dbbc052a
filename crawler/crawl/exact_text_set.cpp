#include "crawler/crawl/exact_text_set.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace zarn {
namespace {

constexpr std::size_t kFirstTable = 16;
constexpr std::size_t kMaxBlocks = 0xFFFF;
// A length goes before its text in 7-bit groups, low first, the high bit set on all but the
// last: one byte for a text under 128 bytes.
constexpr std::size_t kMaxLengthBytes = 5;

std::size_t WriteLength(char* at, std::size_t length) {
  std::size_t n = 0;
  while (length >= 0x80) {
    at[n++] = static_cast<char>((length & 0x7F) | 0x80);
    length >>= 7;
  }
  at[n++] = static_cast<char>(length);
  return n;
}

}  // namespace

std::uint32_t ExactTextSet::Hash(std::string_view text) {
  const std::size_t h = std::hash<std::string_view>{}(text);
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::string_view ExactTextSet::Text(std::uint32_t place) const {
  const char* at = blocks_.At((place >> 16) - 1, place & 0xFFFF);
  std::size_t length = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<unsigned char>(*at++);
    length |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) break;
  }
  return {at, length};
}

std::size_t ExactTextSet::Find(std::string_view text, std::uint32_t hash) const {
  const std::size_t mask = table_.size() - 1;
  std::size_t i = hash & mask;
  while (table_[i].place != 0 && (table_[i].hash != hash || Text(table_[i].place) != text)) {
    i = (i + 1) & mask;
  }
  return i;
}

bool ExactTextSet::insert(std::string_view text) {
  if ((size_ + 1) * 4 > table_.size() * 3) Grow();
  const std::uint32_t hash = Hash(text);
  const std::size_t at = Find(text, hash);
  if (table_[at].place != 0) return false;
  table_[at] = {hash, Store(text)};
  ++size_;
  return true;
}

bool ExactTextSet::contains(std::string_view text) const {
  if (table_.empty()) return false;
  return table_[Find(text, Hash(text))].place != 0;
}

void ExactTextSet::clear() {
  std::vector<Record>().swap(table_);
  blocks_.Clear();
  size_ = 0;
}

void ExactTextSet::Grow() {
  std::vector<Record> old(std::max(kFirstTable, table_.size() * 2), Record{0, 0});
  old.swap(table_);
  const std::size_t mask = table_.size() - 1;
  for (const Record& record : old) {
    if (record.place == 0) continue;
    std::size_t i = record.hash & mask;
    while (table_[i].place != 0) i = (i + 1) & mask;
    table_[i] = record;
  }
}

std::uint32_t ExactTextSet::Store(std::string_view text) {
  const std::size_t needed = text.size() + kMaxLengthBytes;
  const ByteBlocks::Room room = blocks_.Reserve(needed);
  if (room.block >= kMaxBlocks) throw std::length_error("ExactTextSet: too many texts");
  const auto place = static_cast<std::uint32_t>((room.block + 1) << 16 | room.offset);
  const std::size_t length_bytes = WriteLength(room.at, text.size());
  if (!text.empty()) std::memcpy(room.at + length_bytes, text.data(), text.size());
  blocks_.Use(length_bytes + text.size());
  return place;
}

}  // namespace zarn
