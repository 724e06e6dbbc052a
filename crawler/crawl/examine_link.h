#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/codeset.h"

namespace zarn {

// The file types a run collects, compared without regard to case. An empty type is never
// collected (a list built from an empty edit holds an empty item that must not match every
// link without an extension). Read-only once built; any thread.
class ExtensionSet {
 public:
  ExtensionSet() = default;
  explicit ExtensionSet(const std::vector<std::string>& extensions);
  bool Contains(std::string_view type) const;

 private:
  std::vector<std::string> lower_;
};

// What a page worker does with one attribute value found on a page.
struct LinkVerdict {
  bool overdrive_page = false;  // a page for the next overdrive cycle
  bool file = false;            // a file of a collected type
  bool relative = false;        // the value was a relative link, joined onto the page URL
  std::string link;             // the final absolute link

  bool Dropped() const { return !overdrive_page && !file; }
};

// Cleans, resolves and sorts one attribute value as found on the page (quotes included):
// mail links are dropped, the target of a redirect link ("=http") is taken, blanks and script
// debris are removed, absolute links ("http://", "ftp://", "https://") are kept and relative
// ones joined onto `page_url`; the document name's type then makes it an overdrive page
// (no name, or html/htm/php/jsp, and no "#"), a file (a collected type), both, or neither.
// The link is judged and kept in its wire form (common/wire_address.h): UTF-8 in the path,
// `page_code_set` (the code set of the page) in the query. Pure; any thread.
LinkVerdict ExamineLink(std::string_view value, std::string_view page_url,
                        const ExtensionSet& extensions,
                        common::CodeSet page_code_set = common::CodeSet::kUtf8);

}  // namespace zarn
