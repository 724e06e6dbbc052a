#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "browser/prefetch/cookie_jar.h"
#include "browser/prefetch/page_store.h"
#include "browser/prefetch/prefetch_steps.h"
#include "platform/background_task.h"
#include "platform/http_client.h"

namespace vorlane {

// How one prefetch thread works; copied into the thread when it starts.
struct PrefetchThreadSettings {
  bool text_only = true;                          // `TextOnly`: pages without their images
  std::string proxy_host;                         // `ProxyHost`; empty: no proxy
  std::string proxy_port;                         // `ProxyPort`, read as a number when used
  std::chrono::milliseconds take_pause{80};       // after each `TakeNextUrl`
  std::chrono::milliseconds idle_wait{206};       // when the queue was empty
  std::chrono::milliseconds loading_pause{1000};  // per progress report while a page loads
  std::chrono::milliseconds read_timeout{22000};
};

// What prefetch threads share with the program, kept alive by every thread that uses it: a
// thread that does not stop in time is let go and may outlive its starter.
struct PrefetchShared {
  std::shared_ptr<PageStore> store;
  std::shared_ptr<platform::HttpClientFactory> http;
  std::shared_ptr<PrefetchSteps> steps;
  // The user's cookies, sent with every request as the browser would send them; none when
  // absent.
  std::shared_ptr<const CookieJar> cookies = nullptr;
  // The web engine's own user agent; empty: kUserAgent.
  std::string user_agent = {};
};

// One prefetch thread: takes addresses from the prefetch queue, fetches
// each page of type "htm", "html" or "shtml" into the page store and, unless `TextOnly`, the
// images it refers to. It asks as the user's browser: the engine's user agent and the user's
// cookies for each address, redirects included. Made and run on its own worker thread; it owns its
// HTTP clients and buffers. Its stop request is tested in every idle wait, before each image and in
// every progress report, and cuts every transfer short.
class PrefetchThread {
 public:
  // The agent of a thread given none of the engine's.
  static constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)";
  static constexpr int kMaxRedirects = 10;
  // What is read into memory of one page, and written of one image.
  static constexpr std::size_t kPageCapBytes = 8 * 1024 * 1024;
  static constexpr std::int64_t kImageCapBytes = 16 * 1024 * 1024;

  PrefetchThread(PrefetchThreadSettings settings, PrefetchShared shared,
                 const platform::StopToken& stop);

  // The thread body, until a stop is asked for (or the store can take nothing more).
  void Run();

  void FetchPage();
  void FetchImages();
  void FetchImage(const std::string& address);
  bool IsFreshInCache(const std::string& url) const;

  // For tests that drive the steps one by one.
  void SetCurrentUrl(std::string url) { current_url_ = std::move(url); }
  const std::string& CurrentUrl() const { return current_url_; }

 private:
  platform::HttpRequest Request(const std::string& url, const std::string& referer);
  // The transfer-progress step; false ends the transfer.
  bool TransferProgress(std::int64_t bytes);
  bool Stopped() const { return stop_.StopRequested(); }
  void Commit(const std::filesystem::path& file, const std::string& url,
              const platform::HttpResponse& response, const std::string& charset,
              const std::string& kept_for = {});

  // Fields as the thread declares them.
  std::string page_body_;
  std::string current_src_;
  std::string current_url_;
  std::int64_t work_count_ = 0;
  const PrefetchThreadSettings settings_;
  const PrefetchShared shared_;
  const platform::StopToken stop_;
};

}  // namespace vorlane
