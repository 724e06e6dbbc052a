#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vorlane {

// The addresses already processed in series mode; `AddList3` does not queue them for
// prefetching. Exact text. UI thread only.
class VisitedUrls {
 public:
  void Add(std::string_view url) { urls_.emplace(url); }
  bool Contains(std::string_view url) const { return urls_.count(std::string(url)) != 0; }
  void Clear() { urls_.clear(); }
  std::size_t Size() const { return urls_.size(); }

 private:
  std::unordered_set<std::string> urls_;
};

}  // namespace vorlane
