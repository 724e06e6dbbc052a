#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace vorlane {

// The addresses already processed in series mode; `AddRow` does not queue them for
// prefetching. Exact text. UI thread only.
class VisitedUrls {
 public:
  void Add(std::string_view url) { urls_.emplace(url); }
  bool Contains(std::string_view url) const { return urls_.find(url) != urls_.end(); }
  void Clear() { urls_.clear(); }
  std::size_t Size() const { return urls_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> urls_;
};

}  // namespace vorlane
