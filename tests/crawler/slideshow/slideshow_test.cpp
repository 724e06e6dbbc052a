/*
 * Drives the slideshow with a fake clock, a fake window and a fake web view. The main window's
 * one-second timer makes the slideshow step through CrawlList by SlideIndex, and the tests count
 * the navigations that reach the view. Emphasis takes two steps: a press asks the page for its
 * body, and the marked or restored body is written only once AnswerBodyReads delivers it, so a
 * page change can come in between. Window geometry goes through section Form2 of zarn.ini.
 */
#include "crawler/slideshow/slideshow.h"

#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "common/sj.h"
#include "crawler/crawl/support/crawl_fixture.h"
#include "crawler/slideshow/body_marking.h"
#include "platform/fake/fake_web_view.h"

namespace zarn {
namespace {

// A slideshow window with a scripted page; records where it was shown.
class FakeSlideshowWindow : public SlideshowWindow {
 public:
  platform::WebView& page() override { return view; }
  WindowGeometry Geometry() const override { return geometry; }
  void ShowAt(const WindowGeometry& g) override {
    geometry = g;
    ++shows;
  }
  void Refresh() override { ++refreshes; }

  platform::FakeWebView view;
  WindowGeometry geometry{0, 0, 0, 0};
  int shows = 0;
  int refreshes = 0;
};

class FakeSlideshowWindows : public SlideshowWindowFactory {
 public:
  std::unique_ptr<SlideshowWindow> Create(Slideshow&) override {
    auto window = std::make_unique<FakeSlideshowWindow>();
    // A plain pointer to a window the slideshow owns: it dangles once the slideshow closes, until
    // the next Create sets it again.
    last = window.get();
    ++made;
    return window;
  }
  FakeSlideshowWindow* last = nullptr;
  int made = 0;
};

class SlideshowTest : public CrawlFixture {
 protected:
  SlideshowTest() {
    window_->SetSeams({driver_.get(), &other_parts_, &slideshow_, &other_parts_});
    window_->StartUp();  // the one-second timer runs from here
    for (int i = 0; i < 10; ++i) {
      state().CrawlList.push_back("http://127.0.0.1/p" + std::to_string(i) + ".html");
    }
  }
  // ShutDown must run while slideshow_ still exists: the main window belongs to the base fixture
  // and outlives the slideshow it was given as a seam.
  ~SlideshowTest() override { window_->ShutDown(); }

  // The pages the slideshow navigated to, after each of `seconds` seconds.
  std::vector<std::size_t> PagesShownEachSecond(int seconds) {
    std::vector<std::size_t> shown;
    for (int i = 0; i < seconds; ++i) {
      clock_.Advance(1000);
      // A running total, not the pages of that second alone.
      shown.push_back(windows_.last->view.navigations.size());
    }
    return shown;
  }

  FakeSlideshowWindows windows_;
  Slideshow slideshow_{*window_, state(), windows_};
};

TEST_F(SlideshowTest, WithTheIntervalNAPageComesEveryNPlusOneSeconds) {
  window_->SetSlideshowOpen(true);
  ASSERT_TRUE(slideshow_.IsOpen());
  EXPECT_EQ(windows_.last->view.DownloadControlFlags(), kSlideshowPageFlags);
  // The interval is 1 here, so a page comes on seconds 2, 4 and 6. With 3 set below, the count
  // starts after the page of the sixth second, and the next two come on the fourth and eighth
  // second from there.
  EXPECT_EQ(PagesShownEachSecond(6), (std::vector<std::size_t>{0, 1, 1, 2, 2, 3}));
  EXPECT_EQ(windows_.last->view.navigations[0], "http://127.0.0.1/p0.html");
  // Url() is the page on show, SlideIndex the place of the next one: after p0, p1 and p2 it is 3.
  EXPECT_EQ(slideshow_.Url(), "http://127.0.0.1/p2.html");
  EXPECT_EQ(state().SlideIndex, 3);

  slideshow_.SetInterval(3);
  EXPECT_EQ(PagesShownEachSecond(8), (std::vector<std::size_t>{3, 3, 3, 4, 4, 4, 4, 5}));
}

TEST_F(SlideshowTest, PausedStoppedOrRunOutTheSlideshowKeepsItsPage) {
  window_->SetSlideshowOpen(true);
  slideshow_.SetPaused(true);
  EXPECT_EQ(PagesShownEachSecond(6), (std::vector<std::size_t>(6, 0)));
  slideshow_.SetPaused(false);
  state().StopFlag->store(true);
  EXPECT_EQ(PagesShownEachSecond(4), (std::vector<std::size_t>(4, 0)));
  state().StopFlag->store(false);
  // The page workers take from the front: the slideshow is past the list's end.
  state().SlideIndex = 3;
  while (state().CrawlList.size() > 3) state().CrawlList.pop_front();
  // Seven of the ten pages are gone, so p7 to p9 hold places 0 to 2 and SlideIndex 3 is one past
  // them.
  EXPECT_EQ(PagesShownEachSecond(4), (std::vector<std::size_t>(4, 0)));
  // A new results page sets SlideIndex to 0 again.
  state().SlideIndex = 0;
  EXPECT_EQ(PagesShownEachSecond(2).back(), 1u);
  EXPECT_EQ(windows_.last->view.navigations[0], "http://127.0.0.1/p7.html");
}

TEST_F(SlideshowTest, OpenAndCloseKeepTheGeometryInSectionForm2) {
  window_->SetSlideshowOpen(true);
  EXPECT_EQ(windows_.last->geometry, kSlideshowFormDefault);
  windows_.last->geometry = {600, 400, 30, 40};
  window_->SetSlideshowOpen(false);
  EXPECT_FALSE(slideshow_.IsOpen());
  EXPECT_EQ(ReadGeometry(common::IniFile(Home("zarn.ini")), "Form2", kSlideshowFormDefault),
            (WindowGeometry{600, 400, 30, 40}));
  window_->SetSlideshowOpen(true);
  // Reopening makes a second window, so the geometry below was not just left over in the first.
  EXPECT_EQ(windows_.made, 2);
  EXPECT_EQ(windows_.last->geometry, (WindowGeometry{600, 400, 30, 40}));
  // The program's end frees the window without storing where it was.
  windows_.last->geometry = {1, 2, 3, 4};
  slideshow_.CloseForShutdown();
  EXPECT_FALSE(slideshow_.IsOpen());
  EXPECT_EQ(ReadGeometry(common::IniFile(Home("zarn.ini")), "Form2", kSlideshowFormDefault),
            (WindowGeometry{600, 400, 30, 40}));
}

TEST_F(SlideshowTest, EmphasisMarksTheKeywordAndAPressAgainRestoresTheBody) {
  window_->SetSlideshowOpen(true);
  platform::FakeWebView& view = windows_.last->view;
  settings().keyword_box.text = common::Sj("cat　dog");
  const std::string body = "<a href=\"http://cat.example/\">Cat</a> <b>dog 猫</b>";

  slideshow_.Emphasize();
  slideshow_.Emphasize();  // pressed again before the page answered: nothing more
  ASSERT_EQ(view.pending_body_reads(), 1u);
  view.AnswerBodyReads(body);
  ASSERT_EQ(view.body_writes.size(), 1u);
  EXPECT_EQ(view.body_writes[0], MarkBodyHtml(body, {"cat", "dog"}));
  EXPECT_TRUE(slideshow_.marked());

  slideshow_.Emphasize();
  view.AnswerBodyReads(view.body_writes[0]);
  ASSERT_EQ(view.body_writes.size(), 2u);
  // The capital of "Cat" is lost: marking wrote the list's "cat", and unmarking takes away the
  // spans only.
  EXPECT_EQ(view.body_writes[1], "<a href=\"http://cat.example/\">cat</a> <b>dog 猫</b>");
  EXPECT_FALSE(slideshow_.marked());
}

TEST_F(SlideshowTest, AMarkingOfAPageGoneByIsDropped) {
  window_->SetSlideshowOpen(true);
  platform::FakeWebView& view = windows_.last->view;
  settings().keyword_box.text = "cat";
  slideshow_.Emphasize();
  view.LoadPage("http://127.0.0.1/next.html", "next");  // a new page before the answer
  // Answers the read asked of the page before; writing that body now would put old text over the
  // new page.
  view.AnswerBodyReads("<p>cat</p>");
  EXPECT_TRUE(view.body_writes.empty());
  EXPECT_FALSE(slideshow_.marked());
  EXPECT_EQ(slideshow_.Caption(), "next");
  // Back and forward forget the words: the next press takes the keyword box again.
  slideshow_.Emphasize();
  view.AnswerBodyReads("<p>cat</p>");
  slideshow_.Back();
  EXPECT_EQ(view.back_calls, 1);
  settings().keyword_box.text = "dog";
  view.LoadPage("http://127.0.0.1/prev.html", "prev");
  slideshow_.Emphasize();
  view.AnswerBodyReads("<p>dog</p>");
  // Had the old words been kept, this press would have tried to unmark "cat" instead of marking
  // "dog".
  EXPECT_EQ(view.body_writes.back(), MarkBodyHtml("<p>dog</p>", {"dog"}));
}

}  // namespace
}  // namespace zarn
