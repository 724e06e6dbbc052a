/*
 * Checks how worker settings are built from the program's settings: the proxy picked from the
 * user's list, and the values copied or converted for a download worker. The random source is
 * scripted, so each proxy case decides which line is drawn.
 */
#include "crawler/crawl/worker_settings.h"

#include <gtest/gtest.h>

#include "crawler/crawl/support/scripted_random.h"

namespace zarn {
namespace {

TEST(PickProxyTest, TakesHostAndPortOfARandomLine) {
  const struct {
    bool use;
    std::vector<std::string> lines;
    int pick;
    std::string host;
    std::string port;
  } cases[] = {
      {true, {"a:1", "b:8080", "c:3"}, 1, "b", "8080"},
      {true, {"a:1", "", "c:3"}, 1, "a", "1"},     // an empty line: the first one
      {true, {"host:80:extra"}, 0, "host", "80"},  // up to the second ":"
      {true, {"host:"}, 0, "host", ""},            //
      {true, {"noport"}, 0, "", ""},               // no ":": no proxy
      {true, {}, 0, "", ""},                       // an empty list: no proxy
      {false, {"a:1"}, 0, "", ""},                 // プロクシを使う unchecked
      {true, {"a:port"}, 0, "a", "port"},          // not a number: the fetch fails later
  };
  for (const auto& c : cases) {
    ZarnSettings settings;
    settings.use_proxy = c.use;
    settings.proxies = c.lines;
    // The one queued draw is the index of the line: 1 out of three lines gives "b:8080". In the
    // second case it hits the empty line, and the result falls back to "a:1".
    ScriptedRandom random({c.pick});
    const WorkerProxy proxy = PickProxy(settings, random);
    EXPECT_EQ(proxy.host, c.host) << c.pick;
    EXPECT_EQ(proxy.port, c.port) << c.pick;
  }
}

TEST(WorkerSettingsTest, DownloadWorkersGetLowerCasedExtensionsAndBytes) {
  ZarnSettings settings;
  settings.file_types[0].extensions = "JPG,Jpeg";
  settings.file_types[0].collect = true;
  settings.file_types[0].min_size = 1234;
  settings.max_size_mb = 7;
  CrawlState state;
  state.FolderKeyword = "kw";
  state.DownloadFolder = "/down/";
  const DownloadWorkerSettings s = MakeDownloadWorkerSettings(state, settings, {"p", "1"});
  EXPECT_EQ(s.extensions[0], "jpg,jpeg");
  EXPECT_TRUE(s.collect[0]);
  EXPECT_EQ(s.min_sizes[0], 1234);
  // A megabyte counts as 1,000,000 bytes here, so 7 gives 7000000 and not 7 * 1048576.
  EXPECT_EQ(s.max_size_bytes, 7000000);
  EXPECT_EQ(s.download_folder, "/down/");
  EXPECT_EQ(s.proxy.host, "p");
}

}  // namespace
}  // namespace zarn
