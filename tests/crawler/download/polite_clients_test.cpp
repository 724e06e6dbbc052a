/*
 * Checks how robots.txt rules are read and applied to paths, then a client factory that puts those
 * rules and a limit per host in front of another factory. The wrapped clients reach no network:
 * they answer from a table in a shared Server and note there what they were asked. A test fills
 * the table first, as it writes to it without the lock, then sends requests through the wrapper
 * and reads the notes to see what got past it.
 */
#include "crawler/download/polite_clients.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "crawler/download/robots_rules.h"

namespace zarn {
namespace {

struct RobotsCase {
  const char* path;
  bool allowed;
};

TEST(RobotsRules, TheCrawlersGroupAndTheLongestRuleDecide) {
  const char* robots =
      "# a site's rules\r\n"
      "User-agent: *\r\n"
      "Disallow: /private/\r\n"
      "Allow: /private/open/\r\n"
      "Disallow: /*.cgi$\r\n"
      "Disallow: /tmp\r\n"
      "\r\n"
      "User-agent: OtherBot\r\n"
      "User-agent: MSIE\r\n"
      "Disallow: /\r\n"
      "Allow: /public\r\n"
      "Sitemap: http://h.example/sitemap.xml\r\n";
  // The agent names neither OtherBot nor MSIE, so the "*" group applies.
  const RobotsRules star = RobotsRules::Parse(robots, "zarn/1.3");
  // Where two rules match, the longer path decides: for /private/open/a.jpg that is the Allow of
  // 14 characters over the Disallow of 9.
  const RobotsCase for_star[] = {
      {"/", true},
      {"/private/a.jpg", false},
      {"/private/open/a.jpg", true},  // the longer Allow wins
      {"/run.cgi", false},            // "$": the end
      {"/run.cgi?x=1", true},
      {"/tmp", false},
      {"/tmpfile.jpg", false},  // a prefix
      {"/photos/a.jpg", true},
  };
  for (const RobotsCase& c : for_star) EXPECT_EQ(star.Allows(c.path), c.allowed) << c.path;
  // The group naming a word of the agent wins over "*", letter case ignored.
  const RobotsRules named = RobotsRules::Parse(robots, "Mozilla/4.0 (compatible; msie 6.0)");
  // The "*" group has no rule against /photos/, so this refusal comes from the named group's
  // "Disallow: /" alone: the groups are not joined.
  EXPECT_FALSE(named.Allows("/photos/a.jpg"));
  EXPECT_TRUE(named.Allows("/public/a.jpg"));
  // No group, an empty file, "Disallow:" with no path: everything allowed.
  EXPECT_TRUE(RobotsRules::Parse("User-agent: OtherBot\nDisallow: /\n", "zarn").Allows("/a"));
  EXPECT_TRUE(RobotsRules::Parse("", "zarn").Allows("/a"));
  EXPECT_TRUE(RobotsRules::Parse("User-agent: *\nDisallow:\n", "zarn").Allows("/a"));
  // Allow and Disallow of the same length: Allow wins.
  EXPECT_TRUE(RobotsRules::Parse("User-agent: *\nDisallow: /a\nAllow: /a\n", "zarn").Allows("/a"));
  EXPECT_FALSE(RobotsRules::RefuseAll().Allows("/"));
  // A "*" may cross slashes: here the first stands for "a/b" and the second for "y".
  EXPECT_FALSE(
      RobotsRules::Parse("User-agent: *\nDisallow: /*/x*.jpg\n", "z").Allows("/a/b/xy.jpg"));
}

// Clients that answer from a table and record what they were asked, counting the requests in
// flight to each host.
struct Server {
  // Guards the fields below except hold, which is polled without the lock.
  std::mutex mutex;
  std::map<std::string, std::pair<long, std::string>> answers;  // url: status, body
  std::vector<std::string> asked;
  std::map<std::string, int> in_flight;
  int most_in_flight = 0;
  std::atomic<bool> hold{false};
};

class TableClient : public platform::HttpClient {
 public:
  explicit TableClient(Server& server) : server_(server) {}
  platform::HttpResult Get(const platform::HttpRequest& r) override { return Answer(r); }
  platform::HttpResult GetToFile(const platform::HttpRequest& r,
                                 const platform::FileTarget&) override {
    return Answer(r);
  }
  platform::HttpResult Head(const platform::HttpRequest& r) override { return Answer(r); }
  platform::HttpResult GetToChosenFile(const platform::HttpRequest& r,
                                       const platform::TargetChooser&) override {
    return Answer(r);
  }

 private:
  platform::HttpResult Answer(const platform::HttpRequest& r) {
    const std::string host = r.url.substr(0, r.url.find('/', 7));
    {
      // The lock ends with this block. Held through the wait below, it would block the test's
      // thread, which needs it before it can clear hold.
      std::lock_guard lock(server_.mutex);
      server_.asked.push_back(r.url);
      server_.most_in_flight = std::max(server_.most_in_flight, ++server_.in_flight[host]);
    }
    while (server_.hold.load() && r.url.find("robots.txt") == std::string::npos) {
      std::this_thread::yield();
    }
    platform::HttpResult result;
    std::lock_guard lock(server_.mutex);
    --server_.in_flight[host];
    const auto it = server_.answers.find(r.url);
    // A url missing from the table is a 404; for robots.txt that means the host has no rules.
    result.response.status = it == server_.answers.end() ? 404 : it->second.first;
    if (it != server_.answers.end()) result.response.body = it->second.second;
    if (result.response.status >= 400) {
      result.error = {platform::TransferErrorKind::kHttpStatus, "status"};
    }
    return result;
  }
  Server& server_;
};

class TableClients : public platform::HttpClientFactory {
 public:
  explicit TableClients(Server& server) : server_(server) {}
  std::unique_ptr<platform::HttpClient> Create() override {
    return std::make_unique<TableClient>(server_);
  }

 private:
  Server& server_;
};

platform::HttpRequest Request(const std::string& url) {
  platform::HttpRequest request;
  request.url = url;
  request.user_agent = "zarn";
  return request;
}

TEST(PoliteClients, AskEachHostsRobotsOnceAndSendNothingItRefuses) {
  Server server;
  server.answers["http://a.example/robots.txt"] = {200, "User-agent: *\nDisallow: /no/\n"};
  server.answers["http://a.example/yes/1.jpg"] = {200, "1"};
  server.answers["http://b.example/robots.txt"] = {503, ""};  // cannot say: refuses all
  server.answers["http://c.example/x.jpg"] = {200, "x"};      // no robots.txt: all allowed
  PoliteClients polite(std::make_shared<TableClients>(server), {.robots = true});
  std::unique_ptr<platform::HttpClient> one = polite.Create();
  std::unique_ptr<platform::HttpClient> two = polite.Create();
  EXPECT_FALSE(one->Get(Request("http://a.example/yes/1.jpg")).error);
  // A second client, yet a.example's robots.txt is not asked again: clients of one factory share
  // the rules.
  EXPECT_EQ(two->Head(Request("http://a.example/no/2.jpg")).error.kind,
            platform::TransferErrorKind::kInvalidRequest);
  EXPECT_EQ(one->Get(Request("http://b.example/p.html")).error.kind,
            platform::TransferErrorKind::kInvalidRequest);
  EXPECT_FALSE(two->Get(Request("http://c.example/x.jpg")).error);
  // The two refused urls are missing here, so they were stopped before the wrapped client.
  EXPECT_EQ(server.asked,
            (std::vector<std::string>{"http://a.example/robots.txt", "http://a.example/yes/1.jpg",
                                      "http://b.example/robots.txt", "http://c.example/robots.txt",
                                      "http://c.example/x.jpg"}));
  // Without the setting nothing is asked first.
  Server plain;
  PoliteClients off(std::make_shared<TableClients>(plain), {});
  off.Create()->Get(Request("http://a.example/no/2.jpg"));
  EXPECT_EQ(plain.asked, std::vector<std::string>{"http://a.example/no/2.jpg"});
}

TEST(PoliteClients, KeepAtMostTheLimitInFlightToOneHost) {
  Server server;
  server.hold = true;
  // The limit has to hold across clients, as each thread below creates its own.
  PoliteClients polite(std::make_shared<TableClients>(server), {.per_host = 2});
  std::vector<std::thread> chains;
  for (int i = 0; i < 6; ++i) {
    chains.emplace_back([&, i] {
      polite.Create()->Get(Request("http://a.example/" + std::to_string(i) + ".jpg"));
    });
  }
  // Wait (bounded) until two requests are in flight, then let them all go.
  for (int spins = 0; spins < 2'000'000; ++spins) {
    // Taken anew in each round, so that arriving requests can get the lock to log themselves.
    std::lock_guard lock(server.mutex);
    if (server.asked.size() >= 2) break;
  }
  // Cleared even when the loop ran out, or the held threads could not be joined.
  server.hold = false;
  for (std::thread& t : chains) t.join();
  EXPECT_EQ(server.asked.size(), 6u);
  // Exactly 2: a 3 would break the limit, a 1 would mean that the requests went one by one.
  EXPECT_EQ(server.most_in_flight, 2);
}

}  // namespace
}  // namespace zarn
