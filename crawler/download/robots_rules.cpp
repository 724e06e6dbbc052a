/*
 * Reads a robots.txt into the rules that hold for one crawler and answers whether a path may be
 * fetched. Parse first collects all groups and then keeps a copy of the rules of the one that fits
 * the user agent best. Allows tests a path against each kept rule through the glob matcher and
 * lets the longest pattern decide.
 */
#include "crawler/download/robots_rules.h"

#include <cctype>

#include "common/cp932_text.h"

namespace zarn {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // Lines are split at the line feed alone, so a CRLF file leaves a carriage return at the end of
  // each value.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Whether `pattern` ("*" any run, a final "$" the end) matches the start of `path`.
bool Matches(std::string_view pattern, std::string_view path) {
  const bool anchored = !pattern.empty() && pattern.back() == '$';
  if (anchored) pattern.remove_suffix(1);
  // Iterative glob with backtracking to the last "*".
  std::size_t p = 0, s = 0, star = std::string_view::npos, mark = 0;
  while (true) {
    if (p == pattern.size() && (!anchored || s == path.size())) return true;
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = s;
    } else if (p < pattern.size() && s < path.size() && pattern[p] == path[s]) {
      ++p;
      ++s;
    } else if (star != std::string_view::npos && mark < path.size()) {
      // The star takes one more character and the rest of the pattern starts over; mark only
      // grows, so the loop ends.
      p = star + 1;
      s = ++mark;
    } else {
      return false;
    }
  }
}

}  // namespace

RobotsRules RobotsRules::Parse(std::string_view text, std::string_view user_agent) {
  const std::string agent = common::LowerCase(user_agent);
  struct Group {
    std::vector<std::string> agents;
    std::vector<Rule> rules;
  };
  std::vector<Group> groups;
  bool in_agents = false;  // the lines just read were user-agent lines
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    line = line.substr(0, line.find('#'));
    const std::size_t colon = line.find(':');
    // Blank lines end up here too and leave in_agents as it is, so they do not split a group.
    if (colon == std::string_view::npos) continue;
    const std::string key = common::LowerCase(Trimmed(line.substr(0, colon)));
    const std::string_view value = Trimmed(line.substr(colon + 1));
    if (key == "user-agent") {
      // User-agent lines in a row share one group; one that follows a rule starts the next.
      if (!in_agents) groups.push_back({});
      groups.back().agents.push_back(common::LowerCase(value));
      in_agents = true;
    } else if (key == "allow" || key == "disallow") {
      in_agents = false;
      if (groups.empty()) continue;  // rules before any user-agent line belong to no group
      if (key == "disallow" && value.empty()) continue;  // "Disallow:" refuses nothing
      groups.back().rules.push_back({key == "allow", std::string(value)});
    } else {
      in_agents = false;  // sitemap, crawl-delay …
    }
  }
  const Group* chosen = nullptr;
  std::size_t chosen_length = 0;
  for (const Group& group : groups) {
    for (const std::string& name : group.agents) {
      if (name == "*") {
        // The length stays 0, so a group that names the agent still replaces "*", whichever comes
        // first in the file.
        if (chosen == nullptr) chosen = &group;
      } else if (!name.empty() && agent.find(name) != std::string::npos &&
                 name.size() > chosen_length) {
        chosen = &group;
        chosen_length = name.size();
      }
    }
  }
  RobotsRules rules;
  if (chosen != nullptr) rules.rules_ = chosen->rules;
  return rules;
}

RobotsRules RobotsRules::RefuseAll() {
  RobotsRules rules;
  rules.rules_.push_back({false, "/"});
  return rules;
}

bool RobotsRules::Allows(std::string_view path) const {
  if (path.empty()) path = "/";
  const Rule* best = nullptr;
  for (const Rule& rule : rules_) {
    if (!Matches(rule.pattern, path)) continue;
    // With "Disallow: /a" and "Allow: /a/b", "/a/b.jpg" is allowed (4 characters against 2) and
    // "/a/c.jpg" is refused.
    if (best == nullptr || rule.pattern.size() > best->pattern.size() ||
        (rule.pattern.size() == best->pattern.size() && rule.allow)) {
      best = &rule;
    }
  }
  return best == nullptr || best->allow;
}

}  // namespace zarn
