#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "browser/lists/list_filter.h"
#include "common/codeset.h"
#include "platform/failure_log.h"

namespace vorlane {

// Asked between the steps of a scan; true ends it. Empty: never.
using StopQuery = std::function<bool()>;

// Called with each attribute value a scan finds (its quotes still on) and its anchor text.
// Both views point into the scanned source and are valid during the call only.
using LinkValueSink = std::function<void(std::string_view raw_link, std::string_view anchor)>;

// Attribute values longer than this are skipped unread; a value's anchor text is taken only
// for shorter ones.
inline constexpr std::size_t kMaxLinkValue = 349;
// The anchor text handed on is cut to this many bytes (whole characters): a page without "</"
// near its links would otherwise hand every link the rest of the page.
inline constexpr std::size_t kMaxAnchorText = 4096;

// `ScanLinks`: walks page markup without parsing it. Any "ref" (so also "href", "preferred")
// and, unless `href_only`, any "src" starts an attribute, letter case ignored as in a
// lower-cased copy of the source; its value follows the next "=", after any spaces, and ends at
// the first space or ">". The scan works on offsets into the source itself and remembers where
// the next of each searched text lies, so it is linear in the size of the source and copies
// none of it. A failure ends the scan and is written to `log` (standard error when null); what
// was handed on stays. Any thread.
void ScanLinks(std::string_view source, bool href_only, const StopQuery& stopped,
               const LinkValueSink& on_value, platform::FailureLog* log = nullptr);

// What a harvest keeps its links by: the thread's own copies of the settings.
struct LinkFilterOptions {
  std::string page_url;  // the base of relative links
  ListFilter avoid;      // the Btm list's avoid lists (empty when their switch is off)
  std::string link_word;
  bool word_excludes = false;
  common::CodeSet page_code_set = common::CodeSet::kUtf8;  // the queries of kept links go in it
};

// One link kept for the Btm list.
struct HarvestedLink {
  std::string url;    // absolute
  std::string type;   // its `UrlExt`
  std::string title;  // the cleaned anchor text
};

// `FilterLink`: cleans one raw value, makes it absolute (removing the redirect-service
// prefix from an absolute one) and applies the avoid lists and the link word. nullopt when
// the link is dropped or a stop was asked for. Pure; any thread.
std::optional<HarvestedLink> FilterLink(std::string_view raw_link, std::string_view anchor,
                                        const LinkFilterOptions& options, const StopQuery& stopped);

}  // namespace vorlane
