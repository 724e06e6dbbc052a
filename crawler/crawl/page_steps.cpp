#include "crawler/crawl/page_steps.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/comma_text.h"
#include "common/cp932_text.h"
#include "crawler/crawl/site_key.h"

namespace zarn::page_steps {
namespace {

constexpr std::size_t kOnTopicOverdriveCap = 2000;
constexpr int kPrecisionMax = 1999;
constexpr std::size_t kSiteKeyListCap = 2500;

constexpr std::size_t kOffTopicLearningPages = 50;
constexpr std::size_t kWordsLearnedPerPage = 5;
constexpr std::size_t kMinWordBytes = 4;
constexpr std::size_t kWordListCap = 600;
constexpr std::size_t kWordListFull = 120;
constexpr std::size_t kNewWordIndex = 100;  // place 101: the settled top stays
constexpr std::size_t kShortWordBytes = 5;
constexpr std::size_t kShortWordClimb = 50;
constexpr std::size_t kLongWordClimb = 70;
constexpr std::size_t kKeywordPagesCap = 1001;

// True when `text` contains `word`, exact case; an empty word (an empty line) matches nothing.
bool ContainsWord(std::string_view text, std::string_view word) {
  return !word.empty() && common::FindSjis(text, word) != std::string_view::npos;
}

bool ContainsAnyOf(std::string_view text, const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(),
                     [text](const std::string& word) { return ContainsWord(text, word); });
}

bool ContainsAnyOf(std::string_view text, const CaseFoldedList& words) {
  bool found = false;
  words.ForEach([&](std::string_view word) { found = found || ContainsWord(text, word); });
  return found;
}

// The order of `sizes` decides which counter shows which list, and `values.counters` may have no
// more than these six places.
void RefreshCounters(const CrawlState& state, WindowValues& values) {
  const std::size_t sizes[] = {state.StartList.size(),     state.CrawlList.size(),
                               state.CandidateList.size(), state.FoundFiles.size(),
                               state.OverdriveList.size(), state.SiteKeysShort.size()};
  for (std::size_t i = 0; i < values.counters.size(); ++i) {
    values.counters[i] = std::to_string(sizes[i]);
  }
}

// Moves the entry at `from` to `to` (to < from).
void MoveUp(CaseFoldedList& list, std::size_t from, std::size_t to) {
  // The entry is copied out before the erase. As `to` lies before `from`, the erase does not shift
  // the target position.
  std::string entry(list[from]);
  list.erase(from);
  list.insert(to, std::move(entry));
}

// A new word is appended while fewer than 120 are held, then goes in at index 100, and is dropped
// at 600. A known word beyond index 100 jumps: from 130, a word of 5 bytes lands at 80 and a
// longer one at 60. The smallest jump start is 101, so the subtraction cannot go below 31. Words
// at 1 to 100 climb one place.
void LearnWord(CaseFoldedList& words, const std::string& word) {
  const std::size_t at = words.contains(word) ? words.IndexOf(word) : CaseFoldedList::npos;
  if (at == CaseFoldedList::npos) {
    if (words.size() >= kWordListCap) return;
    if (words.size() >= kWordListFull) {
      words.insert(kNewWordIndex, word);
    } else {
      words.push_back(word);
    }
  } else if (at > kNewWordIndex) {
    MoveUp(words, at, at - (word.size() <= kShortWordBytes ? kShortWordClimb : kLongWordClimb));
  } else if (at > 0) {
    MoveUp(words, at, at - 1);
  }
}

}  // namespace

std::optional<std::string> TakeNextPage(CrawlState& state) {
  if (state.CrawlList.empty() || state.CandidateList.size() >= kCandidateBackpressure) {
    return std::nullopt;
  }
  return state.CrawlList.pop_front();
}

void ShowFetch(MainWindowModel& window, const std::string& page_url) {
  window.SetStatusPanel(5, page_url);
}

void ForgetFailedPage(CrawlState& state, const std::string& page_url) {
  if (!state.KeywordPages.contains(page_url)) return;
  state.KeywordPages.erase(state.KeywordPages.IndexOf(page_url));
}

void QueueFile(const CrawlWorkerContext& context, const std::string& link, const PageFacts& facts) {
  CrawlState& state = context.state;
  const ZarnSettings& settings = context.window.settings();
  if (!facts.on_topic && settings.my_list) return;
  const std::string lower = common::LowerCase(link);
  if (!state.NameFilters.empty() && !ContainsAnyOf(lower, state.NameFilters)) return;
  if (settings.apply_avoid && ContainsAnyOf(lower, settings.avoid_list)) return;
  if (state.FoundFiles.contains(link)) return;
  state.FoundFiles.push_back(link);
  // Found again on a later page (the start page linked back to): fetched and named once.
  if (!state.QueuedFileUrls.insert(link)) return;
  const int at = context.random.Below(static_cast<int>(state.CandidateList.size()) + 1);
  state.CandidateList.insert(static_cast<std::size_t>(at), link + "," + facts.explanation);
  RefreshCounters(state, context.window.values());
}

void QueueOverdrivePage(const CrawlWorkerContext& context, const std::string& link,
                        const PageFacts& facts, bool relative, int precision) {
  CrawlState& state = context.state;
  if (!context.window.settings().overdrive) return;
  if (!facts.link_page_title && precision != kPrecisionMax && relative &&
      context.random.Below(2) == 0) {
    return;
  }
  const std::size_t held = state.OverdriveList.size();
  // With precision 10 an off-topic page gets in while 10 or fewer are held; precision 0 still
  // admits one to an empty list. The max keeps a negative precision from turning into a huge
  // unsigned cap.
  if (facts.on_topic ? held >= kOnTopicOverdriveCap
                     : held > static_cast<std::size_t>(std::max(precision, 0))) {
    return;
  }
  context.window.SetStatusPanel(1, std::to_string(held));
  const std::string key = SiteKey(link);
  if (key.empty() || state.CrawlList.contains(link)) return;
  CaseFoldedList& keys = state.SiteKeysFor(key);
  if (keys.contains(key) || keys.size() >= kSiteKeyListCap) return;
  // Link and site key are added together, so a link refused above does not use up its site's
  // single place.
  state.OverdriveList.push_back(link);
  keys.push_back(key);
}

void LearnKeywords(CrawlState& state, const std::string& page_url, const PageFacts& facts) {
  if (state.CycleCounter != 0) return;
  if (!facts.on_topic && state.KeywordPages.size() > kOffTopicLearningPages) return;
  if (!facts.keyword_candidates.empty()) {
    const std::vector<std::string> words = common::ReadCommaText(facts.keyword_candidates);
    // The first five words are taken before the length test, so a word under 4 bytes uses up one
    // of the five places.
    const std::size_t count = std::min(words.size(), kWordsLearnedPerPage);
    for (std::size_t i = 0; i < count; ++i) {
      if (words[i].size() >= kMinWordBytes) LearnWord(state.KeywordWords, words[i]);
    }
  }
  // The page joins even when its title gave no words; this count is what later shuts out off-topic
  // pages.
  if (state.KeywordPages.size() <= kKeywordPagesCap) state.KeywordPages.push_back(page_url);
}

}  // namespace zarn::page_steps
