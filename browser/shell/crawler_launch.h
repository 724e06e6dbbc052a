#pragma once

#include <string>

#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/shell/vorlane_model.h"
#include "common/liveness.h"
#include "platform/dialogs.h"
#include "platform/handoff.h"
#include "platform/shell.h"
#include "platform/ui_thread.h"

namespace vorlane {

// What the crawler launch borrows; all must outlive it.
struct CrawlerLaunchServices {
  VorlaneModel& model;
  platform::Dialogs& dialogs;
  platform::UiThread& ui;
  platform::Shell& shell;
  platform::HandoffClient& handoff;
};

// The hand-off of a list to the crawler: the commands "zarn召喚" of the Top list (also F8)
// and "zarn召還" of the Mid and Btm lists, attached to the command table when made. The crawler
// program is the stored path `crawler_path`, asked for once; it is started when no crawler serves
// the hand-off yet, then given the list's addresses and the keyword box's words. UI thread
// only.
class CrawlerLaunch {
 public:
  explicit CrawlerLaunch(CrawlerLaunchServices services);
  CrawlerLaunch(const CrawlerLaunch&) = delete;
  CrawlerLaunch& operator=(const CrawlerLaunch&) = delete;

  // The file name the crawler program has, which the locate dialog offers.
  static constexpr const char* kProgramFileName = "zarn";
  // How often, 10 ms apart, a started crawler is looked for (about a minute in all).
  static constexpr int kStartPolls = 5501;

  // Hands `source` to the crawler. Lets pending UI events run while the crawler starts and
  // after each row; a list changed meanwhile is read as it is then.
  void SendToCrawler(ListId source);

 private:
  // crawler_path, asked for when it names no file; nullopt when the dialog was cancelled.
  std::optional<std::string> LocateCrawler();
  // The addresses of `source` that contain "http", each followed by a comma; nullopt when the
  // window went while events ran.
  std::optional<std::string> AddressText(ListId source, const common::LivenessWatch& watch);
  bool StillHere(const common::LivenessWatch& watch) const;

  CrawlerLaunchServices services_;
  common::Liveness liveness_;
};

}  // namespace vorlane
