/*
 * Runs one harvest from start to end: the job's texts become filter options once, then each
 * scanned value is filtered and collected, and batches go out through one lambda that also tests
 * for a stop.
 */
#include "browser/harvest/link_getth.h"

#include "common/comma_text.h"

namespace vorlane {

LinkFilterOptions FilterOptionsOf(const HarvestJob& job) {
  FilterRules rules;
  AvoidRules& btm = rules.Of(FilteredList::kBtm);
  btm.avoid_urls = common::ReadCommaText(job.avoid_urls);
  btm.avoid_words = common::ReadCommaText(job.avoid_words);
  btm.avoid_types = common::ReadCommaText(job.avoid_types);
  // All three are switched on because a list whose own switch is off arrives as empty text and so
  // has no entries.
  btm.avoid_urls_on = btm.avoid_words_on = btm.avoid_types_on = true;
  return LinkFilterOptions{job.page_url, ListFilter(std::move(rules)), job.link_word,
                           job.word_excludes, job.page_code_set};
}

void RunHarvest(const HarvestJob& job, const StopQuery& stopped, const RowBatchSink& deliver) {
  using Clock = std::chrono::steady_clock;
  const LinkFilterOptions options = FilterOptionsOf(job);
  std::vector<HarvestedLink> batch;
  Clock::time_point last_batch = Clock::now();
  const auto hand_on = [&] {
    if (batch.empty() || (stopped && stopped())) return;
    deliver(std::move(batch));
    // Emptied because a moved-from vector has no guaranteed content; the interval restarts only
    // after the delivery returns.
    batch.clear();
    last_batch = Clock::now();
  };
  ScanLinks(
      job.source, job.href_only, stopped,
      [&](std::string_view raw_link, std::string_view anchor) {
        std::optional<HarvestedLink> link = FilterLink(raw_link, anchor, options, stopped);
        if (!link || (stopped && stopped())) return;
        batch.push_back(std::move(*link));
        // The clock is read every few links only: a read costs as much as a link.
        if (batch.size() % 16 == 0 && Clock::now() - last_batch >= kRowBatchInterval) {
          hand_on();
        }
      },
      job.failure_log);
  // Without this, a last batch under 16 links, or one not yet due, would be lost.
  hand_on();
}

}  // namespace vorlane
