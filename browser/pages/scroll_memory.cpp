/*
 * Stores scroll positions in two parallel lists, where the index found for a URL also selects its
 * position.
 */
#include "browser/pages/scroll_memory.h"

#include <algorithm>
#include <charconv>

namespace vorlane {

void ScrollMemory::Remember(const std::string& url, int position) {
  auto it = std::find(urls_.begin(), urls_.end(), url);
  if (it != urls_.end()) {
    // A known URL is overwritten even with 0, so returning to the top replaces the old position.
    tops_[it - urls_.begin()] = std::to_string(position);
  } else if (position != 0) {
    urls_.push_back(url);
    tops_.push_back(std::to_string(position));
  }
}

std::optional<int> ScrollMemory::Find(const std::string& url) const {
  auto it = std::find(urls_.begin(), urls_.end(), url);
  if (it == urls_.end()) return std::nullopt;
  const std::string& text = tops_[it - urls_.begin()];
  int value = 0;
  // Text that is not a number leaves the initial 0 in place.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void ScrollMemory::Clear() {
  urls_.clear();
  tops_.clear();
}

}  // namespace vorlane
