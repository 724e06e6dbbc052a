#include "crawler/crawl/crawl_sources.h"

#include <algorithm>
#include <system_error>

#include "common/codeset.h"
#include "common/comma_text.h"
#include "common/cp932_text.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "common/url.h"
#include "common/url_reference.h"
#include "crawler/crawl/keyword_files.h"
#include "crawler/crawl/lazy_image_scan.h"
#include "crawler/crawl/site_key.h"
#include "crawler/crawl/url_kind.h"

namespace zarn {
namespace {

constexpr std::size_t kHandedBatch = 100;
constexpr std::size_t kStartListLimit = 14999;  // a page file is appended only up to this
constexpr int kLastBatchOffset = 15001;
constexpr std::size_t kDictionaryLines = 150;
constexpr int kStoryEnd = 13;
constexpr int kPanelMessage = 5;  // the URL fetched, or the last message
// An anchor text this long is a results link, not a "next" button.
constexpr std::size_t kNextAnchorLimit = 20;

bool ContainsExact(std::string_view text, std::string_view needle) {
  // An empty needle occurs nowhere, as the original text search reports.
  return !needle.empty() && common::FindSjis(text, needle) != std::string_view::npos;
}

bool SaysNext(const std::string& anchor_text) {
  const std::string& next = common::Sj("次");
  // The text is tried as it came and again converted from UTF-8, since the CP932 bytes of the
  // Japanese word would not be found in UTF-8 text.
  auto says = [&](const std::string& text) {
    return common::ContainsNoCase(text, next) || common::ContainsNoCase(text, "next");
  };
  return says(anchor_text) || says(common::Utf8ToCp932(anchor_text));
}

}  // namespace

bool ContainsAnyLine(const std::string& text, const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    // A blank line counts as no entry. An empty list therefore matches nothing, which in Addlist
    // means that apply_only without entries turns away every ordinary page.
    if (!line.empty() && common::ContainsNoCase(text, line)) return true;
  }
  return false;
}

CrawlSources::CrawlSources(CrawlState& state, MainWindowModel& window, platform::UiThread& ui,
                           Narration& narration, RandomSource& random,
                           std::function<void()> pages_ready)
    : state_(state),
      window_(window),
      ui_(ui),
      narration_(narration),
      random_(random),
      pages_ready_(std::move(pages_ready)) {}

void CrawlSources::FetchPages() {
  page_awaited_ = false;
  state_.SlideIndex = 0;
  state_.FoundFiles.clear();
  if (state_.ExternalListMode) {
    window_.settings().my_list = false;
    window_.Changed(ShellChange::kAll);
    TakeHandedBatch();
    pages_ready_();
  } else if (settings().my_list) {
    TakeStoredPages();
    pages_ready_();
  } else {
    ShowResultsPage();
  }
}

void CrawlSources::ShowResultsPage() {
  page_awaited_ = true;
  window_.browser().Navigate(state_.ResultsUrl);
}

void CrawlSources::DocumentComplete(bool top_level) {
  // Only the page ShowResultsPage asked for is harvested, once: the start page, or a page the user
  // opens meanwhile, never starts or restarts the chains.
  if (!state_.CrawlActive || !top_level || !page_awaited_) return;
  page_awaited_ = false;
  window_.browser().view().TakeSnapshot(
      [this, alive = liveness_.Watch()](platform::DocumentSnapshot snapshot) {
        // A stop while the page was read ends the harvest too.
        if (!alive.Alive() || !state_.CrawlActive) return;
        Harvest(snapshot);
      });
}

void CrawlSources::PageLoadFailed(const std::string& url) {
  if (!state_.CrawlActive || !page_awaited_) return;
  page_awaited_ = false;
  ++state_.FailedPageLoads;
  window_.SetStatusPanel(kPanelMessage, "Error: " + url);
  Harvest({});
}

void CrawlSources::Harvest(const platform::DocumentSnapshot& snapshot) {
  state_.NextPageUrl.clear();
  state_.NextPageCandidate.clear();
  HarvestDocument(snapshot);
  for (const auto& frame : snapshot.frames) {
    for (const auto& document : frame.document) HarvestDocument(document);
  }
  if (state_.NextPageUrl.empty() && !state_.NextPageCandidate.empty()) {
    state_.NextPageUrl = state_.NextPageCandidate;
    state_.ResultPages.push_back(state_.NextPageUrl);
  }
  if (state_.NextPageUrl.empty() || state_.NextPageUrl == state_.ResultsUrl) {
    state_.EndReached = true;
    narration_.TellStory(kStoryEnd);
  }
  pages_ready_();
}

void CrawlSources::HarvestDocument(const platform::DocumentSnapshot& document) {
  for (const auto& anchor : document.anchors) SortLink(anchor.href, anchor.text);
  for (const auto& image : document.images) SortLink(image, {});
  // The images a lazy-loading page keeps in data-src or srcset, which the document's own
  // image list gives as their placeholders; resolved against the page as a browser would.
  ScanLazyImages(document.body_html, [&](std::string_view address) {
    const std::string absolute =
        common::ResolveUrlReference(document.url, common::Cp932ToUtf8(address));
    if (!absolute.empty()) SortLink(absolute, {});
    return true;
  });
}

void CrawlSources::SortLink(const std::string& url, const std::string& anchor_text) {
  if (url.find("mailto") != std::string::npos) return;
  if (!IsPageLikeUrl(url)) {
    if (state_.ExtensionList.contains(common::UrlExt(url)) && state_.QueuedFileUrls.insert(url)) {
      const std::string explanation = settings().explanation ? state_.FolderKeyword : "";
      const int at = random_.Below(static_cast<int>(state_.CandidateList.size()) + 1);
      state_.CandidateList.insert(static_cast<std::size_t>(at), url + "," + explanation);
    }
    return;
  }
  const std::string key = SiteKey(url);
  if (key.empty()) return;
  if (url.find("ftp://") != std::string::npos) return;
  CaseFoldedList& keys = state_.SiteKeysFor(key);
  if (keys.contains(key)) return;
  if (settings().apply_no_priority && ContainsAnyLine(url, settings().no_priority_list)) return;

  if (settings().next_page_detection && !state_.ResultPages.contains(url) &&
      state_.NextPageUrl.empty()) {
    for (const auto& line : settings().priority_urls) {
      if (line.empty() || !common::ContainsNoCase(url, line) ||
          anchor_text.size() >= kNextAnchorLimit) {
        continue;
      }
      if (SaysNext(anchor_text) || url.find("next") != std::string::npos) {
        state_.NextPageUrl = url;
        state_.ResultPages.push_back(url);
        return;
      }
      state_.NextPageCandidate = url;
    }
  }
  if (url != state_.NextPageUrl && url != state_.NextPageCandidate) {
    if (settings().apply_avoid && ContainsAnyLine(url, settings().avoid_list)) return;
    if (settings().apply_only && !ContainsAnyLine(url, settings().only_list)) return;
    keys.push_back(key);
  }
  state_.CrawlList.push_back(url);
}

void CrawlSources::TakeHandedBatch() {
  state_.CrawlList.clear();
  if (state_.StartList.size() <= kHandedBatch) {
    narration_.TellStory(kStoryEnd);
    state_.StartList.ForEach([&](std::string_view entry) {
      if (IsPageLikeUrl(entry)) state_.CrawlList.push_back(entry);
    });
    // Its memory goes too: a handed list of thousands of pages is a large text.
    std::string().swap(state_.HandedList);
    state_.ExternalListMode = false;
    state_.EndReached = true;
    return;
  }
  narration_.TellBattleLine();
  for (std::size_t i = 0; i < kHandedBatch; ++i) {
    std::string entry = state_.StartList.pop_front();
    if (IsPageLikeUrl(entry)) state_.CrawlList.push_back(std::move(entry));
  }
}

std::filesystem::path CrawlSources::PageFileOf(const std::string& dictionary_name) const {
  // The page file shares the dictionary's name without its extension: "cats.txt" leads to the page
  // file of "cats" in the current language tag.
  return MaindataFile(window_.folders(), common::ReplaceAllNoCase(dictionary_name, ".txt", ""),
                      state_.LanguageTag);
}

// False tells the caller to stop its loop; a missing file is merely passed over. The limit is
// tested before reading, so a list of 14999 still takes one whole file and may grow past it.
bool CrawlSources::AppendPageFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return true;
  if (state_.StartList.size() > kStartListLimit) return false;
  auto lines = LoadLines(file);
  if (!lines) return false;  // a file that exists but cannot be read ends the step
  for (auto& line : *lines) state_.StartList.push_back(std::move(line));
  return true;
}

// Looks at the first three keyword words only. Each plain word must occur in the dictionary, and a
// word with a hyphen must not: "cat,-dog" accepts a text with "cat" and without "dog". Exclusions
// alone never make a dictionary related, since only a plain word sets the flag.
bool CrawlSources::IsRelated(const std::vector<std::string>& dictionary) const {
  const std::string comma_text = common::WriteCommaText(dictionary);
  const std::vector<std::string> words = common::ReadCommaText(state_.FolderKeyword);
  bool related = false;
  for (std::size_t i = 0; i < words.size() && i < 3; ++i) {
    std::string word = words[i];
    if (word.find('-') != std::string::npos) {
      std::erase(word, '-');
      if (ContainsExact(comma_text, word)) return false;
    } else {
      if (!ContainsExact(comma_text, word)) return false;
      related = true;
    }
  }
  return related;
}

void CrawlSources::TakeStoredPages() {
  narration_.TellBattleLine();
  const ProgramFolders& folders = window_.folders();
  if (!state_.KeywordPages.empty() && state_.StartList.empty() && state_.BatchOffset == 0) {
    state_.BatchSpan = 99;
    state_.StartList.assign(state_.KeywordPages.ToVector());
  }
  if (state_.StartList.empty() && state_.BatchOffset == 0) {
    state_.BatchSpan = 69;
    state_.DictionaryFiles.clear();
    std::error_code ec;
    for (const auto& entry :
         std::filesystem::directory_iterator(folders.home / "Maindata" / "Dictionary", ec)) {
      std::error_code type_ec;
      if (entry.is_regular_file(type_ec)) {
        state_.DictionaryFiles.push_back(common::PathToCp932(entry.path().filename()));
      }
    }
    // The folder's order is the file system's; sorted, the batches come out the same each run.
    std::vector<std::string> names = state_.DictionaryFiles.ToVector();
    std::sort(names.begin(), names.end());
    state_.DictionaryFiles.assign(names);
    for (const auto& name : names) {
      if (!ContainsExact(name, state_.FolderKeyword)) continue;
      if (!AppendPageFile(PageFileOf(name))) break;
    }
  }
  if (state_.StartList.empty() && state_.BatchOffset == 0) {
    if (state_.DictionaryFiles.empty()) {
      state_.EndReached = true;
      return;
    }
    state_.BatchSpan = 34;
    const auto names = state_.DictionaryFiles.ToVector();
    for (const auto& name : names) {
      auto lines =
          LoadLines(folders.home / "Maindata" / "Dictionary" / common::PathFromCp932(name));
      ui_.Pause(100);
      if (!lines) break;
      TrimStoredList(*lines, kDictionaryLines, kDictionaryLines);
      if (IsRelated(*lines)) state_.RelatedDictionaries.push_back(name);
    }
  }
  if (state_.BatchOffset == 0) {
    const auto related = state_.RelatedDictionaries.ToVector();
    for (const auto& name : related) {
      if (!AppendPageFile(PageFileOf(name))) break;
    }
  }
  if (!state_.StartList.empty()) {
    for (int pos = state_.BatchOffset; pos <= state_.BatchOffset + state_.BatchSpan; ++pos) {
      if (static_cast<std::size_t>(pos) < state_.StartList.size()) {
        state_.CrawlList.push_back(state_.StartList[static_cast<std::size_t>(pos)]);
      } else {
        state_.EndReached = true;
      }
    }
  } else {
    state_.EndReached = true;
  }
  if (state_.BatchOffset < kLastBatchOffset) {
    state_.BatchOffset += state_.BatchSpan + 1;
  } else {
    state_.EndReached = true;
  }
  if (state_.EndReached) narration_.TellStory(kStoryEnd);
}

}  // namespace zarn
