/*
 * Starts both worker flags unset and picks the site-key list for a length class.
 */
#include "crawler/crawl/crawl_state.h"

namespace zarn {

CrawlState::CrawlState()
    : StopFlag(std::make_shared<std::atomic<bool>>(false)),
      EndFlag(std::make_shared<std::atomic<bool>>(false)) {}

CaseFoldedList& CrawlState::SiteKeys(SiteKeyLength length) {
  switch (length) {
    case SiteKeyLength::kShort:
      return SiteKeysShort;
    case SiteKeyLength::kMid:
      return SiteKeysMid;
    case SiteKeyLength::kLong:
      break;
  }
  // Kept outside the switch so that each path returns a list.
  return SiteKeysLong;
}

}  // namespace zarn
