// Feeds: any bytes, in any of the code sets a server may name, read or fail cleanly, and a
// feed read gives its heading and item rows of which only the heading is one.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "browser/lists/top_row.h"
#include "browser/sources/feed_reader.h"
#include "fuzz/fuzz_input.h"
#include "platform/core/libxml2_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const platform::Libxml2Xml xml;
  if (size == 0) return 0;
  // The first byte picks the charset the server names.
  static const char* const kCharsets[] = {"",       "utf-8",  "windows-1252", "Shift_JIS",
                                          "EUC-JP", "utf-16", "iso-8859-1",   "no-such-set"};
  const char* charset = kCharsets[data[0] % std::size(kCharsets)];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const platform::ParsedFeed feed = xml.ParseFeed(bytes, charset, "http://127.0.0.1/f/rss.xml");
  if (!feed.document) return 0;
  const std::vector<vorlane::TopRow> rows = vorlane::FeedRows(*feed.document);
  vorlane::HoldsNothing(rows);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    fuzz::Check(vorlane::IsHeading(rows[i].FileName) == (i == 0));
    if (i > 0) fuzz::Check(!vorlane::PaintsAsHeading(rows[i].FileName));
  }
  return 0;
}
