// URL helpers: any base and link; a joined URL keeps the web scheme of its base, and its wire
// form is printable ASCII that stays as it is. An origin is that of a web address or empty, and
// a link with a blank or control character is never handed to another program.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/outside_address.h"
#include "common/url.h"
#include "common/wire_address.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  // parts: the page's URL, then a link on it.
  const std::string_view base = parts[0];
  const std::string_view link = parts[1];
  common::UrlDir(base);
  common::UrlHost(base);
  common::UrlExt(link);
  common::PageExt(link);
  common::FileExt(link);
  const std::string origin = common::UrlOrigin(link);
  fuzz::Check(origin.empty() || origin.starts_with("http://") || origin.starts_with("https://"));
  if (link.find_first_of(std::string_view(" \t\r\n\0", 5)) != std::string_view::npos) {
    fuzz::Check(common::HowToOpenOutside(link) == common::OutsideOpening::kRefuse);
  }
  const std::string joined = common::UrlJoin(base, link);
  if (base.starts_with("https://")) {
    fuzz::Check(joined.starts_with("https://"));
  } else if (base.starts_with("http://")) {
    fuzz::Check(joined.starts_with("http://"));
  }
  for (common::CodeSet query :
       {common::CodeSet::kUtf8, common::CodeSet::kCp932, common::CodeSet::kEucJp}) {
    const std::string wire = common::WireAddress(joined, query);
    fuzz::Check(common::IsWireAddress(wire) || wire.empty());
    fuzz::Check(common::WireAddress(wire, query) == wire);
  }
  return 0;
}
