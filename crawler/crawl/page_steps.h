#pragma once

#include <optional>
#include <string>

#include "crawler/crawl/chain_workers.h"
#include "crawler/crawl/page_analysis.h"

namespace zarn {

// The steps of a page worker that read or change the crawl state. Each is one short step on
// the main thread; the worker calls them through the UI thread, one entry at a time.
namespace page_steps {

// Files waiting for download at which a page worker takes no further page, so that its chain
// turns to downloading.
inline constexpr std::size_t kCandidateBackpressure = 301;

// The first page of CrawlList, taken from it; none when the list is empty or 301 or more
// files wait in CandidateList.
std::optional<std::string> TakeNextPage(CrawlState& state);

// Status panel 5 shows the page being fetched.
void ShowFetch(MainWindowModel& window, const std::string& page_url);

// A page that could not be fetched is no good page of the keyword.
void ForgetFailedPage(CrawlState& state, const std::string& page_url);

// Adds a file link to CandidateList at a random position, as "link,explanation", unless the
// run's rules drop it (off-topic page with the own list in use, the file-name filter, the
// avoid list, already found since the last results page or queued in this run); then
// refreshes the hidden list counters.
void QueueFile(const CrawlWorkerContext& context, const std::string& link, const PageFacts& facts);

// Adds a page link to OverdriveList for the next overdrive cycle. The precision (0..1999)
// caps the off-topic pages gathered; relative links of pages that are no link pages are
// halved at random unless the precision is at its maximum. One link per new site key.
void QueueOverdrivePage(const CrawlWorkerContext& context, const std::string& link,
                        const PageFacts& facts, bool relative, int precision);

// During the first cycle: the page's title words climb KeywordWords and the page joins
// KeywordPages.
void LearnKeywords(CrawlState& state, const std::string& page_url, const PageFacts& facts);

}  // namespace page_steps
}  // namespace zarn
