// The page store's index and the prefetch image scan take any bytes: an index read back and
// written again reads back as what was written, and the scan hands on image addresses only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "browser/prefetch/image_scan.h"
#include "browser/prefetch/store_index.h"
#include "common/url.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::Parts(data, size, 2);
  // parts: an index text (or a page body), then a page address.
  if (const auto changes = vorlane::ParseStoreIndex(parts[0])) {
    std::string written(vorlane::kStoreIndexHeader);
    written += '\n';
    for (const vorlane::IndexChange& change : *changes) {
      written += change.commit ? vorlane::FormatCommitLine(change.entry)
                               : vorlane::FormatDropLine(change.entry.url);
    }
    const auto again = vorlane::ParseStoreIndex(written);
    fuzz::Check(again.has_value() && again->size() == changes->size());
    std::string rewritten(vorlane::kStoreIndexHeader);
    rewritten += '\n';
    for (const vorlane::IndexChange& change : *again) {
      rewritten += change.commit ? vorlane::FormatCommitLine(change.entry)
                                 : vorlane::FormatDropLine(change.entry.url);
    }
    fuzz::Check(rewritten == written);
  }
  vorlane::ScanImageAddresses(parts[0], parts[1], [](const std::string& address) {
    const std::string type = common::PageExt(address);
    fuzz::Check(type == "gif" || type == "jpg" || type == "png" || type == "jepg");
    return true;
  });
  return 0;
}
