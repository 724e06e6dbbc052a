#include "browser/harvest/link_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/url.h"
#include "common/wire_address.h"
#include "platform/failure_log.h"

namespace vorlane {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The next place a search finds at or after a position that only grows: a result is kept
// until the position passes it, so each search runs over the source at most once in all.
template <typename Search>
class NextFinder {
 public:
  NextFinder(std::string_view text, Search search) : text_(text), search_(search) {}
  std::size_t From(std::size_t at) {
    if (found_ == npos && searched_from_ <= at) return npos;  // none beyond an earlier start
    if (found_ != npos && found_ >= at) return found_;
    searched_from_ = at;
    found_ = search_(text_, at);
    return found_;
  }

 private:
  std::string_view text_;
  Search search_;
  std::size_t found_ = npos;
  std::size_t searched_from_ = npos;
};

// A finder of the next occurrence of a text.
auto Occurrences(std::string_view text, std::string_view needle) {
  return NextFinder(text,
                    [needle](std::string_view t, std::size_t at) { return t.find(needle, at); });
}

// Whether the byte at `i` is the second byte of a double-byte character: the bytes before it
// that could start one pair up from the first of their run, so an odd run means it is.
bool IsTrailByte(std::string_view text, std::size_t i) {
  std::size_t run = 0;
  while (i > run && common::IsSjisLeadByte(static_cast<unsigned char>(text[i - 1 - run]))) ++run;
  return run % 2 == 1;
}

// The next "ref" or "src" with the letter case of single-byte letters ignored, as found in a
// lower-cased copy of the text (a letter that is the second byte of a double-byte character
// keeps its case), without making that copy. It jumps from one occurrence of the last letter to
// the next (memchr for each case, both remembered): "f" and "c" are far rarer in a page than
// the first letters.
class CaseFreeFinder {
 public:
  CaseFreeFinder(std::string_view text, std::string_view lower_needle)
      : text_(text),
        needle_(lower_needle),
        upper_last_{static_cast<char>(lower_needle.back() - 32)},
        lower_(Occurrences(text, lower_needle.substr(lower_needle.size() - 1))),
        upper_(Occurrences(text, std::string_view(upper_last_, 1))) {}
  CaseFreeFinder(const CaseFreeFinder&) = delete;
  CaseFreeFinder& operator=(const CaseFreeFinder&) = delete;

  std::size_t From(std::size_t at) {
    const std::size_t back = needle_.size() - 1;
    for (std::size_t i = at + back; i < text_.size(); ++i) {
      i = std::min(lower_.From(i), upper_.From(i));
      if (i == npos) return npos;
      if (Matches(i - back)) return i - back;
    }
    return npos;
  }

 private:
  bool Matches(std::size_t start) const {
    for (std::size_t k = 0; k < needle_.size(); ++k) {
      const char c = text_[start + k];
      if (c == needle_[k]) continue;
      if (c != needle_[k] - 32 || IsTrailByte(text_, start + k)) return false;
    }
    return true;
  }

  std::string_view text_;
  std::string_view needle_;
  char upper_last_[1];  // the last letter in upper case (the finder below looks at it)
  decltype(Occurrences({}, {})) lower_;
  decltype(Occurrences({}, {})) upper_;
};

// The anchor text of a value: from `at` up to the next "</", and of that only what follows
// its last ">". The ">" are walked forwards once, as the "</" are: no search goes back.
class AnchorFinder {
 public:
  explicit AnchorFinder(std::string_view source)
      : source_(source), close_(Occurrences(source, "</")) {}
  std::string_view From(std::size_t at) {
    const std::size_t close = close_.From(at);
    if (close == npos) return {};
    if (close != close_at_) {
      close_at_ = close;
      if (!gt_started_) {
        gt_started_ = true;
        next_gt_ = source_.find('>');
      }
      while (next_gt_ != npos && next_gt_ < close) {
        last_gt_ = next_gt_;
        next_gt_ = source_.find('>', next_gt_ + 1);
      }
    }
    const std::size_t start = last_gt_ != npos && last_gt_ >= at ? last_gt_ + 1 : at;
    return source_.substr(start, close - start);
  }

 private:
  std::string_view source_;
  decltype(Occurrences({}, {})) close_;
  std::size_t close_at_ = npos;
  bool gt_started_ = false;
  std::size_t next_gt_ = npos;  // the first ">" not yet passed
  std::size_t last_gt_ = npos;  // the last ">" before the current "</"
};

// The longest prefix of whole characters within `max_bytes`.
std::string_view CutWhole(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t width =
        common::IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    if (i + width > max_bytes) break;
    i += width;
  }
  return text.substr(0, i);
}

bool Stopped(const StopQuery& stopped) { return stopped && stopped(); }

void EraseFirst(std::string& text, char c) {
  if (const std::size_t at = text.find(c); at != std::string::npos) text.erase(at, 1);
}

void ReplaceAllExact(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

bool StartsWithNoCase(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && common::SameTextNoCase(text.substr(0, head.size()), head);
}

// True when the link holds "(", ";" or ")": script, not an address. The ";" that ends the
// reference of a character beyond CP932 belongs to that character.
bool HoldsScriptMarks(std::string_view link) {
  for (std::size_t i = 0; i < link.size(); ++i) {
    if (const std::size_t n = common::EscapedCharacterLength(link, i); n > 0) {
      i += n - 1;
    } else if (link[i] == '(' || link[i] == ';' || link[i] == ')') {
      return true;
    }
  }
  return false;
}

}  // namespace

void ScanLinks(std::string_view source, bool href_only, const StopQuery& stopped,
               const LinkValueSink& on_value, platform::FailureLog* log) {
  try {
    CaseFreeFinder ref(source, "ref");
    CaseFreeFinder src(source, "src");
    auto equals = Occurrences(source, "=");
    NextFinder value_end(source, [](std::string_view t, std::size_t at) {
      // A value ends at a space or ">" (a plain loop: find_first_of asks memchr for each byte).
      for (; at < t.size(); ++at) {
        if (t[at] == ' ' || t[at] == '>') return at;
      }
      return npos;
    });
    AnchorFinder anchors(source);
    std::size_t s = 0;  // where the remaining source begins
    bool attribute = true;
    while (true) {
      if (Stopped(stopped)) return;
      if (attribute) {
        const std::size_t p = std::min(ref.From(s), href_only ? npos : src.From(s));
        if (p == npos) return;
        s = p + 3;
        if (const std::size_t eq = equals.From(s); eq != npos) s = eq + 1;
      }
      // E: the 1-based position of the first space or ">", 0 when there is neither.
      const std::size_t end = value_end.From(s);
      const std::size_t e = end == npos ? 0 : end - s + 1;
      if (e == 1) {  // a space before the value
        s += 1;
        attribute = false;
        continue;
      }
      attribute = true;
      if (e > kMaxLinkValue + 1) {  // too long: skipped unread
        s += e;
        continue;
      }
      const std::string_view raw = source.substr(s, e == 0 ? 0 : e - 1);
      s += e;
      std::string_view anchor;
      if (e > 5 && e < kMaxLinkValue + 1) anchor = CutWhole(anchors.From(s), kMaxAnchorText);
      on_value(raw, anchor);
    }
  } catch (const std::exception& e) {
    // The scan ends here; what was handed on stays.
    platform::WriteFailure(log, "link scan", e.what());
  }
}

std::optional<HarvestedLink> FilterLink(std::string_view raw_link, std::string_view anchor,
                                        const LinkFilterOptions& options,
                                        const StopQuery& stopped) {
  if (Stopped(stopped)) return std::nullopt;
  if (HoldsScriptMarks(raw_link) || raw_link.find("mailto") != npos ||
      common::ContainsNoCase(raw_link, "script")) {
    return std::nullopt;
  }
  std::string link(raw_link);
  EraseFirst(link, '\'');
  EraseFirst(link, '"');
  if (const std::size_t q = link.find('"'); q != std::string::npos) {
    link.resize(q);
  } else if (const std::size_t a = link.find('\''); a != std::string::npos) {
    link.resize(a);
  } else if (const std::size_t lt = link.find('<'); lt != std::string::npos) {
    link.resize(lt);
  }
  std::erase(link, ' ');
  if (StartsWithNoCase(link, "http://") || StartsWithNoCase(link, "https://") ||
      StartsWithNoCase(link, "ftp://")) {
    ReplaceAllExact(link, common::kRedirectServicePrefix, "");
  } else {
    link = common::UrlJoin(options.page_url, link);
  }
  if (Stopped(stopped)) return std::nullopt;
  std::string type = common::UrlExt(link);
  const ListFilter& avoid = options.avoid;
  if (avoid.AvoidedUrl(FilteredList::kBtm, link) || avoid.AvoidedWord(FilteredList::kBtm, anchor) ||
      avoid.AvoidedExtension(FilteredList::kBtm, link)) {
    return std::nullopt;
  }
  if (!options.link_word.empty()) {
    const bool holds_word = common::ContainsNoCase(link, options.link_word);
    if (options.word_excludes == holds_word) return std::nullopt;
  }
  // No control character stays in a row (tabs and NUL included): a list file or the crawler
  // would read the link as something else. None is ever a CP932 trail byte.
  const auto is_control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; };
  std::erase_if(link, is_control);
  std::string title(anchor);
  std::replace(title.begin(), title.end(), '\t', ' ');
  std::erase_if(title, [&](char c) { return is_control(c) || c == ','; });
  ReplaceAllExact(title, "&lt;", "<");
  ReplaceAllExact(title, "&gt;", ">");
  ReplaceAllExact(title, "&nbsp;", " ");
  // Kept in the form it is requested in (the filters above saw its characters).
  return HarvestedLink{common::WireWebAddress(link, options.page_code_set), std::move(type),
                       std::move(title)};
}

}  // namespace vorlane
