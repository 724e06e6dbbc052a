#include "crawler/companion/handoff_items.h"

#include <gtest/gtest.h>

#include "common/codeset.h"
#include "common/sj.h"
#include "crawler/crawl/support/crawl_fixture.h"
#include "platform/ui/support/handoff_peers.h"

namespace zarn {
namespace {

using Pages = std::vector<std::string>;

struct CountingFront : FrontWindow {
  void BringToFront() override { ++brought; }
  int brought = 0;
};

// Hands every poke on to the items and counts it, so a test can wait for the pokes it sent.
struct CountedItems : platform::HandoffReceiver {
  explicit CountedItems(HandoffItems& items) : items(items) {}
  void Poked(const std::string& item, const std::string& text) override {
    items.Poked(item, text);
    ++pokes;
  }
  HandoffItems& items;
  int pokes = 0;
};

// The crawler's window with its crawl driver and its server items serving over a real socket,
// and a browser's end of the channel.
class HandoffItemsTest : public CrawlFixture {
 protected:
  HandoffItemsTest()
      : items_({*window_, *driver_, front_,
                [] { return common::EncodeDateTime(2026, 12, 22, 10, 20, 30); }}),
        counted_(items_),
        server_(peers_.Serve(counted_)) {
    settings().overdrive = false;
    settings().threads = 1;
    workers_->page_work = [this](CrawlState& state, const PageWorkerSettings&) {
      while (!state.CrawlList.empty()) crawled_.push_back(state.CrawlList.pop_front());
    };
  }

  // One conversation as the browser holds it: the address text, then the words.
  void HandOff(const std::string& addresses, const std::string& words) {
    const int before = counted_.pokes;
    auto conversation = peers_.client().Open("zarn", "DdeServer_zarn1");
    ASSERT_TRUE(conversation);
    ASSERT_TRUE(conversation->Poke("DdeServerItem1", addresses));
    ASSERT_TRUE(conversation->Poke("DdeServerItem2", words));
    ASSERT_TRUE(test_support::WaitUntil([&] { return counted_.pokes == before + 2; }));
  }
  // 検索, and every worker the run leads to.
  void Find() {
    window_->Find();
    workers_->RunWorkers();
  }
  const std::string& Keyword() { return settings().keyword_box.text; }

  test_support::HandoffPeers peers_;
  CountingFront front_;
  HandoffItems items_;
  CountedItems counted_;
  std::unique_ptr<platform::QtHandoffServer> server_;
  Pages crawled_;
};

TEST_F(HandoffItemsTest, ADroppedConversationAndAnUnusableFolderAreSaidInTheStatusBar) {
  items_.ConversationDropped();
  EXPECT_EQ(common::Cp932ToUtf8(window_->Panels()[5]),
            "受け渡しの接続が多すぎるため、いちばん長く黙っている接続を切りました");
  items_.FolderRefused("/tmp/vorlane-handoff-1000");
  EXPECT_EQ(common::Cp932ToUtf8(window_->Panels()[5]),
            "ブラウザからの受け渡しを受け取れません: 受け渡しフォルダ /tmp/vorlane-handoff-1000 "
            "はほかのユーザーのものか使えません");
}

TEST_F(HandoffItemsTest, ADroppedConversationAndAnUnusableFolderAreWrittenToTheLog) {
  LogToFile();
  items_.ConversationDropped();
  items_.FolderRefused("/tmp/vorlane-handoff-1000");
  const std::string logged = Logged();
  EXPECT_NE(logged.find("hand-off"), std::string::npos) << logged;
  EXPECT_NE(logged.find("いちばん長く黙っている接続を切りました"), std::string::npos) << logged;
  EXPECT_NE(logged.find("受け渡しフォルダ /tmp/vorlane-handoff-1000 はほかのユーザーのもの"),
            std::string::npos)
      << logged;
}

TEST_F(HandoffItemsTest, TheNextSearchCrawlsTheHandedListAsCommaText) {
  // The trailing comma's empty entry is no address; an unquoted blank splits an address.
  HandOff("http://a.example/1.html,http://b.example/my page.html,http://c.example/photo.jpg,",
          "cat");
  EXPECT_EQ(front_.brought, 1);
  EXPECT_TRUE(state().ExternalListMode);
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);  // it waits for 検索
  EXPECT_TRUE(crawled_.empty());

  Find();

  EXPECT_EQ(crawled_, (Pages{"http://a.example/1.html", "http://b.example/my", "page.html"}));
  EXPECT_TRUE(std::filesystem::is_directory(Home("Down") / "cat"));
  EXPECT_TRUE(state().HandedList.empty());
  EXPECT_FALSE(state().ExternalListMode);
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
}

TEST_F(HandoffItemsTest, OddAddressTextsCrawlWhatTheirCommaTextHolds) {
  const struct {
    std::string addresses;
    Pages crawled;
  } cases[] = {
      {"http://a.example/1.html", {"http://a.example/1.html"}},  // no comma at all
      {",,http://a.example/1.html,,", {"http://a.example/1.html"}},
      {"http://a.example/photo.jpg,", {}},  // files are not start pages
      {"\"http://a.example/a b.html\",", {"http://a.example/a b.html"}},
  };
  for (const auto& c : cases) {
    crawled_.clear();
    HandOff(c.addresses, "kw");
    Find();
    EXPECT_EQ(crawled_, c.crawled) << c.addresses;
    EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle) << c.addresses;
  }
}

TEST_F(HandoffItemsTest, TheSecondHandOffBeforeTheSearchWins) {
  HandOff("http://first.example/a.html,", "first words");
  HandOff("http://second.example/b.html,", "second words");
  EXPECT_EQ(Keyword(), "second words");
  Find();
  EXPECT_EQ(crawled_, (Pages{"http://second.example/b.html"}));
}

TEST_F(HandoffItemsTest, OnlyTheFirstLineOfEachItemCounts) {
  const struct {
    std::string addresses, words, keyword;
    Pages crawled;
  } cases[] = {
      {"http://a.example/1.html,\r\nhttp://b.example/2.html,",
       "cat\r\ndog",
       "cat",
       {"http://a.example/1.html"}},
      {"http://a.example/1.html,\nhttp://b.example/2.html,",
       "\ndog",
       "VN2026/12/2210:20:30",
       {"http://a.example/1.html"}},
      {"http://a.example/1.html,", "", "VN2026/12/2210:20:30", {"http://a.example/1.html"}},
      {"", common::Sj("猫\r"), common::Sj("猫"), {}},
  };
  for (const auto& c : cases) {
    crawled_.clear();
    HandOff(c.addresses, c.words);
    EXPECT_EQ(Keyword(), c.keyword) << c.words;
    Find();
    EXPECT_EQ(crawled_, c.crawled) << c.addresses;
  }
}

TEST_F(HandoffItemsTest, AHandOffDuringACrawlStopsItFirst) {
  HandOff("http://old.example/1.html,http://old.example/2.html,", "old");
  window_->Find();
  ASSERT_EQ(window_->commands().Mode(), WindowMode::kCrawling);
  ASSERT_GT(state().RunningChains, 0);

  HandOff("http://new.example/1.html,", "new");

  EXPECT_TRUE(state().StopFlag->load());
  EXPECT_EQ(window_->commands().Mode(), WindowMode::kIdle);
  EXPECT_EQ(state().RunningChains, 0);
  EXPECT_EQ(narration_.told.back(), "slot 14");  // the stop's line
  EXPECT_EQ(state().HandedList, "http://new.example/1.html,");
  EXPECT_TRUE(state().ExternalListMode);
  EXPECT_TRUE(state().StartList.empty());
  // The stopped run's workers end without crawling; the next search takes the new list.
  workers_->RunWorkers();
  EXPECT_TRUE(crawled_.empty());
  Find();
  EXPECT_EQ(crawled_, (Pages{"http://new.example/1.html"}));
}

TEST_F(HandoffItemsTest, AnAddressListWithoutWordsNamesTheRunByDateAndTime) {
  auto conversation = peers_.client().Open("zarn", "DdeServer_zarn1");
  ASSERT_TRUE(conversation);
  ASSERT_TRUE(conversation->Poke("DdeServerItem1", "http://a.example/1.html,"));
  conversation.reset();  // the words never come
  ASSERT_TRUE(test_support::WaitUntil([&] { return counted_.pokes == 1; }));
  EXPECT_EQ(Keyword(), "VN2026/12/2210:20:30");
  Find();
  EXPECT_EQ(crawled_, (Pages{"http://a.example/1.html"}));
  EXPECT_TRUE(std::filesystem::is_directory(Home("Down") / "VN20261222102030"));
}

}  // namespace
}  // namespace zarn
