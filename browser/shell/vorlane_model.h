#pragma once

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "browser/core/command_table.h"
#include "browser/core/history_box_model.h"
#include "browser/core/status_bar_model.h"
#include "browser/harvest/link_harvest.h"
#include "browser/harvest/local_file_list.h"
#include "browser/harvest/page_probe.h"
#include "browser/lists/list_files.h"
#include "browser/lists/list_transfers.h"
#include "browser/lists/navigation/list_navigation.h"
#include "browser/lists/navigation/list_sort.h"
#include "browser/lists/navigation/slide_show.h"
#include "browser/lists/top_list_fill.h"
#include "browser/lists/url_lists.h"
#include "browser/pages/document_complete.h"
#include "browser/pages/highlighter.h"
#include "browser/pages/marking_commands.h"
#include "browser/pages/mid_list_recorder.h"
#include "browser/pages/page_commands.h"
#include "browser/pages/page_events.h"
#include "browser/pages/page_frame.h"
#include "browser/pages/page_status_bar.h"
#include "browser/pages/page_windows.h"
#include "browser/pages/series_pages.h"
#include "browser/prefetch/prefetcher.h"
#include "browser/shell/bar_layout.h"
#include "browser/shell/dropped_files.h"
#include "browser/shell/key_routing.h"
#include "browser/shell/main_window_view.h"
#include "browser/shell/session_keeper.h"
#include "browser/shell/settings.h"
#include "browser/shell/settings_form.h"
#include "browser/shell/settings_store.h"
#include "browser/shell/start_search.h"
#include "browser/shell/web_engine_controls.h"
#include "browser/sites/site_setting.h"
#include "browser/sources/favourites_list.h"
#include "browser/sources/feed_listing.h"
#include "browser/sources/history_list.h"
#include "browser/sources/keyword_search.h"
#include "browser/sources/site_selector.h"
#include "platform/background_task.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/failure_log.h"
#include "platform/history_store.h"
#include "platform/http_client.h"
#include "platform/regex.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/timer.h"
#include "platform/ui_thread.h"
#include "platform/xml.h"

namespace vorlane {

// What the model borrows from the program; all must outlive it.
struct VorlaneServices {
  std::filesystem::path home;
  std::filesystem::path working_dir;  // where the files named without a folder live
  platform::System& system;
  platform::Dialogs& dialogs;
  platform::Shell& shell;
  platform::UiThread& ui;
  platform::Clock& clock;
  WebEngineControls& engine;
  EscapedErrorHandler& errors;
  PageFrameFactory& page_frames;       // the page windows' frames in the window's page area
  const platform::Xml& xml;            // the site files
  const platform::Regex& regex;        // the site rules
  platform::Clipboard& clipboard;      // GoWord
  platform::HistoryStore& history;     // the browsing history
  platform::HttpClientFactory& http;   // the clients of the probe and the feeds
  FavouritePrompt& favourite_prompt;   // the add-favourite dialog
  std::vector<std::string> arguments;  // command-line arguments, CP932
  // Where the failures of background work are written; null: standard error only.
  std::shared_ptr<platform::FailureLog> failure_log = nullptr;
  // The wall clock of the history, Unix seconds.
  std::function<std::int64_t()> unix_now = [] {
    return static_cast<std::int64_t>(std::time(nullptr));
  };
};

// How long shutdown waits, all workers together, for the background work to end.
inline constexpr std::chrono::milliseconds kShutdownStopWait{3000};

// vorlane's main window as a model: the command table, the three lists and their fill, the
// settings and their store, the page windows, the history boxes, the site selector, the status
// bar, list walking and the slide show, the registries of background work, and the life cycle
// (`FormCreate`, `FormShow`, `FormClose`, `FormDestroy`). The Qt window attaches itself as the
// view, shows the model and forwards its events here; subsystems attach to the typed parts
// (the page events, the task registries, the command table). UI thread only.
class VorlaneModel {
 public:
  explicit VorlaneModel(VorlaneServices services);
  ~VorlaneModel();
  VorlaneModel(const VorlaneModel&) = delete;
  VorlaneModel& operator=(const VorlaneModel&) = delete;

  // The window that shows the model; attached before FormCreate and detached before it goes.
  void AttachView(MainWindowView& view) { view_.Attach(&view); }
  void DetachView() { view_.Attach(nullptr); }

  // Creation: floating-point exceptions masked, the error handler installed, the window
  // prepared, the keep-going flags cleared, the favourites folder made when missing, the
  // settings read (`ReadSettings`). Once.
  void FormCreate();
  // The first show: with the session restore on, the lists of the last run come back; then the
  // page of the last run, or the home page, when the system is online, else "about:blank" (an
  // empty home page setting becomes "about:blank" first); then the first command-line
  // argument (a list file among them opens as the Top list, as a dropped one does, replacing
  // the restored one). From then on the session is kept on disk.
  void FormShow();
  // Closing: the keep-going flags cleared, so that a running list build stops.
  void FormClose();
  // Destruction, once: the UI thread's shutdown begun (a worker's synchronised call returns
  // unrun from now on), the harvest, list and prefetch workers stopped (one bounded wait for
  // all), the settings written (`WriteSettings`; files that could not be written are reported
  // once), the prefetch queue closed, the page windows closed. Returns the names of the workers
  // that did not end in time (they were let go).
  std::vector<std::string> FormDestroy();
  bool Destroyed() const { return destroyed_; }

  // Writes every settings file it can from the model's values (at the end, after a quick save
  // of the Top list and after a keyword search); returns the files it could not write.
  std::vector<std::filesystem::path> WriteSettings();

  CommandTable& Commands() { return commands_; }
  UrlLists& Lists() { return lists_; }
  TopListFill& TopFill() { return fill_; }
  PageWindows& Pages() { return pages_; }
  PageEvents& Events() { return page_events_; }
  PageStatusBar& PageStatus() { return page_status_; }
  StatusBarModel& StatusBar() { return status_model_; }
  ListNavigation& Navigation() { return navigation_; }
  ListSorter& Sorter() { return sorter_; }
  SlideShow& Slides() { return slide_show_; }
  // `HighlightSelection` for document-complete processing and the marker.
  SearchWordMarking& Marking() { return highlighter_; }
  MarkingCommands& Marks() { return marking_; }
  PageCommands& PageCmds() { return page_commands_; }
  LinkHarvest& Harvest() { return harvest_; }
  ListFiles& Files() { return list_files_; }
  ListTransfers& Transfers() { return transfers_; }
  DroppedFiles& Drops() { return drops_; }
  KeyRouting& Keys() { return keys_; }
  FavouritesList& Favourites() { return favourites_; }
  HistoryList& History() { return history_; }
  LocalFileList& LocalFiles() { return local_files_; }
  PageProbe& Probe() { return probe_; }
  FeedListing& Feeds() { return feeds_; }
  // The feed list ("Rssurl.csv"), as the settings hold it.
  std::vector<std::string>& FeedUrls() { return settings_.sources.rss_urls; }

  HistoryBoxModel& UrlBox() { return url_box_; }             // ComboBox1
  HistoryBoxModel& KeywordBox() { return keyword_box_; }     // ComboBox3
  HistoryBoxModel& ListFileBox() { return list_file_box_; }  // ComboBox4
  HistoryBoxModel& LinkWordBox() { return link_word_box_; }  // ComboBox5
  SiteSelector& Sites() { return sites_; }                   // ComboBox2

  // The search box: the site selector's files, the keyword search, `GoWord`.
  KeywordSearch& Search() { return search_; }
  const SiteSetting& Site() const { return site_; }  // `siteSetting`
  SeriesPages& Series() { return series_; }
  MidListRecorder& MidRecorder() { return mid_recorder_; }
  // The user chose the site at `index` of the selector.
  void ChooseSite(int index) { search_.ChooseSite(index); }
  // The keyword search (the search button, Enter in the keyword box, an
  // entry chosen from its list); the settings are saved before the query opens.
  void SearchKeyword();
  // `GoWord` (`Action42`, the mouse over the search button): searches the selected text.
  void GoWord();
  // The command line's `--site` and `--search`: selects the site (false when the selector has
  // no such site), and runs the search for `words` once the first page has completed after
  // the show. Before FormShow.
  bool SelectSite(std::string_view name) { return search_.SelectSite(name); }
  void SearchAtStart(std::string words);

  // The background work, by what stops it: the link harvester's; the page probe's and the
  // local-file walk's (a new Top list stops them too); the prefetch threads'.
  platform::BackgroundTasks& HarvestTasks() { return harvest_tasks_; }
  platform::BackgroundTasks& ListWork() { return list_work_; }
  platform::BackgroundTasks& PrefetchTasks() { return prefetch_tasks_; }
  // The feed listing's, the history read's and the bookmark import's, which a new Top list
  // does not stop.
  platform::BackgroundTasks& SourceTasks() { return feed_tasks_; }
  const Prefetcher& Prefetch() const { return prefetcher_; }
  // The page store and HTTP clients the prefetch threads use, given before FormCreate; without
  // them no prefetch thread starts.
  // The Top list's prefetch window skips the pages the store holds already.
  void AttachPrefetch(PrefetchServices services);

  // The settings as the model holds them: read by `ReadSettings`, changed by the widgets through
  // the setters below; the history boxes, the site selector, the mode buttons, the filters and the
  // widget geometry are kept where they live and joined in when the settings are written.
  const Settings& CurrentSettings() const { return settings_; }
  // The panes and frame as last read (the window's own geometry is what gets written).
  const WindowLayout& StoredLayout() const { return settings_.window; }
  void SetSldshow(int seconds);  // SpinEdit1
  void SetListfont(int points);
  void SetHarfonly(bool on);   // CheckBox2 "href"
  void SetIgOn(bool on);       // CheckBox3
  void SetIg_or_nes(bool on);  // CheckBox4
  void SetZarnpass(std::string path) { settings_.shell.crawler_path = std::move(path); }
  // The settings dialog's values, confirmed: the list filters and the feed list apply at once,
  // the prefetch values at the next start; the list font is the window's to apply.
  void ApplySettingsForm(const SettingsFormResult& result);
  // "Vn_sh.csv", the search-engine link list the settings dialog edits.
  std::filesystem::path MoonlistFile() const { return services_.working_dir / "Vn_sh.csv"; }

  const BarLayout& Bars() const { return bars_; }
  void SetBars(const BarLayout& layout);

  const std::filesystem::path& Home() const { return services_.home; }
  // Where the parts built on the model write the failures the user is not shown; null:
  // standard error only. Set at construction and never changed, so any thread may write to it.
  platform::FailureLog* FailureLog() const { return services_.failure_log.get(); }
  // The message boxes and choosers the window's own commands ask with.
  platform::Dialogs& Dialogs() { return services_.dialogs; }
  platform::Shell& Shell() { return services_.shell; }
  const platform::Xml& Xml() const { return services_.xml; }
  // `FormClose` of the site-settings editor: the selector offers `names`, the first selected.
  void OfferSites(std::vector<std::string> names);

 private:
  // The attached window; using it without one is a programming error.
  class ViewSlot : public MainWindowView {
   public:
    void Attach(MainWindowView* view) { view_ = view; }
    void PrepareWindow() override { View().PrepareWindow(); }
    void ShowSettings() override { View().ShowSettings(); }
    void ShowBars() override { View().ShowBars(); }
    WindowLayout CurrentLayout() const override { return View().CurrentLayout(); }
    std::vector<Band> CurrentBands() const override { return View().CurrentBands(); }
    void CloseWindow() override { View().CloseWindow(); }
    void SetWindowEnabled(bool enabled) override { View().SetWindowEnabled(enabled); }
    bool ListHasFocus() const override { return View().ListHasFocus(); }
    bool MidListHasFocus() const override { return View().MidListHasFocus(); }
    void ScrollIntoView(ListId list, std::size_t row) override { View().ScrollIntoView(list, row); }
    bool CtrlHeld() const override { return View().CtrlHeld(); }
    int PaneWidth() const override { return View().PaneWidth(); }
    int TopColumnWidth(int column) const override { return View().TopColumnWidth(column); }
    void ApplyLayout(const ListLayout& layout) override { View().ApplyLayout(layout); }
    void SetPaneWidth(int width) override { View().SetPaneWidth(width); }
    std::string Today() const override { return View().Today(); }

   private:
    MainWindowView& View() const;
    MainWindowView* view_ = nullptr;
  };

  void ReadSettings();
  // The lists of the last run and their commands; the page that was shown ("" when none).
  std::string RestoreSession();
  std::string OpenPage();
  void AttachCommands();
  void AttachListSources();

  VorlaneServices services_;
  // The reports written on a stream (a session not written, settings not saved), as lines of
  // the failure log.
  platform::FailureLogStream failure_lines_{services_.failure_log.get(), "vorlane"};
  CommandTable commands_;
  UrlLists lists_;
  StatusBarModel status_model_;
  PageStatusBar page_status_{status_model_};
  HistoryBoxModel url_box_;
  HistoryBoxModel keyword_box_;
  HistoryBoxModel list_file_box_;
  HistoryBoxModel link_word_box_;
  SiteSelector sites_;
  Settings settings_;
  BarLayout bars_;
  SettingsStore store_;
  platform::BackgroundTasks harvest_tasks_{services_.failure_log};
  platform::BackgroundTasks list_work_{services_.failure_log};
  platform::BackgroundTasks prefetch_tasks_{services_.failure_log};
  // A feed listing, a history read and a bookmark import, which a new Top list does not stop.
  platform::BackgroundTasks feed_tasks_{services_.failure_log};
  Prefetcher prefetcher_;
  TopListFill fill_;
  PageEvents page_events_;
  ViewSlot view_;
  PageWindows pages_;
  ListNavigation navigation_;
  ListSorter sorter_;
  SlideShow slide_show_;
  Highlighter highlighter_;
  PageCommands page_commands_;
  MarkingCommands marking_;
  LinkHarvest harvest_;
  ListFiles list_files_;
  ListTransfers transfers_;
  DroppedFiles drops_;
  KeyRouting keys_;
  SiteSetting site_;
  SeriesPages series_;
  DocumentCompleteHandler document_complete_;
  MidListRecorder mid_recorder_;
  KeywordSearch search_;
  std::unique_ptr<StartSearch> start_search_;
  FavouritesList favourites_;
  HistoryList history_;
  LocalFileList local_files_;
  PageProbe probe_;
  FeedListing feeds_;
  SessionKeeper session_;
  bool created_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace vorlane
