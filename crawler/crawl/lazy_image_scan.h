#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zarn {

// Called with each address found; returning false ends the scan.
using ImageAddressSink = std::function<bool(std::string_view address)>;

// Finds the image addresses today's galleries write outside plain attribute values: the
// lazy-loading attributes (data-src, data-original, data-lazy-src), the largest candidate of a
// srcset or data-srcset (on img and on picture's source alike), and the image a page names
// for itself (<meta property="og:image" content=…>). Inline data: placeholders are skipped.
// Reads tags without parsing the document; the text may be CP932 (every byte it looks for is
// below 0x40, so none is a trail byte). Pure apart from the callback; any thread.
void ScanLazyImages(std::string_view text, const ImageAddressSink& on_address);

// Whether an attribute value (quoted or not) is an inline data: address, a placeholder.
bool IsInlineData(std::string_view value);

// The candidate of a srcset value ("a.jpg 480w, b.jpg 1080w") that shows the most: the largest
// width when any candidate gives one, else the largest density (a candidate without a
// descriptor counts as 1x). Addresses may hold commas; empty when there is no candidate.
std::string LargestSrcsetCandidate(std::string_view srcset);

}  // namespace zarn
