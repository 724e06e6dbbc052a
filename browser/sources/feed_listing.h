#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browser/core/command_table.h"
#include "browser/lists/navigation/list_navigation_host.h"
#include "browser/lists/top_list_fill.h"
#include "browser/pages/page_status_bar.h"
#include "browser/pages/page_windows.h"
#include "common/proxy_address.h"
#include "platform/background_task.h"
#include "platform/http_client.h"
#include "platform/system.h"
#include "platform/ui_thread.h"
#include "platform/xml.h"

namespace vorlane {

// How the feeds are fetched: the read time-out bounds a server that stalls.
inline constexpr std::chrono::milliseconds kFeedTimeout{30000};

// The request for a feed as the feeds are fetched (Accept "text/html, */*", the library's
// user agent, the proxy, the time-out).
platform::HttpRequest FeedRequest(const std::string& url, const common::ProxyAddress& proxy,
                                  const std::atomic<bool>* stop);

// The status-bar text that names the feeds a listing could not fetch or read; empty for none.
std::string UnreadFeedsNotice(const std::vector<std::string>& unread);

// A feed shown in the active page window (however its server serves it) is
// registered in the feed list; otherwise every registered feed is fetched, in list order, on a
// worker, and its heading and item rows reach the Top list on the UI thread in that order; the
// feeds that could not be fetched or read are named in the status bar at the end. The
// command is disabled while it runs. A new Top list during the listing does not stop it (the
// remaining feeds still add their rows); shutdown does. UI thread only; what it is given is
// borrowed and outlives it.
class FeedListing {
 public:
  struct Parts {
    TopListFill& fill;
    CommandTable& commands;
    ListNavigationHost& host;
    PageStatusBar& status;  // the bar's panels, repainted as they change
    PageWindows& pages;
    std::vector<std::string>& feeds;  // the feed list ("Rssurl.csv")
    platform::System& system;
    platform::HttpClientFactory& http;
    const platform::Xml& xml;
    platform::UiThread& ui;
    platform::BackgroundTasks& tasks;
  };
  explicit FeedListing(Parts parts);

  void RegisterOrListFeeds();
  // Appends `url` to the feed list unless it is there already (letter case ignored), with a
  // word in the status bar; false when it was there.
  bool Register(const std::string& url);

 private:
  // Runs on the worker: the listing of `feeds`. Returns the addresses of the feeds that could
  // not be fetched or read, in list order.
  std::vector<std::string> ListFeeds(const std::vector<std::string>& feeds,
                                     const common::ProxyAddress& proxy,
                                     const platform::StopToken& stop);

  Parts p_;
};

}  // namespace vorlane
