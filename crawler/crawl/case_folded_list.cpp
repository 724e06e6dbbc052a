#include "crawler/crawl/case_folded_list.h"

#include <stdexcept>

#include "common/cp932_text.h"

namespace zarn {
namespace {

// A chunk splits in two when it grows past this; small enough that moving inside it is cheap,
// large enough that the chunk table stays short.
constexpr std::size_t kMaxChunk = 256;

}  // namespace

void CaseFoldedList::clear() {
  chunks_.clear();
  tree_.clear();
  index_.clear();
  size_ = 0;
}

void CaseFoldedList::push_back(std::string entry) { insert(size_, std::move(entry)); }

void CaseFoldedList::insert(std::size_t pos, std::string entry) {
  if (pos > size_) pos = size_;
  IndexAdd(entry);
  if (chunks_.empty()) {
    chunks_.emplace_back();
    chunks_.back().push_back(std::move(entry));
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
  chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(place.offset), std::move(entry));
  ++size_;
  if (chunk.size() <= kMaxChunk) {
    SizeChanged(place.chunk, +1);
    return;
  }
  Chunk upper(std::make_move_iterator(chunk.begin() + kMaxChunk / 2),
              std::make_move_iterator(chunk.end()));
  chunk.erase(chunk.begin() + kMaxChunk / 2, chunk.end());
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(place.chunk) + 1, std::move(upper));
  RebuildSizes();
}

void CaseFoldedList::erase(std::size_t pos) {
  if (pos >= size_) return;
  const Place place = Locate(pos);
  IndexRemove(chunks_[place.chunk][place.offset]);
  RemoveAt(place);
}

void CaseFoldedList::RemoveAt(Place place) {
  Chunk& chunk = chunks_[place.chunk];
  chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(place.offset));
  --size_;
  if (chunk.empty()) {
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(place.chunk));
    RebuildSizes();
  } else {
    SizeChanged(place.chunk, -1);
  }
}

const std::string& CaseFoldedList::operator[](std::size_t pos) const {
  if (pos >= size_) throw std::out_of_range("CaseFoldedList");
  const Place place = Locate(pos);
  return chunks_[place.chunk][place.offset];
}

std::string CaseFoldedList::pop_front() {
  std::string& first = chunks_.at(0).front();
  IndexRemove(first);
  std::string taken = std::move(first);
  RemoveAt({0, 0});
  return taken;
}

bool CaseFoldedList::contains(std::string_view entry) const {
  return index_.find(common::LowerCase(entry)) != index_.end();
}

std::size_t CaseFoldedList::IndexOf(std::string_view entry) const {
  if (!contains(entry)) return npos;
  std::size_t pos = 0;
  for (const auto& chunk : chunks_) {
    for (const auto& e : chunk) {
      if (common::SameTextNoCase(e, entry)) return pos;
      ++pos;
    }
  }
  return npos;
}

void CaseFoldedList::assign(const std::vector<std::string>& entries) {
  clear();
  index_.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); i += kMaxChunk / 2) {
    Chunk chunk;
    for (std::size_t k = i; k < entries.size() && k < i + kMaxChunk / 2; ++k) {
      IndexAdd(entries[k]);
      chunk.push_back(entries[k]);
    }
    chunks_.push_back(std::move(chunk));
  }
  size_ = entries.size();
  RebuildSizes();
}

std::vector<std::string> CaseFoldedList::ToVector() const {
  std::vector<std::string> out;
  out.reserve(size_);
  ForEach([&](const std::string& e) { out.push_back(e); });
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

void CaseFoldedList::IndexAdd(const std::string& entry) { ++index_[common::LowerCase(entry)]; }

void CaseFoldedList::IndexRemove(const std::string& entry) {
  auto it = index_.find(common::LowerCase(entry));
  if (it == index_.end()) return;
  if (--it->second == 0) index_.erase(it);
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
