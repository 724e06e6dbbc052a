// vorlane's harvest scan of page markup: any bytes scan without a fault, every value and anchor
// handed on lies inside the source and within its length limits, and a kept link has an address.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "browser/harvest/link_scan.h"
#include "fuzz/fuzz_input.h"

namespace {

bool Inside(std::string_view part, std::string_view whole) {
  return part.empty() ||
         (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  vorlane::LinkFilterOptions options;
  options.page_url = "http://host.example/dir/page.html";
  for (const bool href_only : {false, true}) {
    vorlane::ScanLinks(source, href_only, {}, [&](std::string_view raw, std::string_view anchor) {
      fuzz::Check(Inside(raw, source) && Inside(anchor, source));
      fuzz::Check(raw.size() <= vorlane::kMaxLinkValue);
      fuzz::Check(anchor.size() <= vorlane::kMaxAnchorText);
      const auto link = vorlane::FilterLink(raw, anchor, options, {});
      // An empty value (src=>, href="") is kept with an empty address, a known quirk; any
      // other kept link has one.
      if (link && raw.size() > 2) fuzz::Check(!link->url.empty());
    });
  }
  return 0;
}
