#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "browser/harvest/link_scan.h"

namespace vorlane {

// What one harvest (`LinkGetth`) works on: its own copies, taken on the main thread before it
// starts. The avoid lists come as comma texts, each empty when its switch is off.
struct HarvestJob {
  std::string page_url;
  std::string source;
  std::string avoid_urls;
  std::string avoid_words;
  std::string avoid_types;
  std::string link_word;  // empty when the link word is not in use
  bool href_only = true;
  bool word_excludes = false;
  common::CodeSet page_code_set = common::CodeSet::kUtf8;  // its links' queries go in it
  platform::FailureLog* failure_log = nullptr;  // where a failed scan is told; null: stderr
};

// The kept links reach the UI thread at most this often, in source order.
inline constexpr std::chrono::milliseconds kRowBatchInterval{50};

// Hands a batch of kept links on (the caller's synchronised call to the UI thread).
using RowBatchSink = std::function<void(std::vector<HarvestedLink>)>;

// `LinkGetth::Execute`: `ScanLinks` over the job's source, `FilterLink` on every value, and the
// kept links handed to `deliver` in batches: whatever was found once `kRowBatchInterval` has
// passed since the last batch, and the rest at the end. A stop request ends it at the next
// step and drops what was not handed on yet; it is also tested before each hand-over. Runs on
// the calling (worker) thread.
void RunHarvest(const HarvestJob& job, const StopQuery& stopped, const RowBatchSink& deliver);

// The job's filter settings as the thread turns them back into lists.
LinkFilterOptions FilterOptionsOf(const HarvestJob& job);

}  // namespace vorlane
