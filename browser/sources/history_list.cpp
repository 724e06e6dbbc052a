/*
 * Records page visits and shows them as a list, newest first. A listing has two halves:
 * ListHistory begins the list on the UI thread and has a worker read the store, then ListEntries,
 * posted back to the UI thread, filters, sorts and adds the rows. UI events may run before each
 * entry is handled, so other code can run in the middle of a listing. The liveness watch and the
 * keep-going flag tell whether to go on, and the listing number drops results that arrive late.
 */
#include "browser/sources/history_list.h"

#include <algorithm>

#include "browser/pages/page_window.h"
#include "common/cp932_text.h"
#include "common/date_time.h"
#include "common/sj.h"

namespace vorlane {
namespace {

// The status-bar panel of the list sources' notices.
constexpr int kNoticePanel = 4;

struct DatedEntry {
  std::string url;
  std::string title;
  std::string date;
};

}  // namespace

std::string HistoryDateText(std::int64_t unix_seconds) {
  if (unix_seconds < 0) return common::FormatDateTime(common::DateTime{});
  // An odd second goes down to the even one before it: 1001 becomes 1000.
  return common::FormatDateTime(common::FromUnixTime(unix_seconds - unix_seconds % 2));
}

bool ListedInHistory(const std::string& url) {
  // Position 0 means the address begins with the scheme; a match further on, as inside a query,
  // does not count.
  return common::FindNoCase(url, "http://") == 0 || common::FindNoCase(url, "https://") == 0;
}

HistoryList::HistoryList(Parts parts) : p_(std::move(parts)) {}

void HistoryList::RecordVisit(const std::string& url, const std::string& title) {
  if (url.empty()) return;
  p_.store.RecordVisit(url, title, p_.unix_now());
  ReportReplacedDatabase();
}

void HistoryList::DocumentComplete(PageWindow& window, const std::string& url, bool top_level) {
  if (top_level) RecordVisit(url, window.View().LocationName());
}

void HistoryList::TitleChanged(PageWindow& window, const std::string& title) {
  RecordVisit(window.View().LocationUrl(), title);
}

void HistoryList::ReportReplacedDatabase() {
  if (p_.store.TakeReplacedNotice()) {
    p_.status.SetPanelText(kNoticePanel,
                           common::Sj("履歴ファイルが壊れていたので別名で残し、新しく始めました"));
  }
}

bool HistoryList::LetEventsRun() {
  // The watch is taken before events run because an event may destroy this object; Alive() is
  // tested first so that no member is read after that.
  const common::LivenessWatch alive = liveness_.Watch();
  p_.ui.ProcessEventsNowAndThen();
  return alive.Alive() && p_.flags.HistoryGoing;
}

void HistoryList::ListHistory() {
  p_.fill.BeginList();
  if (p_.host.PaneWidth() <= kHiddenPaneWidth || p_.host.TopColumnWidth(kTopUrl) == 0) {
    p_.host.ApplyLayout(FullLayout());
  }
  p_.flags.HistoryGoing = true;
  const int listing = ++listing_;
  p_.tasks.RemoveEnded();
  // The worker holds only what outlives the window's model: the store and the UI thread.
  platform::HistoryStore* store = &p_.store;
  platform::UiThread* ui = &p_.ui;
  const common::LivenessWatch alive = liveness_.Watch();
  p_.tasks.Start("History", [this, store, ui, alive, listing](const platform::StopToken& stop) {
    std::vector<platform::HistoryEntry> entries = store->Entries();
    if (stop.StopRequested()) return;
    ui->Post([this, alive, listing, entries = std::move(entries)]() mutable {
      // The post may run after this object is gone, so the watch is asked before any member is
      // used.
      if (alive.Alive()) ListEntries(std::move(entries), listing);
    });
  });
}

void HistoryList::ListEntries(std::vector<platform::HistoryEntry> entries, int listing) {
  // Done before the listing number is compared, so that the notice also appears for an outdated
  // listing.
  ReportReplacedDatabase();
  if (listing != listing_ || !p_.flags.HistoryGoing) return;
  std::vector<DatedEntry> records;
  records.reserve(entries.size());
  for (platform::HistoryEntry& entry : entries) {
    if (!ListedInHistory(entry.url)) continue;
    // False can mean that this object no longer exists, so the method leaves at once, without
    // touching a member or ending the list.
    if (!LetEventsRun()) return;
    records.push_back(
        {std::move(entry.url), std::move(entry.title), HistoryDateText(entry.last_visit)});
  }
  // Visits within the same two seconds have equal date texts, and their order among themselves is
  // unspecified.
  std::sort(records.begin(), records.end(),
            [](const DatedEntry& a, const DatedEntry& b) { return a.date > b.date; });
  for (DatedEntry& record : records) {
    if (!LetEventsRun()) return;
    p_.fill.AddRow({.Url = std::move(record.url),
                    .Date = std::move(record.date),
                    .FileName = std::move(record.title)});
  }
  p_.fill.EndList();
}

}  // namespace vorlane
