/*
 * Checks which stored pages and images are handed back for display, depending on their age, their
 * kind, the page that asks and the cookies the user already has. Each test writes entries with Put
 * into a real PageStore in a temporary folder and then queries StoreServedContent on that same
 * store. Ages come from the fake clock, which stamps an entry when it is written and moves on by
 * Advance alone.
 */
#include "browser/prefetch/store_served_content.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/prefetch/support/fake_wall_clock.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace vorlane {
namespace {

class StoreServedContentTest : public ::testing::Test {
 protected:
  // Follows the store's own sequence: create the file, fill it, then commit the entry that
  // describes it. A failed ASSERT leaves just this helper, so the calling test would carry on
  // without the entry.
  void Put(const std::string& url, const std::string& type, const std::string& content,
           const std::string& kept_for = "http://h/p.html",
           std::vector<std::string> cookies = {"k=v"}) {
    const auto file = store_->CreateEntry(url, "x");
    ASSERT_TRUE(file);
    testing_support::WriteFile(*file, content);
    StoreEntry entry;
    entry.url = url;
    entry.final_url = url;
    entry.content_type = type;
    entry.charset = type == "text/html" ? "EUC-JP" : "";
    entry.written_ms = clock_.NowUnixMs();
    // Taken from the address alone: an https entry counts as verified, an http one does not.
    entry.verified = url.starts_with("https://");
    entry.cookies = std::move(cookies);
    // Anything that is not text/html records the page it was kept for, even an entry with an empty
    // type; for a page the argument is ignored.
    if (type != "text/html") entry.kept_for = kept_for;
    ASSERT_TRUE(store_->CommitEntry(*file, entry));
  }

  testing_support::TempDir dir_;
  testing::FakeWallClock clock_;
  std::shared_ptr<PageStore> store_ = std::make_shared<PageStore>(dir_ / "pages", clock_);
  // Initialized from store_, so it has to stay declared after it.
  StoreServedContent served_{store_};
};

TEST_F(StoreServedContentTest, PagesAndImagesAreServedForTenMinutesAfterTheyWereWritten) {
  Put("https://h/p.html", "text/html", "<html>p</html>");
  Put("http://h/i.gif", "image/gif", "GIF");
  Put("http://h/typeless.html", "", "<html>t</html>");
  ASSERT_TRUE(store_->CommitAlias("http://h/moved.html", "https://h/p.html"));

  const auto page = served_.FindPage("https://h/p.html");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->content, "<html>p</html>");
  EXPECT_EQ(page->charset, "EUC-JP");
  EXPECT_TRUE(page->verified);
  EXPECT_EQ(page->cookies, std::vector<std::string>{"k=v"});
  // The alias leads to the entry it points at, and the result carries that entry's address, not
  // the one asked for.
  EXPECT_EQ(served_.FindPage("http://h/moved.html")->url, "https://h/p.html");
  EXPECT_TRUE(served_.FindPage("http://h/typeless.html"));
  // A page is not an image, nor an image a page.
  EXPECT_FALSE(served_.FindPage("http://h/i.gif"));
  EXPECT_FALSE(served_.ServesImage("https://h/p.html", "http://h/p.html", "http://h"));
  EXPECT_TRUE(served_.ServesImage("http://h/i.gif", "http://h/p.html", "http://h"));
  EXPECT_EQ(served_.FindImage("http://h/i.gif")->content_type, "image/gif");

  // The limit is inclusive: at exactly 600,000 ms everything is still served, and the one further
  // millisecond below ends it. The alias expires together with its target.
  clock_.Advance(10 * 60 * 1000);
  EXPECT_TRUE(served_.FindPage("https://h/p.html"));
  EXPECT_TRUE(served_.ServesImage("http://h/i.gif", "http://h/p.html", "http://h"));
  clock_.Advance(1);
  EXPECT_FALSE(served_.FindPage("https://h/p.html"));
  EXPECT_FALSE(served_.FindPage("http://h/moved.html"));
  EXPECT_FALSE(served_.ServesImage("http://h/i.gif", "http://h/p.html", "http://h"));
  EXPECT_FALSE(served_.FindImage("http://h/i.gif"));
}

TEST_F(StoreServedContentTest, AnImageIsServedOnlyToItsOwnSitesPageItWasKeptFor) {
  Put("http://h/i.gif", "image/gif", "GIF");
  // Same host but another port, hence another origin, although the entry names the page as the one
  // it was kept for.
  Put("http://h:8080/other.gif", "image/gif", "GIF", "http://h/p.html");
  Put("http://h/loose.gif", "image/gif", "GIF", "");
  struct Case {
    const char* image;
    const char* page;
    const char* initiator;
    bool served;
  };
  const Case cases[] = {
      {"http://h/i.gif", "http://h/p.html", "http://h", true},
      {"http://h/i.gif", "http://h/p.html", "http://H:80", true},
      // Another page of the site, a frame of another site inside the page, or no initiator.
      {"http://h/i.gif", "http://h/q.html", "http://h", false},
      {"http://h/i.gif", "http://h/p.html", "http://evil", false},
      {"http://h/i.gif", "http://h/p.html", "", false},
      // An image of another origin than the page it was kept for.
      {"http://h:8080/other.gif", "http://h/p.html", "http://h", false},
      {"http://h:8080/other.gif", "http://h/p.html", "http://h:8080", false},
      // Kept for no page (an index written before images named their page).
      {"http://h/loose.gif", "http://h/p.html", "http://h", false},
      {"http://h/none.gif", "http://h/p.html", "http://h", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(served_.ServesImage(c.image, c.page, c.initiator), c.served)
        << c.image << " " << c.page << " " << c.initiator;
  }
}

TEST_F(StoreServedContentTest, APagesCookiesNeverReplaceTheUsers) {
  auto jar = std::make_shared<CookieJar>();
  jar->Put({.name = "session", .value = "alice", .domain = "h"});
  // The fixture's served_ has no jar, so this test builds its own to have the user's cookies
  // considered.
  const StoreServedContent served(store_, jar);
  Put("http://h/p.html", "text/html", "<html>p</html>", "",
      {"session=anonymous; Path=/", "seen=1", "ad=1; Domain=tracker.example"});
  // Of the three cookies one is left: session is already in the jar, so alice's value stands, and
  // ad names a domain other than the page's host h.
  EXPECT_EQ(served.FindPage("http://h/p.html")->cookies, std::vector<std::string>{"seen=1"});
}

}  // namespace
}  // namespace vorlane
