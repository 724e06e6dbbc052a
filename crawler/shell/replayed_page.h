#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/http_client.h"

namespace zarn {

// Keeps the answer to one GET of a page and gives it, once, to the next GET of the same
// address (the address asked for or the one its redirects ended at) made through any of its
// clients, so that a page the run has just read is not fetched again for its crawl. Only a
// whole, successful answer into memory is kept; a request it cannot answer as the network
// would (no redirects allowed where the page was redirected, a body over the request's cap, a
// request already stopped) goes to the network, as does every other request. Any thread; it
// owns the factory it wraps.
class ReplayedPage : public platform::HttpClientFactory {
 public:
  explicit ReplayedPage(std::shared_ptr<platform::HttpClientFactory> clients);

  std::unique_ptr<platform::HttpClient> Create() override;

  // The answer to the next GET into memory made through it is kept when it succeeds (a kept
  // answer not yet given away is dropped).
  void KeepNextAnswer();

  // Called by its clients: `result` of a GET of `url` kept when it is the one awaited; the
  // kept answer when `request` may take it (it is then given away).
  void Offer(const std::string& url, const platform::HttpResult& result);
  std::optional<platform::HttpResult> Take(const platform::HttpRequest& request);

 private:
  std::shared_ptr<platform::HttpClientFactory> clients_;
  std::mutex mutex_;
  bool awaited_ = false;  // the next answer is to be kept
  std::string kept_url_;  // the address the kept answer was asked for
  std::optional<platform::HttpResult> kept_;
};

}  // namespace zarn
