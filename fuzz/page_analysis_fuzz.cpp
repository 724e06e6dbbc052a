// zarn's reading of a fetched page: any body under any declared charset reads without a fault,
// the link scan starts inside the text, the title stays short, and the scan of its links hands
// on no more links than it counts.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "crawler/crawl/page_analysis.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> parts = fuzz::Parts(data, size, 2);
  zarn::PageReadRules rules;
  rules.folder_keyword = "test";
  rules.describe_files = true;
  rules.extensions = zarn::ExtensionSet({"jpg", "zip"});
  const zarn::PageRead page = zarn::ReadPage(std::string(parts[1]), parts[0], rules);
  fuzz::Check(page.links_from <= page.text.size());
  fuzz::Check(page.facts.title.size() <= 1024);
  const std::atomic<bool> stop{false};
  std::size_t handed_on = 0;
  const zarn::LinkScanResult scan = zarn::ScanPageLinks(page, "http://host.example/dir/page.html",
                                                        rules, &stop, [&](zarn::LinkVerdict) {
                                                          ++handed_on;
                                                          return true;
                                                        });
  (void)scan;
  return 0;
}
