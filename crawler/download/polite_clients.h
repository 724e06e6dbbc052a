#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "crawler/download/robots_rules.h"
#include "platform/http_client.h"

namespace zarn {

// How a run treats the servers it crawls.
struct PoliteRules {
  bool robots = false;  // honour each host's robots.txt ("Robots" in zarn.ini, --robots)
  int per_host = 0;     // requests in flight to one host at a time; 0: no limit ("HostMax")
};

// Makes the run's HTTP clients polite: each request first asks the host's robots.txt (read
// once per host, with the request's user agent; a refused address fails as an invalid request
// and is never sent) and waits for a free place among the host's requests in flight. The
// clients of all chains share the robots.txt read and the places. Thread-safe; Create from
// any thread, each client used by one thread as every HttpClient.
class PoliteClients : public platform::HttpClientFactory {
 public:
  PoliteClients(std::shared_ptr<platform::HttpClientFactory> clients, PoliteRules rules);
  std::unique_ptr<platform::HttpClient> Create() override;

  // Whether `request` may be sent; reads the host's robots.txt on its first request.
  bool Allowed(const platform::HttpRequest& request, platform::HttpClient& client);
  // Takes a place among the requests in flight to the host of `url`, waiting for one; false
  // when `stop` was set while waiting.
  bool EnterHost(const std::string& host, const std::atomic<bool>* stop);
  void LeaveHost(const std::string& host);

 private:
  std::shared_ptr<platform::HttpClientFactory> clients_;
  const PoliteRules rules_;
  std::mutex mutex_;
  std::condition_variable place_freed_;
  std::map<std::string, RobotsRules> robots_;  // by scheme and host; guarded by mutex_
  std::map<std::string, int> in_flight_;       // by host; guarded by mutex_
};

}  // namespace zarn
