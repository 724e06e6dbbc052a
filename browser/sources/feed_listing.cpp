/*
 * Registers the feed on show, or fetches the registered feeds and turns them into Top-list rows.
 * The page's address and the proxy are read on the UI thread and copied into a worker task, which
 * does the fetching and parsing. Whatever touches the feed list, the commands, the status bar or
 * the Top list goes back to the UI thread through `CallUnlessStopped`.
 */
#include "browser/sources/feed_listing.h"

#include "browser/core/command_ids.h"
#include "browser/pages/page_window.h"
#include "browser/sources/feed_reader.h"
#include "common/cp932_text.h"
#include "common/sj.h"
#include "common/text_helpers.h"
#include "platform/call_unless_stopped.h"
#include "platform/thread_priority.h"

namespace vorlane {
namespace {

// The status-bar panel that tells of a registered feed.
constexpr int kNoticePanel = 4;

}  // namespace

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
  // Only the pointer is kept, so the flag must live as long as the request is in use.
  request.stop = stop;
  return request;
}

FeedListing::FeedListing(Parts parts) : p_(parts) {}

bool FeedListing::Register(const std::string& url) {
  for (const std::string& feed : p_.feeds) {
    // The whole address is compared without case, so two that differ only in the case of their
    // path count as one feed.
    if (common::SameTextNoCase(feed, url)) return false;
  }
  p_.status.SetText(kNoticePanel, common::Sj("RssサイトURL登録"));
  p_.feeds.push_back(url);
  return true;
}

void FeedListing::Action53Execute() {
  // The page shown is looked at as its server sends it, so that a feed the engine would offer
  // as a download, or show as a tree, is recognised all the same.
  std::string shown;
  // While the page is still loading `shown` stays empty, and the command goes straight to the
  // listing.
  if (PageWindow* page = p_.pages.Active(); page && !page->View().Busy()) {
    shown = page->View().LocationUrl();
  }
  // An unusable proxy setting is ignored.
  const common::ProxyAddress proxy =
      common::SplitProxy(common::SystemProxy("http", p_.system.ProxyText()))
          .value_or(common::ProxyAddress{});
  // Disabled before the task starts, so that a second press cannot start another listing. Both
  // ways through the task enable it again on the UI thread, unless the task is stopped.
  p_.commands.SetEnabled(cmd::kRssList, false);
  p_.tasks.RemoveEnded();
  // `shown` and `proxy` are captured by value, since this method returns while the task is still
  // running.
  p_.tasks.Start("GetRss", [this, shown, proxy](const platform::StopToken& stop) {
    platform::LowerCurrentThreadPriority();
    if (!shown.empty()) {
      const std::unique_ptr<platform::HttpClient> client = p_.http.Create();
      const platform::HttpResult page = client->Get(FeedRequest(shown, proxy, stop.Flag()));
      // A page that cannot be fetched or is no feed is no error: the task falls through to listing
      // the registered feeds.
      if (page.ok() && LooksLikeFeed(page.response.body)) {
        platform::CallUnlessStopped(p_.ui, stop, [&] {
          Register(shown);
          p_.commands.SetEnabled(cmd::kRssList, true);
        });
        return;
      }
    }
    std::vector<std::string> feeds;
    // The lambda borrows locals of the worker and fills `feeds`, so it must have finished before
    // the worker goes on. Copying the list lets `Register` append to the original on the UI thread
    // during the fetching.
    if (!platform::CallUnlessStopped(p_.ui, stop, [&] {
          p_.host.ApplyLayout(FeedLayout());
          p_.fill.AddList3start();
          feeds = p_.feeds;
        })) {
      return;
    }
    ListFeeds(feeds, proxy, stop);
    platform::CallUnlessStopped(p_.ui, stop, [&] {
      p_.commands.SetEnabled(cmd::kRssList, true);
      p_.fill.AddList3end();
    });
  });
}

void FeedListing::ListFeeds(const std::vector<std::string>& feeds,
                            const common::ProxyAddress& proxy, const platform::StopToken& stop) {
  const std::unique_ptr<platform::HttpClient> client = p_.http.Create();
  for (const std::string& feed : feeds) {
    if (stop.StopRequested()) return;
    const platform::HttpResult fetched = client->Get(FeedRequest(feed, proxy, stop.Flag()));
    // A feed that cannot be fetched or parsed is left out, and the rest are still listed.
    if (!fetched.ok()) continue;
    const std::unique_ptr<platform::XmlDocument> document = p_.xml.Parse(fetched.response.body);
    if (!document) continue;
    const std::vector<Listviewval3> rows = FeedRows(*document);
    // One call per feed hands over its rows together and leaves the UI thread free during the next
    // fetch.
    platform::CallUnlessStopped(p_.ui, stop, [&] {
      for (const Listviewval3& row : rows) p_.fill.AddList3(row);
    });
  }
}

}  // namespace vorlane
