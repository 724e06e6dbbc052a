#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vorlane {

// Bodies the image scan looks at: more than 86 and at most 200,005 bytes, holding a "<".
inline constexpr std::size_t kImageScanMinBytes = 87;
inline constexpr std::size_t kImageScanMaxBytes = 200005;
bool WantsImageScan(std::string_view body);

// The image addresses a prefetched page refers to, found on the raw text without a parser:
// every "src" (letter case ignored, which also finds "srcset"), its value after "=" up to the
// next double quote (single quotes count as double ones) or, with no closing quote, the text
// up to the next ">" without blanks; "mailto" values are skipped; absolute http, https and ftp
// addresses are taken as they are, any other is joined onto `page_url`. Only "gif", "jpg",
// "png" and "jepg" addresses are handed to `each`, with "%3F" written as "?", and each address
// once per page. `each` returns false to end the scan. Pure apart from `each`.
void ScanImageAddresses(std::string_view body, std::string_view page_url,
                        const std::function<bool(const std::string& address)>& each);

}  // namespace vorlane
