#include "crawler/crawl/link_scan.h"

#include "crawler/crawl/lazy_image_scan.h"

namespace zarn {
namespace {

// Values whose end lies at 1-based position 5 or less are too short to be links; past 250
// they are too long. The skips after them are part of the rule: they jump over the bytes
// that follow the end as well.
constexpr std::size_t kShortEndPosition = 5;
constexpr std::size_t kShortSkipAfterEnd = 4;
constexpr std::size_t kLongEndPosition = 250;
constexpr std::size_t kLongSkipAfterEnd = 248;

// Index of the first blank or ">" at or after `from`, or npos. Both are ASCII below 0x40, so
// neither can be the trail byte of a double-byte character. Two vectorised searches: the ">"
// that closes the tag, then a blank before it. `next_close` keeps the last ">" found (the
// text's size when there is none), so that a page without ">" is still searched once.
std::size_t ValueEnd(std::string_view text, std::size_t from, std::size_t& next_close) {
  if (next_close < from || next_close == std::string_view::npos) {
    next_close = text.find('>', from);
    if (next_close == std::string_view::npos) next_close = text.size();
  }
  const std::size_t blank = text.substr(0, next_close).find(' ', from);
  if (blank != std::string_view::npos) return blank;
  return next_close < text.size() ? next_close : std::string_view::npos;
}

}  // namespace

LinkScanResult ScanLinkValues(std::string_view text, const std::atomic<bool>* stop,
                              const LinkValueSink& on_value) {
  LinkScanResult result;
  std::size_t pos = 0;
  std::size_t next_close = std::string_view::npos;
  while (true) {
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
      result.end = LinkScanEnd::kStopped;
      return result;
    }
    const std::size_t eq = pos < text.size() ? text.find('=', pos) : std::string_view::npos;
    if (eq == std::string_view::npos) {
      result.end = LinkScanEnd::kNoMoreValues;
      return result;
    }
    const std::size_t start = eq + 1;
    const std::size_t end = ValueEnd(text, start, next_close);
    if (end == std::string_view::npos) {
      result.end = LinkScanEnd::kNoValueEnd;
      return result;
    }
    const std::size_t position = end - start + 1;  // 1-based position of the end
    if (position <= kShortEndPosition) {
      pos = end + kShortSkipAfterEnd + 1;
      continue;
    }
    if (position > kLongEndPosition) {
      // An inline data: placeholder is skipped alone: the jump past the bytes after it would
      // hide the real image address a lazy-loading page writes next to it.
      pos = IsInlineData(text.substr(start, end - start)) ? end + 1 : end + kLongSkipAfterEnd + 1;
      continue;
    }
    const std::string_view value = text.substr(start, end - start);
    pos = end + 1;
    if (value.find('.') == std::string_view::npos || value.find(',') != std::string_view::npos) {
      continue;
    }
    ++result.link_count;
    if (!on_value(value)) {
      result.end = LinkScanEnd::kSinkEnded;
      return result;
    }
  }
}

}  // namespace zarn
