#include "crawler/crawl/examine_link.h"

#include <algorithm>

#include "common/cp932_text.h"
#include "common/url.h"

namespace zarn {
namespace {

constexpr std::size_t kMaxRedirectTarget = 8000;
// "tp://" of "http://" starts at index 2 and of "ftp://" at index 1, and "tps://" of
// "https://" at index 2: an index of 3 or more means the address sits inside a relative link
// (a redirect script's argument).
constexpr std::size_t kLastAbsoluteSchemeIndex = 2;

// Index of the first scheme marker ("tp://", or "tps://" for https), or npos.
std::size_t SchemeMarker(std::string_view lower) {
  return std::min(common::FindSjis(lower, "tp://"), common::FindSjis(lower, "tps://"));
}

void EraseFirst(std::string& text, char c) {
  if (std::size_t at = text.find(c); at != std::string::npos) text.erase(at, 1);
}

// Replaces every exact match, never starting at a trail byte.
void ReplaceAllExact(std::string& text, std::string_view from, std::string_view to) {
  std::size_t at = common::FindSjis(text, from);
  if (at == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (; at != std::string::npos; at = common::FindSjis(text, from, pos)) {
    out.append(text, pos, at - pos).append(to);
    pos = at + from.size();
  }
  out.append(text, pos);
  text = std::move(out);
}

bool IsPageType(std::string_view type) {
  return type == "html" || type == "htm" || type == "php" || type == "jsp";
}

}  // namespace

ExtensionSet::ExtensionSet(const std::vector<std::string>& extensions) {
  for (const std::string& e : extensions) {
    if (!e.empty()) lower_.push_back(common::LowerCase(e));
  }
}

bool ExtensionSet::Contains(std::string_view type) const {
  if (type.empty()) return false;
  const std::string lower = common::LowerCase(type);
  return std::find(lower_.begin(), lower_.end(), lower) != lower_.end();
}

LinkVerdict ExamineLink(std::string_view value, std::string_view page_url,
                        const ExtensionSet& extensions) {
  LinkVerdict verdict;
  std::string& link = verdict.link;
  link.reserve(value.size());
  for (char c : value) {
    if (c != '"' && c != '\'') link.push_back(c);
  }
  const std::string lower = common::LowerCase(link);
  if (common::FindSjis(lower, "mailto") != std::string::npos) return {};

  if (std::size_t at = common::FindSjis(lower, "=http"); at != std::string::npos) {
    link = link.substr(at + 1, kMaxRedirectTarget);
  }
  std::erase(link, ' ');
  EraseFirst(link, ';');
  EraseFirst(link, '(');
  EraseFirst(link, ')');
  if (common::FindNoCase(link, "window.open") != std::string::npos) {
    link = common::ReplaceAllNoCase(link, "window.open", "");
  }
  if (link.empty()) return {};

  const std::size_t scheme_at = SchemeMarker(lower);
  if (scheme_at != std::string::npos) {
    if (scheme_at > kLastAbsoluteSchemeIndex) return {};
    ReplaceAllExact(link, common::kRedirectServicePrefix, "");
  } else {
    verdict.relative = true;
    link = common::UrlJoin(page_url, link);
  }

  const std::string name = common::LowerCase(common::UrlDocumentName(link));
  const std::size_t dot = name.rfind('.');
  const std::string_view type =
      dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot + 1);

  verdict.overdrive_page =
      (name.empty() || IsPageType(type)) && link.find('#') == std::string::npos;
  verdict.file = !name.empty() && extensions.Contains(type);
  if (verdict.Dropped()) return {};
  ReplaceAllExact(link, "%3F", "?");
  return verdict;
}

}  // namespace zarn
