/*
 * Drives a crawl from a keyword or an address to its end. Find and Collect prepare the run;
 * StartCycle then fills the lists and asks sources_ for pages, and OnPagesReady begins the chains.
 * Each chain runs page and download workers in turn, and their end events come back through
 * OnPageWorkerEnded and ContinueChain with the chain's ticket. When no chain is left, EndCycle
 * starts another cycle from the overdrive list or ends the run. Stop cuts in at any point and
 * makes all tickets stale.
 */
#include "crawler/crawl/crawl_driver.h"

#include <charconv>
#include <system_error>

#include "common/comma_text.h"
#include "common/file_io.h"
#include "common/sj.h"
#include "crawler/crawl/keyword_files.h"
#include "crawler/crawl/run_keyword.h"
#include "crawler/crawl/user_name.h"
#include "crawler/crawl/worker_settings.h"
#include "crawler/shell/program_folders.h"
#include "crawler/shell/window_texts.h"
#include "platform/failure_log.h"

namespace zarn {
namespace {

constexpr std::size_t kMaindataOver = 1000;
constexpr std::size_t kMaindataKeep = 500;
// The stored words share the threshold kMaindataOver with the pages but have their own keep count.
constexpr std::size_t kDictionaryKeep = 400;
constexpr std::size_t kSiteKeysOver = 1500;
constexpr std::size_t kSiteKeysKept = 100;  // the oldest keys stay
// Number of erasures at position kSiteKeysKept. They happen only above kSiteKeysOver, so that
// position exists each time: 1501 keys lose 1301 and keep the oldest 100 and the newest 100.
constexpr int kSiteKeysCut = 1301;
constexpr int kLongStoryPane = 97;
constexpr int kStopPauseMs = 100;
constexpr int kPanelFilesThisRun = 3;
constexpr int kCreditsOver = 4524;

// The number in a status panel; an empty or unreadable panel counts as 0.
long long PanelNumber(const std::string& text) {
  long long value = 0;
  // from_chars leaves the value alone when it finds no number or one out of range, so the 0 above
  // stands. It stops at the first non-digit: "12 files" gives 12.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

// A null `neighbours` is replaced by no_neighbours_, so the other methods call through neighbours_
// without a test. The callback given to sources_ captures this, so the driver must stay at its
// address while sources_ can call it.
CrawlDriver::CrawlDriver(CrawlDriverServices services, CrawlNeighbours* neighbours)
    : window_(services.window),
      ui_(services.ui),
      end_pause_ms_(services.end_pause_ms),
      dialogs_(services.dialogs),
      narration_(services.narration),
      random_(services.random),
      now_(std::move(services.now)),
      neighbours_(neighbours ? neighbours : &no_neighbours_),
      sources_(state_, services.window, services.ui, services.narration, services.random,
               [this] { OnPagesReady(); }) {}

void CrawlDriver::ResetRunStatistics() {
  state_.FilesThisRun = 0;
  // Panel 3 shows the files of this run, and the run's ending is told by it.
  window_.SetStatusPanel(kPanelFilesThisRun, "");
  state_.VolumeKB = 0;
  state_.MilestoneStage = 0;
  state_.CycleCounter = 0;
  state_.ThreadCount = settings().threads;
  // A Stop leaves this flag raised; unless it is lowered here, the new run would begin no chain.
  state_.StopFlag->store(false);
  state_.NextPageUrl.clear();
  // Makes the tickets of the previous run stale, so a late end event of one of its workers cannot
  // move a chain of this run.
  state_.RunningChains.Reset();
  state_.QueuedFileUrls.clear();
  state_.FailedPageLoads = 0;
}

void CrawlDriver::ReadRunLists() {
  std::string extensions = settings().always_extensions;
  for (const FileTypeSetting& type : settings().file_types) {
    // Appends each collected type's own comma text, so "jpg" and a type with "zip,lzh" become
    // "jpg,zip,lzh" before the split.
    if (type.collect) extensions += "," + type.extensions;
  }
  state_.ExtensionList.assign(common::ReadCommaText(extensions));
  state_.NameFilters.assign(common::ReadCommaText(window_.values().name_filters));
}

// Starts a run from the keyword box. With an empty box it returns only after the statistics and
// run lists have been renewed.
void CrawlDriver::Find() {
  ResetRunStatistics();
  state_.OverdriveList.clear();
  state_.SiteKeysShort.clear();
  state_.SiteKeysMid.clear();
  state_.SiteKeysLong.clear();
  ReadRunLists();
  if (settings().keyword_box.text.empty()) return;
  StartKeywordSearch();
}

// Derives the shown keyword and the folder keyword from the keyword box. It must run before
// StartCycle, which builds the keyword folder and the data file names from these fields.
void CrawlDriver::CleanKeyword() {
  state_.DisplayKeyword = DisplayKeyword(settings().keyword_box.text);
  state_.FolderKeyword = FolderKeywordOf(state_.DisplayKeyword);
  state_.LanguageTag = "all";
}

void CrawlDriver::StartKeywordSearch() {
  CleanKeyword();
  const SearchEngineSlot& slot = window_.engines().Chosen();
  state_.ResultsUrl =
      slot.front + EncodeSearchKeyword(state_.DisplayKeyword, slot.code) + slot.back;
  // Only this branch starts a cycle. Otherwise the browser just shows the results page and no
  // chain begins. The three lists are emptied here because StartCycle leaves them as they are.
  if (settings().search_to_down || state_.ExternalListMode) {
    state_.StartList.clear();
    state_.CrawlList.clear();
    state_.CandidateList.clear();
    StartCycle();
    return;
  }
  window_.browser().Navigate(state_.ResultsUrl);
  AskUserName();
  TellStories({1, 2, 3, 4, 5, 22, 23, 24});
}

void CrawlDriver::Collect() {
  ResetRunStatistics();
  state_.OverdriveList.clear();
  state_.SiteKeysShort.clear();
  if (settings().address_box.text.empty()) return;
  ReadRunLists();
  StartAddressCollect();
}

void CrawlDriver::StartAddressCollect() {
  std::string keyword = window_.browser().view().LocationName();
  if (keyword.empty()) {
    keyword = "Url_" + common::FormatDateTime(now_());
  }
  // CleanKeyword reads the keyword box, so the name must be written there first.
  settings().keyword_box.text = keyword;
  window_.Changed(ShellChange::kKeywordBox);
  window_.commands().SetEnabled(Command::kResume, false);
  CleanKeyword();
  state_.ResultsUrl = settings().address_box.text;
  StartCycle();
}

// Prepares and starts one cycle, both the first of a run and each overdrive cycle that EndCycle
// adds. ResultsUrl and FolderKeyword must be set already. CycleCounter is 0 only in the first
// cycle, which alone asks for the user name and tells the opening stories.
void CrawlDriver::StartCycle() {
  // A folder typed without its final "/" still has the files inside it.
  state_.DownloadFolder = common::WithTrailingSeparator(settings().download_folder);
  // A refusal returns before the lists are emptied or CrawlActive is set, so nothing needs
  // undoing.
  if (!window_.BeginRunPreparation()) return;

  // StartList is left out on purpose: in an overdrive cycle it already holds the entries EndCycle
  // moved there.
  for (CaseFoldedList* list :
       {&state_.FoundFiles, &state_.OverdriveList, &state_.ResultPages, &state_.KeywordPages,
        &state_.KeywordWords, &state_.DownloadSubfolders, &state_.DictionaryFiles,
        &state_.RelatedDictionaries}) {
    list->clear();
  }
  state_.BatchOffset = 0;
  state_.NextPageLoading = false;
  state_.EndReached = false;
  state_.CrawlActive = true;
  window_.commands().EnterCrawling();
  // The slideshow's pages go the workers' way too.
  window_.browser().TakeProxySetting();
  neighbours_->EmptyDownloadList();
  window_.commands().SetEnabled(Command::kIrvine, false);

  if (state_.CycleCounter == 0) {
    neighbours_->RequestDownloadManagerFolder(settings().keyword_box.text);
  }

  std::error_code ec;
  const std::filesystem::path download = common::PathFromCp932(state_.DownloadFolder);
  // With the error code given, a folder that cannot be opened yields an end iterator, and the loop
  // runs zero times.
  for (const auto& entry : std::filesystem::directory_iterator(download, ec)) {
    std::error_code type_ec;
    if (!entry.is_directory(type_ec)) continue;
    std::string name = common::PathToCp932(entry.path().filename());
    // Only names without a dot are listed: "photos" is kept, "v1.2" is not.
    if (name.find('.') == std::string::npos) state_.DownloadSubfolders.push_back(std::move(name));
  }

  window_.ShowRunCaption(state_.DisplayKeyword);

  const std::filesystem::path keyword_folder =
      common::PathFromCp932(state_.DownloadFolder + state_.FolderKeyword);
  std::filesystem::create_directory(keyword_folder, ec);
  // create_directory also returns false for a folder that already exists, so the test is whether
  // the folder is there now.
  if (!std::filesystem::is_directory(keyword_folder, ec) || !EnsureDataFolders(window_.folders())) {
    AbandonPreparation();
    return;
  }

  const ProgramFolders& folders = window_.folders();
  const auto searchdata = SearchdataFile(folders, state_.FolderKeyword);
  std::filesystem::remove(searchdata, ec);
  // A failure here is only logged; the cycle goes on.
  if (!common::WriteFileAtomic(searchdata, "")) {
    platform::WriteFailure(window_.failure_log(), "crawl", "cannot empty " + searchdata.string());
  }

  // The stored words are loaded only when the stored pages were found.
  if (auto pages = LoadLines(MaindataFile(folders, state_.FolderKeyword, state_.LanguageTag))) {
    TrimStoredList(*pages, kMaindataOver, kMaindataKeep);
    state_.KeywordPages.assign(*pages);
    if (auto words = LoadLines(DictionaryFile(folders, state_.FolderKeyword))) {
      TrimStoredList(*words, kMaindataOver, kDictionaryKeep);
      state_.KeywordWords.assign(*words);
    }
  }

  // A handed list replaces whatever StartList held, also the entries of an overdrive cycle.
  if (!state_.HandedList.empty()) state_.StartList.assign(common::ReadCommaText(state_.HandedList));

  if (state_.CycleCounter == 0) {
    AskUserName();
    if (narration_.StoryLineCount() >= kLongStoryPane) {
      TellEitherStory(20, 21);
    } else {
      TellStories({1, 2, 3, 4, 5, 11});
    }
  }
  // The cycle goes on in OnPagesReady, which sources_ calls back.
  sources_.FetchPages();
}

// Takes back what StartCycle switched on. No chain has begun by then, so the roster needs no
// change.
void CrawlDriver::AbandonPreparation() {
  state_.CrawlActive = false;
  window_.commands().LeaveCrawling();
  window_.ShowRestCaption();
}

// Takes up newly fetched pages in one of three ways: the chain that asked for them goes on, parked
// chains are woken, or, when no chain runs, the cycle's chains are begun.
void CrawlDriver::OnPagesReady() {
  using Doing = ChainRoster::Doing;
  ChainRoster& chains = state_.RunningChains;
  if (state_.NextPageLoading) {
    // The chain that fetched the pages goes on with them (also with the last batch or results
    // page: its pages are crawled before the chains end).
    state_.NextPageLoading = false;
    // NextPageLoading had to be cleared first, since ContinueChain asks for further pages only
    // while it is false.
    if (chains.Live(fetching_chain_)) ContinueChain(fetching_chain_);
    WakeParkedChains();
    return;
  }
  if (chains.Running() > 0) {
    // Pages came while the chains run (never restarted: that would count them twice).
    WakeParkedChains();
    return;
  }
  window_.SetStatusPanel(0, std::to_string(state_.CrawlList.size()));
  for (int i = 0; i < state_.ThreadCount; ++i) {
    // Pages may still arrive after a Stop has reset the roster; this test keeps them from
    // beginning new chains.
    if (state_.Stopped()) break;
    StartPageWorker(chains.Begin(Doing::kPageWorker));
  }
  window_.SetProgress(chains.Running());
}

// Sends the chain on to a download worker even when no candidate waits; that worker's end leads to
// ContinueChain, which chooses the next step. After a Stop the event is dropped, as Stop itself
// resets the roster.
void CrawlDriver::OnPageWorkerEnded(ChainRoster::Ticket chain) {
  if (state_.Stopped() || !state_.RunningChains.Live(chain)) return;
  StartDownloadWorker(chain);
  // The page worker may have queued files or ended the crawl list's last page.
  WakeParkedChains();
}

void CrawlDriver::ContinueChain(ChainRoster::Ticket chain) {
  using Doing = ChainRoster::Doing;
  ChainRoster& chains = state_.RunningChains;
  if (state_.Stopped() || !chains.Live(chain)) return;
  // Pages first, then the files waiting: a chain ends only when neither is left, so that every
  // page listed is analysed and every file found fetched, and the tail keeps chains busy.
  if (!state_.CrawlList.empty()) return StartPageWorker(chain);
  if (!state_.CandidateList.empty()) return StartDownloadWorker(chain);
  // The first chain to run out of work becomes the one that fetches. OnPagesReady reads
  // NextPageLoading and fetching_chain_, so both are set before FetchPages is called.
  if (!state_.EndReached && !state_.NextPageLoading) {
    narration_.TellBattleLine();
    state_.NextPageLoading = true;
    fetching_chain_ = chain;
    chains.Set(chain, Doing::kFetchingPages);
    state_.ResultsUrl = state_.NextPageUrl;
    sources_.FetchPages();
    return;
  }
  // Nothing now; a page worker still running or the pages being fetched may give more.
  if (state_.NextPageLoading || chains.Count(Doing::kPageWorker) > 0) {
    chains.Set(chain, Doing::kParked);
    return;
  }
  EndChain(chain);
}

void CrawlDriver::WakeParkedChains() {
  // Parked returns a copy, so ContinueChain may change the roster during the loop. If one woken
  // chain ends the rest, their tickets fail its Live test.
  for (const ChainRoster::Ticket& chain : state_.RunningChains.Parked()) ContinueChain(chain);
}

// Ends this chain and the parked ones. Chains still downloading hold EndCycle back: of four
// chains, two parked and two downloading, a woken parked one takes the count to 3, the other to 2,
// and the cycle ends only when the last two come through here.
void CrawlDriver::EndChain(ChainRoster::Ticket chain) {
  ChainRoster& chains = state_.RunningChains;
  if (!chains.End(chain)) return;
  // No work is left and none can come: the parked chains end with this one.
  for (const ChainRoster::Ticket& parked : chains.Parked()) chains.End(parked);
  window_.SetProgress(chains.Running());
  EndCycle();
}

// Wraps a worker's end event so that it does nothing once the driver is gone. The watch is held by
// value and asked before this is touched.
std::function<void()> CrawlDriver::WhileAlive(void (CrawlDriver::*step)(ChainRoster::Ticket),
                                              ChainRoster::Ticket chain) {
  return [this, step, chain, alive = liveness_.Watch()] {
    if (alive.Alive()) (this->*step)(chain);
  };
}

void CrawlDriver::StartPageWorker(ChainRoster::Ticket chain) {
  // Set before the worker starts, so that ContinueChain of another chain counts it and parks
  // instead of ending.
  state_.RunningChains.Set(chain, ChainRoster::Doing::kPageWorker);
  auto ended = WhileAlive(&CrawlDriver::OnPageWorkerEnded, chain);
  // Without workers the end event is posted at once, so the chain still takes its next step.
  if (workers_ == nullptr) return ui_.Post(std::move(ended));
  workers_->StartPageWorker(
      MakePageWorkerSettings(state_, settings(), PickProxy(settings(), random_)), std::move(ended));
}

void CrawlDriver::StartDownloadWorker(ChainRoster::Ticket chain) {
  state_.RunningChains.Set(chain, ChainRoster::Doing::kDownloadWorker);
  auto ended = WhileAlive(&CrawlDriver::ContinueChain, chain);
  if (workers_ == nullptr) return ui_.Post(std::move(ended));
  // Settings are built and a proxy picked anew for each worker, so one chain may change proxies
  // along the way.
  workers_->StartDownloadWorker(
      MakeDownloadWorkerSettings(state_, settings(), PickProxy(settings(), random_)),
      std::move(ended));
}

void CrawlDriver::EndCycle() {
  // EndChain calls this for each chain that ends; only the call that finds none running goes on.
  if (state_.RunningChains.Running() != 0) return;
  for (CaseFoldedList* keys : {&state_.SiteKeysShort, &state_.SiteKeysMid, &state_.SiteKeysLong}) {
    if (keys->size() <= kSiteKeysOver) continue;
    for (int i = 0; i < kSiteKeysCut; ++i) keys->erase(kSiteKeysKept);
  }
  // Later cycles crawl overdrive entries, so only the first one's pages are stored under the
  // keyword.
  if (state_.CycleCounter == 0) SaveKeywordPages();
  ++state_.CycleCounter;
  // The counter has already been raised, so overdrive_cycles is the number of extra cycles: with
  // 2, the tests 2 >= 1 and 2 >= 2 pass and 2 >= 3 fails, three cycles in all.
  if (settings().overdrive && !state_.OverdriveList.empty() &&
      settings().overdrive_cycles >= state_.CycleCounter) {
    TellEitherStory(12, 19);
    // Moved before StartCycle, which empties OverdriveList.
    state_.StartList.assign(state_.OverdriveList.ToVector());
    state_.OverdriveList.clear();
    state_.KeywordPages.clear();
    state_.KeywordWords.clear();
    state_.ExternalListMode = true;
    StartCycle();
    return;
  }
  EndRun();
}

// Leaves out the site keys and ResultPages, which FreeWorkLists empties as well.
void CrawlDriver::EmptyAllLists() {
  for (CaseFoldedList* list :
       {&state_.StartList, &state_.CrawlList, &state_.CandidateList, &state_.FoundFiles,
        &state_.OverdriveList, &state_.KeywordPages, &state_.KeywordWords,
        &state_.DownloadSubfolders, &state_.ExtensionList, &state_.NameFilters,
        &state_.DictionaryFiles, &state_.RelatedDictionaries}) {
    list->clear();
  }
}

void CrawlDriver::EndRun() {
  EmptyAllLists();
  if (end_pause_ms_ > 0) ui_.Pause(end_pause_ms_);
  state_.CrawlActive = false;
  window_.commands().LeaveCrawling();
  // The count is read back from the panel's text. 1000 files or more tell story 15, 251 to 999
  // story 16, 51 to 250 story 17, fewer story 18; the credits come on top of story 15.
  const long long files = PanelNumber(window_.Panels()[kPanelFilesThisRun]);
  if (files >= 1000) {
    narration_.TellStory(15);
  } else if (files >= 251) {
    narration_.TellStory(16);
  } else if (files >= 51) {
    narration_.TellStory(17);
  } else {
    narration_.TellStory(18);
  }
  if (files > kCreditsOver) narration_.PlayCredits();
  if (window_.values().power_off_after) window_.PowerOffAfterRun();
}

// Resume workers count too, so Stop also acts when they run without a crawl.
bool CrawlDriver::RunGoing() const {
  return state_.CrawlActive || state_.RunningChains.Running() > 0 ||
         neighbours_->RunningResumeWorkers() > 0;
}

// Stops the run from outside the chains. The flag is raised before the first pause, so workers can
// see it while the lists are still filled; the roster is reset last, when the lists are empty.
void CrawlDriver::Stop() {
  if (!RunGoing()) return;
  state_.StopFlag->store(true);
  window_.browser().StopLoading();
  ui_.Pause(kStopPauseMs);
  // Must come before the counter is zeroed and KeywordPages is emptied, as it depends on both.
  if (state_.CycleCounter == 0) SaveKeywordPages();
  state_.CycleCounter = 0;
  for (CaseFoldedList* list :
       {&state_.CrawlList, &state_.CandidateList, &state_.OverdriveList, &state_.SiteKeysShort,
        &state_.DictionaryFiles, &state_.StartList, &state_.RelatedDictionaries,
        &state_.KeywordPages, &state_.KeywordWords}) {
    list->clear();
  }
  ui_.Pause(kStopPauseMs);
  window_.commands().SetEnabled(Command::kResume, true);
  state_.ExternalListMode = false;
  state_.CrawlActive = false;
  window_.commands().SetEnabled(Command::kIrvine, true);
  window_.SetProgress(0);
  // The chains' workers still end later; their end events belong to no chain any more.
  state_.RunningChains.Reset();
  state_.NextPageLoading = false;
  window_.commands().LeaveCrawling();
  narration_.TellStory(14);
}

// Stores pages and words together. With no pages it writes nothing, so files from an earlier run
// are kept.
void CrawlDriver::SaveKeywordPages() {
  if (state_.FolderKeyword.empty() || state_.LanguageTag.empty() || state_.KeywordPages.empty()) {
    return;
  }
  const ProgramFolders& folders = window_.folders();
  SaveLines(MaindataFile(folders, state_.FolderKeyword, state_.LanguageTag),
            state_.KeywordPages.ToVector());
  SaveLines(DictionaryFile(folders, state_.FolderKeyword), state_.KeywordWords.ToVector());
}

// The qualifier is needed: inside the class, the member's name hides the free function.
void CrawlDriver::AskUserName() { zarn::AskUserName(settings().user_name, dialogs_); }

void CrawlDriver::TellStories(std::initializer_list<int> slots) {
  for (int slot : slots) narration_.TellStory(slot);
}

void CrawlDriver::TellEitherStory(int first, int second) {
  narration_.TellStory(random_.Below(2) == 0 ? first : second);
}

void CrawlDriver::ClearRunState() {
  state_.StopFlag->store(false);
  state_.ExternalListMode = false;
  state_.CrawlActive = false;
}

void CrawlDriver::CreateWorkLists() { EmptyAllLists(); }

// Only raises the two flags; it neither waits for workers nor touches the lists.
void CrawlDriver::RequestStopAndEnd() {
  state_.StopFlag->store(true);
  state_.EndFlag->store(true);
}

void CrawlDriver::FreeWorkLists() {
  EmptyAllLists();
  for (CaseFoldedList* list :
       {&state_.SiteKeysShort, &state_.SiteKeysMid, &state_.SiteKeysLong, &state_.ResultPages}) {
    list->clear();
  }
}

// Passes on only whether the document was the top-level one; the address is not used.
void CrawlDriver::BrowserDocumentComplete(const std::string&, bool top_level) {
  sources_.DocumentComplete(top_level);
}

void CrawlDriver::BrowserLoadFailed(const std::string& url) { sources_.PageLoadFailed(url); }

}  // namespace zarn
