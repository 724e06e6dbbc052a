/*
 * Runs the feed command: it registers the page shown when that is a feed, and otherwise fetches
 * the registered feeds and fills the Top list. Fetching and parsing happen on a background task,
 * while the list, the status bar, the command state and the feed list are touched on the UI thread
 * through CallUnlessStopped. A listing goes from BeginList through one batch of rows for each
 * readable feed to EndList, with unreadable feeds gathered on the way for the closing notice.
 */
#include "browser/sources/feed_listing.h"

#include "browser/core/command_ids.h"
#include "browser/pages/page_window.h"
#include "browser/sources/feed_reader.h"
#include "common/codeset.h"
#include "common/cp932_text.h"
#include "common/sj.h"
#include "common/text_helpers.h"
#include "platform/call_unless_stopped.h"
#include "platform/thread_priority.h"

namespace vorlane {
namespace {

// The status-bar panel that tells of a registered feed and of feeds that could not be read.
constexpr int kNoticePanel = 4;

}  // namespace

// One feed is named alone; for more, the count and the first address are given, so three failures
// read as "(3件): ", the first address and " ほか".
std::string UnreadFeedsNotice(const std::vector<std::string>& unread) {
  if (unread.empty()) return {};
  if (unread.size() == 1) return common::Sj("RSSを読めませんでした: ") + unread.front();
  return common::Sj("RSSを読めませんでした (") + std::to_string(unread.size()) +
         common::Sj("件): ") + unread.front() + common::Sj(" ほか");
}

platform::HttpRequest FeedRequest(const std::string& url, const common::ProxyAddress& proxy,
                                  const std::atomic<bool>* stop) {
  platform::HttpRequest request;
  request.url = url;
  request.extra_headers = {{"Accept", "text/html, */*"}};
  request.user_agent = "Mozilla/3.0 (compatible; Indy Library)";
  request.proxy_host = proxy.host;
  request.proxy_port = proxy.port;
  request.read_timeout = kFeedTimeout;
  request.connect_timeout = kFeedTimeout;
  request.stop = stop;
  // A feed behind a redirect that sets a cookie needs it on the next request.
  request.keep_cookies = true;
  return request;
}

FeedListing::FeedListing(Parts parts) : p_(parts) {}

bool FeedListing::Register(const std::string& url) {
  for (const std::string& feed : p_.feeds) {
    if (common::SameTextNoCase(feed, url)) return false;
  }
  p_.status.SetPanelText(kNoticePanel, common::Sj("RssサイトURL登録"));
  p_.feeds.push_back(url);
  return true;
}

void FeedListing::RegisterOrListFeeds() {
  // The page shown is looked at as its server sends it, so that a feed the engine would offer
  // as a download, or show as a tree, is recognised all the same.
  std::string shown;
  // With no page, or one still loading, `shown` stays empty and the task goes straight to the
  // listing.
  if (PageWindow* page = p_.pages.Active(); page && !page->View().Busy()) {
    shown = page->View().LocationUrl();
  }
  // An unusable proxy setting is ignored.
  const common::ProxyAddress proxy =
      common::SplitProxy(common::SystemProxy("http", p_.system.ProxyText()))
          .value_or(common::ProxyAddress{});
  p_.commands.SetEnabled(cmd::kRssList, false);
  p_.tasks.RemoveEnded();
  // `shown` and `proxy` are captured by value because this method's locals are gone while the task
  // runs. The page and the proxy setting were read above, still on the UI thread.
  p_.tasks.Start("GetRss", [this, shown, proxy](const platform::StopToken& stop) {
    platform::LowerCurrentThreadPriority();
    if (!shown.empty()) {
      const std::unique_ptr<platform::HttpClient> client = p_.http.Create();
      const platform::HttpResult page = client->Get(FeedRequest(shown, proxy, stop.Flag()));
      if (page.ok() && LooksLikeFeed(page.response.body)) {
        // Ends the command without a listing, even when Register finds the address already there.
        platform::CallUnlessStopped(p_.ui, stop, [&] {
          Register(shown);
          p_.commands.SetEnabled(cmd::kRssList, true);
        });
        return;
      }
    }
    std::vector<std::string> feeds;
    if (!platform::CallUnlessStopped(p_.ui, stop, [&] {
          p_.host.ApplyLayout(FeedLayout());
          p_.fill.BeginList();
          // The worker lists from a copy taken on the UI thread, since Register may add to
          // `p_.feeds` while the fetches are under way.
          feeds = p_.feeds;
        })) {
      return;
    }
    const std::vector<std::string> unread = ListFeeds(feeds, proxy, stop);
    platform::CallUnlessStopped(p_.ui, stop, [&] {
      p_.commands.SetEnabled(cmd::kRssList, true);
      p_.fill.EndList();
      if (!unread.empty()) p_.status.SetPanelText(kNoticePanel, UnreadFeedsNotice(unread));
    });
  });
}

std::vector<std::string> FeedListing::ListFeeds(const std::vector<std::string>& feeds,
                                                const common::ProxyAddress& proxy,
                                                const platform::StopToken& stop) {
  std::vector<std::string> unread;
  const std::unique_ptr<platform::HttpClient> client = p_.http.Create();
  for (const std::string& feed : feeds) {
    if (stop.StopRequested()) break;
    const platform::HttpResult fetched = client->Get(FeedRequest(feed, proxy, stop.Flag()));
    // Asked again after the fetch, because a stop can cut it short, and that feed must not be
    // counted as unreadable.
    if (stop.StopRequested()) break;
    std::vector<TopRow> rows;
    if (fetched.ok()) {
      const platform::HttpResponse& response = fetched.response;
      // Relative links are resolved against the address that finally answered, after any redirect,
      // or the registered one when the response names none.
      const platform::ParsedFeed parsed =
          p_.xml.ParseFeed(response.body, common::ContentTypeCharset(response.content_type),
                           response.effective_url.empty() ? feed : response.effective_url);
      if (parsed.document) rows = FeedRows(*parsed.document);
      // Broken markup recovered into nothing is a feed that could not be read.
      if (!parsed.well_formed && HoldsNothing(rows)) rows.clear();
    }
    // Three failures meet here: the fetch failed, the document is missing or no feed, or broken
    // markup left nothing to show. A well-formed feed without items still has its heading row and
    // is listed.
    if (rows.empty()) {
      unread.push_back(feed);
      continue;
    }
    // A feed's rows go over in one call, which keeps its heading and items together.
    platform::CallUnlessStopped(p_.ui, stop, [&] {
      for (const TopRow& row : rows) p_.fill.AddRow(row);
    });
  }
  return unread;
}

}  // namespace vorlane
