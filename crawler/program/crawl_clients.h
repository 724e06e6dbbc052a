#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "crawler/download/polite_clients.h"
#include "platform/http_client.h"

namespace zarn {

// The HTTP clients of the crawl's workers. They are made before zarn.ini has been read, so
// they become polite by its rules (robots.txt, the per-host limit) once it has: UsePoliteness
// is called at start-up, before any worker asks for a client; until then a client is the
// plain one. Create from any thread.
class CrawlClients : public platform::HttpClientFactory {
 public:
  explicit CrawlClients(std::shared_ptr<platform::HttpClientFactory> clients)
      : clients_(std::move(clients)) {}

  void UsePoliteness(PoliteRules rules) {
    auto polite = std::make_shared<PoliteClients>(clients_, rules);
    std::lock_guard lock(mutex_);
    // Clients made earlier refer to the rules they were made with: those stay.
    if (polite_) earlier_.push_back(std::move(polite_));
    polite_ = std::move(polite);
  }

  std::unique_ptr<platform::HttpClient> Create() override {
    std::shared_ptr<PoliteClients> polite;
    {
      std::lock_guard lock(mutex_);
      polite = polite_;
    }
    return polite ? polite->Create() : clients_->Create();
  }

 private:
  std::shared_ptr<platform::HttpClientFactory> clients_;
  std::mutex mutex_;
  std::shared_ptr<PoliteClients> polite_;
  std::vector<std::shared_ptr<PoliteClients>> earlier_;
};

}  // namespace zarn
