/*
 * Owns the browser's state (settings, lists, edit boxes) and the parts that work on it, and ties
 * the commands to those parts. The life cycle runs through FormCreate, which reads the settings
 * and starts the prefetch threads, FormShow, which opens the first page, and FormDestroy, which
 * stops the work and saves. A view must be attached before FormCreate and stay until FormDestroy
 * has returned, since both use it. settings_ holds the values last read or changed; what lives in
 * the boxes, the lists or the window is gathered only when WriteSettings runs.
 */
#include "browser/shell/vorlane_model.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>

#include "browser/core/command_ids.h"
#include "browser/core/vorlane_commands.h"
#include "browser/pages/page_window.h"
#include "browser/prefetch/store_served_content.h"
#include "browser/shell/floating_point.h"
#include "browser/shell/shell_commands.h"
#include "browser/shell/unsaved_settings.h"
#include "browser/sources/favorites_folder.h"
#include "browser/sources/go_word.h"
#include "common/program_home.h"

namespace vorlane {

MainWindowView& VorlaneModel::ViewSlot::View() const {
  // Using the view too early or too late is a mistake in the order of calls, so it ends in a
  // logic_error and not in a null access.
  if (!view_) throw std::logic_error("the main window is not attached to its model");
  return *view_;
}

// The parts are handed to one another here. Members are initialised in the order of their
// declaration in the class, not of this list, so a new part must be declared after those it uses.
VorlaneModel::VorlaneModel(VorlaneServices services)
    : services_(std::move(services)),
      commands_(VorlaneCommands()),
      settings_(DefaultSettings(services_.home)),
      bars_(DefaultBarLayout()),
      store_(services_.home, services_.working_dir, commands_, services_.dialogs),
      prefetcher_(prefetch_tasks_, services_.system),
      fill_({lists_.top, lists_.prefetch_queue, lists_.visited_urls, lists_.flags, commands_,
             services_.ui, list_work_}),
      pages_({commands_, page_status_, url_box_, view_, page_events_, services_.page_frames,
              services_.clock, services_.ui, services_.dialogs, services_.shell, fill_,
              services_.failure_log.get()}),
      navigation_({lists_.top, lists_.mid, lists_.btm, fill_, commands_, pages_, url_box_, view_,
                   services_.ui}),
      slide_show_(commands_, services_.clock, services_.ui),
      page_commands_({commands_, pages_, page_events_, url_box_, services_.shell, settings_.pages,
                      settings_.shell.home_page}),
      marking_({commands_, pages_, page_events_, keyword_box_, highlighter_, page_commands_}),
      harvest_({commands_, lists_.btm, pages_, settings_.harvest, link_word_box_, lists_.filter,
                view_, view_, services_.ui, harvest_tasks_, services_.failure_log.get()}),
      list_files_({.lists = lists_,
                   .fill = fill_,
                   .list_file_box = list_file_box_,
                   .dialogs = services_.dialogs,
                   .ui = services_.ui,
                   .status = page_status_,
                   .working_dir = services_.working_dir,
                   .write_settings = [this] { WriteSettings(); }}),
      transfers_({lists_, fill_, commands_, services_.dialogs, services_.ui, view_,
                  FavoritesFolder(services_.home), services_.working_dir}),
      drops_(fill_, list_files_, services_.failure_log.get()),
      keys_(commands_),
      series_({lists_.top, fill_, lists_.visited_urls, lists_.filter, site_, services_.regex,
               keyword_box_, view_, services_.failure_log.get()}),
      document_complete_(pages_, series_, lists_.top, commands_, keyword_box_),
      mid_recorder_({lists_.mid, lists_.filter, view_, view_, commands_, services_.ui}),
      search_({services_.home, services_.xml, sites_, site_, keyword_box_, lists_.visited_urls,
               fill_, series_, pages_.Scrolls()}),
      favourites_({fill_, lists_.flags, view_, services_.ui, services_.dialogs,
                   services_.favourite_prompt, FavoritesFolder(services_.home), services_.home,
                   services_.failure_log.get()}),
      history_({fill_, lists_.flags, view_, services_.ui, page_status_, services_.history,
                services_.unix_now, feed_tasks_}),
      local_files_({lists_.top, fill_, navigation_, pages_, url_box_, settings_.harvest,
                    services_.dialogs, services_.ui, list_work_, services_.home}),
      probe_({lists_.top, view_, services_.system, services_.http, services_.ui, list_work_}),
      feeds_({fill_, commands_, view_, page_status_, pages_, settings_.sources.rss_urls,
              services_.system, services_.http, services_.xml, services_.ui, feed_tasks_}),
      session_({lists_, services_.clock, [this] { return OpenPage(); },
                services_.home / "Vn_session.dat", failure_lines_}) {
  // Each subscription made here or in AttachListSources needs its counterpart in the destructor.
  page_events_.Subscribe(mid_recorder_);
  page_events_.Subscribe(document_complete_);
  page_events_.Subscribe(session_);
  document_complete_.AttachMarker(&highlighter_);
  lists_.top.Select(std::nullopt);
  slide_show_.SetIntervalSeconds(settings_.lists.slide_show_seconds);
  AttachCommands();
  AttachListSources();
}

// Undoes the constructor's subscriptions, so that neither event source still refers to a part that
// is being destroyed. The start search goes first, because its callback uses this model and it was
// made on page_events_.
VorlaneModel::~VorlaneModel() {
  start_search_.reset();
  session_.Stop();
  page_events_.Unsubscribe(session_);
  page_events_.Unsubscribe(document_complete_);
  page_events_.Unsubscribe(mid_recorder_);
  page_events_.Unsubscribe(history_);
  navigation_.Unsubscribe(local_files_);
  navigation_.Unsubscribe(favourites_);
}

void VorlaneModel::AttachListSources() {
  navigation_.Subscribe(favourites_);
  navigation_.Subscribe(local_files_);
  // `RecordVisit`: every completed top-level page and every title goes into the history.
  page_events_.Subscribe(history_);
  commands_.SetHandler(cmd::kFavouritesList, [this] { favourites_.ListFavourites(); });
  commands_.SetHandler(cmd::kAddFavourite, [this] {
    // Without an active page there is no address to add, and the command does nothing.
    if (PageWindow* page = pages_.Active()) {
      favourites_.AddBookmark(page->View().LocationUrl(), page->View().LocationName());
    }
  });
  commands_.SetHandler(cmd::kHistoryList, [this] { history_.ListHistory(); });
  commands_.SetHandler(cmd::kLocalFilesList, [this] { local_files_.ListLocalFiles(); });
  commands_.SetHandler(cmd::kProbePages, [this] { probe_.ProbeTopList(); });
  commands_.SetHandler(cmd::kRssList, [this] { feeds_.RegisterOrListFeeds(); });
}

void VorlaneModel::AttachCommands() {
  AttachShellCommands(commands_, ShellCommandTargets{
                                     .dialogs = services_.dialogs,
                                     .engine = services_.engine,
                                     .history = services_.history,
                                     .navigator = pages_,
                                     .url_box = url_box_,
                                     .keyword_box = keyword_box_,
                                     .help_url = common::HelpPageUrl(services_.home),
                                 });
  commands_.SetHandler(cmd::kClose, [this] { view_.CloseWindow(); });
  commands_.SetHandler(cmd::kAddHeading, [this] { fill_.AddHeading(); });
  commands_.SetHandler(cmd::kRemoveHeading, [this] { fill_.RemoveHeading(); });
  commands_.SetHandler(cmd::kPageBack, [this] { pages_.Back(); });
  commands_.SetHandler(cmd::kPageForward, [this] { pages_.Forward(); });
  commands_.SetHandler(cmd::kRefresh, [this] { pages_.Refresh(); });
  commands_.SetHandler(cmd::kGo, [this] { pages_.Go(); });
  commands_.SetHandler(cmd::kOpenLocalPage, [this] { pages_.OpenLocalPage(); });
  commands_.SetHandler(cmd::kMaximizePage, [this] { pages_.ToggleMaximized(); });
  commands_.SetHandler(cmd::kHarvestLinks, [this] { harvest_.HarvestActivePage(); });
  list_files_.AttachCommands(commands_);
  transfers_.AttachCommands();
  navigation_.AttachCommands();
  commands_.SetHandler(cmd::kGoWord, [this] { GoWord(); });
  // The handler reads the command's checked state as it stands when it runs: checked starts the
  // show, unchecked stops it.
  commands_.SetHandler(cmd::kSlideShow,
                       [this] { slide_show_.SetRunning(commands_.Checked(cmd::kSlideShow)); });
}

void VorlaneModel::FormCreate() {
  // The flag is set before the work, so a second call does nothing even if the first ended in an
  // exception.
  if (created_) return;
  created_ = true;
  MaskFloatingPointExceptions();
  services_.errors.InstallErrorHandler();
  view_.PrepareWindow();
  lists_.flags.ClearAll();
  EnsureFavoritesFolder(services_.home);  // the bookmarks' folder of a new home
  // The names have to be loaded before ReadSettings, which selects the stored site by its index
  // among them.
  search_.LoadSiteNames(ReadLines(store_.SiteNamesPath()));
  ReadSettings();
  // Comes last because the threads are started with settings_.prefetch, which holds only the
  // defaults until ReadSettings has run.
  prefetcher_.StartThreads(
      settings_.prefetch,
      std::make_shared<PrefetchUiSteps>(services_.ui, lists_.prefetch_queue, page_status_));
}

// Replaces the default settings by the stored ones and hands each value to the part that uses it.
// The model's own parts are filled first and the view is called at the end, as ShowSettings and
// ShowBars read from the model what they show. If no bar layout is stored, bars_ keeps the default
// one.
void VorlaneModel::ReadSettings() {
  const Settings s = store_.ReadSettings();
  settings_ = s;
  // "Vn_set1.ini", Setup: the controls in the table's order.
  slide_show_.SetIntervalSeconds(s.lists.slide_show_seconds);
  sites_.SelectStored(s.sources.site_index);
  url_box_.AppendEntries(s.shell.url_entries);
  keyword_box_.AppendEntries(s.sources.keyword_entries);
  list_file_box_.AppendEntries(s.lists.list_file_entries);
  link_word_box_.SetEntries(s.harvest.link_words);
  pages_.SetModeButtons(s.pages.mode_buttons);
  // "Vn_set2.ini".
  lists_.filter.Replace(s.filters);
  fill_.SetPrefetchWindow(s.prefetch.rows_ahead);
  // "Vn_barset.dat".
  if (s.bars.bars) bars_ = *s.bars.bars;
  // The window shows the rest: the panes and frame, the bands, the list font, the check boxes.
  view_.ShowSettings();
  view_.ShowBars();
}

// Called at each show of the window but works only once, and only after FormCreate. It opens the
// last session's page or, failing that, the home page, then whatever the command line names.
void VorlaneModel::FormShow() {
  if (shown_ || !created_) return;
  shown_ = true;
  if (!FolderWritable(services_.home))
    ReportUnwritableHome(services_.home, services_.dialogs, failure_lines_);
  // A reference into settings_: an empty home page is replaced there too, and about:blank becomes
  // part of what WriteSettings hands to the store.
  std::string& homepage = settings_.shell.home_page;
  if (homepage.empty()) homepage = "about:blank";
  const std::string last_page = settings_.shell.restore_session ? RestoreSession() : std::string();
  const std::string& first = last_page.empty() ? homepage : last_page;
  // Offline, a blank page is opened in place of the chosen address; the stored home page is not
  // touched.
  pages_.UrlNav(services_.system.IsOnline() ? first : std::string("about:blank"));
  if (!services_.arguments.empty()) {
    // Only the first argument is looked at. A list file takes the same way as one dropped on the
    // window; anything else is opened as an address.
    const std::string& argument = services_.arguments.front();
    if (DroppedFiles::IsListFile(argument)) {
      drops_.WMDropFiles({DroppedItem{argument}});
    } else {
      pages_.UrlNav(argument);
    }
  }
  // Comes after RestoreSession, so the old session has been read before the new one starts. With
  // the setting off, what was kept is forgotten.
  if (settings_.shell.restore_session) {
    session_.Start();
  } else {
    session_.Forget();
  }
}

// Puts the lists of the last session back and returns the page to open. An empty result, for want
// of a session or of a page worth opening, makes FormShow take the home page; lists already
// restored stay.
std::string VorlaneModel::RestoreSession() {
  const std::optional<SessionSnapshot> session = session_.Load();
  if (!session) return {};
  // Writes the rows straight into the lists, past the parts that normally fill them, so the
  // command states and menus that depend on the rows are brought up to date by hand below.
  RestoreLists(*session, lists_);
  fill_.UpdateListCommands();
  fill_.UpdateTopListMenu();
  for (auto [list, model] :
       {std::pair{ListId::kTop, &lists_.top}, std::pair{ListId::kMid, &lists_.mid},
        std::pair{ListId::kBtm, &lists_.btm}}) {
    if (model->Selected()) view_.ScrollIntoView(list, *model->Selected());
  }
  mid_recorder_.RememberListed();
  // The commands that take their rows from the middle list are enabled only if it came back with
  // any; the bottom list is treated alike further down.
  const bool mid_rows = !lists_.mid.Empty();
  for (std::string_view name : {cmd::kSaveMidList, cmd::kMidAllToTop, cmd::kMidAllAddToTop,
                                cmd::kMidToCrawler, cmd::kTopFromMid}) {
    commands_.SetEnabled(name, mid_rows);
  }
  const bool btm_rows = !lists_.btm.Empty();
  for (std::string_view name : {cmd::kSaveBtmList, cmd::kBtmAllToTop, cmd::kBtmAllAddToTop,
                                cmd::kBtmToCrawler, cmd::kTopFromBtm}) {
    commands_.SetEnabled(name, btm_rows);
  }
  const std::string& page = session->open_page;
  // A blank or engine-internal page is not worth coming back to.
  if (page.empty() || page == "about:blank" || page.starts_with("data:")) return {};
  return page;
}

// Gives the address the session is to remember: the active page, else the first tab, else an empty
// string when no page is open.
std::string VorlaneModel::OpenPage() {
  PageWindow* window = pages_.Active();
  if (window == nullptr && pages_.TabCount() > 0) window = &pages_.Tab(0);
  return window ? window->View().LocationUrl() : std::string();
}

void VorlaneModel::SearchKeyword() {
  const std::optional<std::string> query = search_.PrepareSearch();
  if (!query) return;
  // Saves before the search page opens. The list of files that failed is dropped here; FormDestroy
  // is where such failures are reported.
  WriteSettings();
  pages_.UrlNav(*query);
}

void VorlaneModel::GoWord() {
  PageWindow* window = pages_.Active();
  if (window == nullptr && pages_.TabCount() > 0) window = &pages_.Tab(0);
  if (window == nullptr) return;
  // The qualified name is needed: inside the class, plain GoWord would mean this method and hide
  // the free function.
  const GoWordResult result =
      vorlane::GoWord(services_.clipboard, window->View().SelectedText(), keyword_box_,
                      settings_.sources.quote_url_head, settings_.sources.quote_url_tail);
  if (result.kind == GoWordResult::Kind::kStockQuote) pages_.UrlNav(result.address);
  // SearchKeyword takes its words from keyword_box_, the box that was passed to GoWord above. A
  // result of any other kind opens nothing.
  if (result.kind == GoWordResult::Kind::kSearch) SearchKeyword();
}

// Keeps the words until StartSearch calls back, and only then puts them into the keyword box and
// searches. A second call replaces the waiting search.
void VorlaneModel::SearchAtStart(std::string words) {
  start_search_ = std::make_unique<StartSearch>(page_events_, [this, words = std::move(words)] {
    keyword_box_.SetText(words);
    SearchKeyword();
  });
}

void VorlaneModel::FormClose() { lists_.flags.ClearAll(); }

// Ends the model's work once and returns the names of tasks still running at the deadline; empty
// if FormCreate never ran or this was done before. Background tasks stop first, then settings and
// session are saved, and the pages close last.
std::vector<std::string> VorlaneModel::FormDestroy() {
  if (!created_ || destroyed_) return {};
  destroyed_ = true;
  services_.ui.BeginShutdown();  // no worker waits for the UI thread from here on
  // The harvester, the probe and the local walk, and the prefetch threads (`GetCacheend`) are
  // all asked to stop first, so that they wind down together within the one deadline.
  const platform::Deadline deadline = std::chrono::steady_clock::now() + kShutdownStopWait;
  const auto registries = {&harvest_tasks_, &list_work_, &prefetch_tasks_, &feed_tasks_};
  for (platform::BackgroundTasks* tasks : registries) tasks->RequestStopAll();
  std::vector<std::string> left_running;
  for (platform::BackgroundTasks* tasks : registries) {
    // The deadline is a point in time, not a wait for each registry. If the whole wait were 5
    // seconds and the first registry used 3, the others would have 2 left between them.
    const std::vector<std::string> names = tasks->StopAll(deadline);
    left_running.insert(left_running.end(), names.begin(), names.end());
  }
  // A failed save is reported in a message box once the window has been on the screen (it
  // still exists at the end), else in the failure log.
  ReportUnsavedSettings(WriteSettings(), shown_ ? &services_.dialogs : nullptr, failure_lines_);
  // The session as the window leaves it, before its page windows close.
  session_.SaveIfChanged();
  // Stopped before CloseAll, because OpenPage reads the very page windows that are closed there.
  session_.Stop();
  lists_.prefetch_queue.Close();
  // The page windows go with the main window.
  pages_.CloseAll();
  return left_running;
}

// Gathers the settings into a copy and returns the paths that could not be written. settings_
// gives what has no live holder; the rest comes from the boxes, the pages, the filter, the sites
// and the view, so a view must be attached. settings_ itself is left as it was.
std::vector<std::filesystem::path> VorlaneModel::WriteSettings() {
  Settings s = settings_;
  s.sources.site_index = sites_.StoredIndex(settings_.sources.site_index);
  s.shell.url_entries = url_box_.Entries();
  s.sources.keyword_entries = keyword_box_.Entries();
  s.lists.list_file_entries = list_file_box_.Entries();
  s.harvest.link_words = link_word_box_.Entries();
  s.pages.mode_buttons = pages_.Modes().RadioButtons();
  s.window = view_.CurrentLayout();
  s.filters = lists_.filter.Rules();
  const std::vector<Band> bands = view_.CurrentBands();
  StoredBands stored;
  // The stored form has a fixed number of places. Bands beyond it are left out, and places without
  // a band keep their default values.
  std::copy_n(bands.begin(), std::min<std::size_t>(bands.size(), stored.size()), stored.begin());
  s.bars.bands = stored;
  s.bars.bars = bars_;
  s.sources.site_names = sites_.StoredNames();
  return store_.WriteSettings(s);
}

void VorlaneModel::AttachPrefetch(PrefetchServices services) {
  if (services.store) {
    // The lambda shares ownership of this object, so it lives as long as the stored test does. It
    // has to be made before `services` is moved away below.
    auto served = std::make_shared<StoreServedContent>(services.store);
    fill_.SetStoredTest([served](const std::string& url) { return served->HasPage(url); });
  }
  prefetcher_.Attach(std::move(services));
}

void VorlaneModel::SetSldshow(int seconds) {
  // Both are needed: the setting is what gets saved, the call is what changes the slide show now.
  settings_.lists.slide_show_seconds = seconds;
  slide_show_.SetIntervalSeconds(seconds);
}

void VorlaneModel::SetListfont(int points) { settings_.lists.list_font_size = points; }

void VorlaneModel::OfferSites(std::vector<std::string> names) {
  // Noted before the move, after which `names` can no longer be asked. An empty list is loaded
  // too, but then no site is chosen.
  const bool any = !names.empty();
  sites_.Load(std::move(names));
  if (any) ChooseSite(0);
}

// Takes over the accepted form at once; writing it to disk is left to the next WriteSettings.
void VorlaneModel::ApplySettingsForm(const SettingsFormResult& result) {
  lists_.filter.Replace(result.filters);
  settings_.sources.rss_urls = result.rss;
  settings_.prefetch = result.prefetch;
  fill_.SetPrefetchWindow(settings_.prefetch.rows_ahead);
  settings_.lists.list_font_size = result.list_font;
  settings_.shell.restore_session = result.session_restore;
  if (!result.session_restore) {
    // The session is stopped before it is forgotten, so that it isn't still running when its data
    // is dropped.
    session_.Stop();
    session_.Forget();
  } else if (shown_) {
    session_.Start();
  }
}
void VorlaneModel::SetHarfonly(bool on) { settings_.harvest.href_only = on; }
void VorlaneModel::SetIgOn(bool on) { settings_.harvest.link_word_on = on; }
void VorlaneModel::SetIg_or_nes(bool on) { settings_.harvest.link_word_excludes = on; }

void VorlaneModel::SetBars(const BarLayout& layout) {
  // Stored before the view is called, because ShowBars reads the layout back from the model.
  bars_ = layout;
  view_.ShowBars();
}

}  // namespace vorlane
