#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorlane {

// `ScrollUrls` and `ScrollTops`: the vertical scroll positions remembered per URL, as two
// parallel lists (a position is kept as decimal text). It grows while the program runs; only
// the keyword search empties it. UI thread only.
class ScrollMemory {
 public:
  // Updates the entry of `url`, or adds one when `position` is not 0.
  void Remember(const std::string& url, int position);
  // The remembered position of `url` read as an integer (0 when the text is not a number).
  std::optional<int> Find(const std::string& url) const;
  void Clear();

  const std::vector<std::string>& ScrollUrls() const { return urls_; }
  const std::vector<std::string>& ScrollTops() const { return tops_; }

 private:
  std::vector<std::string> urls_;
  std::vector<std::string> tops_;
};

}  // namespace vorlane
