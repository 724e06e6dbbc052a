#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// The rules of one robots.txt for one crawler (RFC 9309): the group whose user-agent line
// names a word of `user_agent` (letter case ignored), else the "*" group; within it the
// longest matching Allow or Disallow path wins, Allow on a tie; "*" matches any run and a
// final "$" the end. An empty set allows everything. Pure; any thread once built.
class RobotsRules {
 public:
  RobotsRules() = default;
  static RobotsRules Parse(std::string_view robots_txt, std::string_view user_agent);
  // Everything refused: what a robots.txt the server failed to give means.
  static RobotsRules RefuseAll();

  // `path_and_query` as requested ("/a/b.jpg?x=1"); "/" for an empty path.
  bool Allows(std::string_view path_and_query) const;

 private:
  struct Rule {
    bool allow = false;
    std::string pattern;
  };
  std::vector<Rule> rules_;
};

}  // namespace zarn
