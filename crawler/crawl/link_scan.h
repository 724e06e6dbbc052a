#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string_view>

namespace zarn {

// How a link scan ended.
enum class LinkScanEnd {
  kNoMoreValues,  // no further "=": the page was read to its end
  kStopped,       // the stop flag was seen
  kNoValueEnd,    // an "=" with neither a blank nor a ">" after it: the rest is not markup
  kSinkEnded,     // the value callback asked to end
};

struct LinkScanResult {
  LinkScanEnd end = LinkScanEnd::kNoMoreValues;
  std::size_t link_count = 0;  // values handed to the callback
};

// Called with each attribute value that may be a link (it holds "." and no ","), quotes
// included; returning false ends the scan.
using LinkValueSink = std::function<bool(std::string_view value)>;

inline constexpr std::size_t kMaxScannedText = 100000;

// Finds attribute values in page text without parsing it: each value runs from an "=" to the
// next blank or ">". Values of 4 bytes or fewer are skipped with the 4 bytes after them, and
// values of 250 bytes or more with the 248 bytes after them, except an inline data: address,
// which is skipped alone. Works on offsets into `text`;
// `stop` (may be null) is read between values. Pure apart from the callback; any thread.
LinkScanResult ScanLinkValues(std::string_view text, const std::atomic<bool>* stop,
                              const LinkValueSink& on_value);

}  // namespace zarn
