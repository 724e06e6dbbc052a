#pragma once

#include <string>
#include <utility>
#include <vector>

#include "browser/core/history_box_model.h"
#include "browser/lists/top_row.h"
#include "browser/pages/document_complete.h"
#include "browser/pages/page_fixture.h"
#include "browser/pages/series_pages.h"
#include "browser/sites/site_setting.h"
#include "platform/core/pcre2_regex.h"

namespace vorlane::testing {

// A list pane that only remembers what it was asked to scroll to.
struct ScrollRecorder : ListNavigationHost {
  void ScrollIntoView(ListId list, std::size_t row) override { scrolled.push_back({list, row}); }
  bool CtrlHeld() const override { return false; }
  int PaneWidth() const override { return 200; }
  int TopColumnWidth(int) const override { return 0; }
  void ApplyLayout(const ListLayout&) override {}
  void SetPaneWidth(int) override {}
  std::string Today() const override { return "2026/12/22"; }
  std::vector<std::pair<ListId, std::size_t>> scrolled;
};

// One anchor of a scripted page: its address and text.
struct Link {
  std::string href;
  std::string text;
};

inline platform::DocumentSnapshot Document(const std::string& url, const std::vector<Link>& links,
                                           std::vector<platform::DocumentSnapshot> frames = {}) {
  platform::DocumentSnapshot page;
  page.has_document = true;
  page.has_body = true;
  page.url = url;
  for (const Link& l : links) page.anchors.push_back({l.href, l.text});
  for (platform::DocumentSnapshot& f : frames) {
    platform::FrameSnapshot frame;
    frame.url = f.url;
    frame.readable = f.has_document;
    if (f.has_document) frame.document.push_back(std::move(f));
    page.frames.push_back(std::move(frame));
  }
  return page;
}

// A Top-list row as the test reads it back: Url, Url2 and File name ("-" for empty).
struct Row {
  std::string url;
  std::string url2;
  std::string file_name;
  bool operator==(const Row&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Row& r) {
  return out << "{" << r.url << ", " << r.url2 << ", " << r.file_name << "}";
}

// The page windows over fake views with series processing and the document-complete handler
// attached, as the model attaches them.
struct SeriesFixture : PageWindowsFixture {
  SeriesFixture() { events.Subscribe(handler); }
  ~SeriesFixture() { events.Unsubscribe(handler); }

  // What the keyword search does before it opens the first result page.
  void StartSearch(const std::string& words) {
    keyword_box.SetText(words);
    fill.BeginList();
    series.StartSeries();
  }
  // Opens `url` through UrlNav, completes its load and answers the read of its document.
  void Open(const std::string& url, const platform::DocumentSnapshot& page) {
    windows.UrlNav(url);
    View().LoadPage(url, "t");
    View().AnswerSnapshots(page);
  }
  // Opens the Top list's row `row` as list navigation does.
  void OpenRow(std::size_t row, const platform::DocumentSnapshot& page) {
    lists.top.Select(row);
    Open(lists.top.Cell(row, kTopUrl), page);
  }
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < lists.top.RowCount(); ++i) {
      rows.push_back({lists.top.Cell(i, kTopUrl), lists.top.Cell(i, kTopUrl2),
                      lists.top.Cell(i, kTopFileName)});
    }
    return rows;
  }

  // Counts the matching steps spent through it, whichever way it is called.
  class StepCountingRegex : public platform::Regex {
   public:
    explicit StepCountingRegex(const platform::Regex& inner) : inner_(inner) {}
    bool Test(std::string_view pattern, std::string_view text) const override {
      platform::RegexSteps unbounded(kUnbounded);
      const bool found = inner_.TestWithin(pattern, text, unbounded);
      spent += kUnbounded - unbounded.Left();
      return found;
    }
    std::string Replace(std::string_view pattern, std::string_view text,
                        std::string_view replacement) const override {
      platform::RegexSteps unbounded(kUnbounded);
      std::string out = inner_.ReplaceWithin(pattern, text, replacement, unbounded);
      spent += kUnbounded - unbounded.Left();
      return out;
    }
    bool TestWithin(std::string_view pattern, std::string_view text,
                    platform::RegexSteps& steps) const override {
      const std::uint64_t before = steps.Left();
      const bool found = inner_.TestWithin(pattern, text, steps);
      spent += before - steps.Left();
      return found;
    }
    std::string ReplaceWithin(std::string_view pattern, std::string_view text,
                              std::string_view replacement,
                              platform::RegexSteps& steps) const override {
      const std::uint64_t before = steps.Left();
      std::string out = inner_.ReplaceWithin(pattern, text, replacement, steps);
      spent += before - steps.Left();
      return out;
    }
    mutable std::uint64_t spent = 0;

   private:
    static constexpr std::uint64_t kUnbounded = ~std::uint64_t{0};
    const platform::Regex& inner_;
  };

  SiteSetting site;
  platform::Pcre2Regex pcre2;
  StepCountingRegex regex{pcre2};
  HistoryBoxModel keyword_box;
  ScrollRecorder pane;
  SeriesPages series{
      {lists.top, fill, lists.visited_urls, lists.filter, site, regex, keyword_box, pane}};
  DocumentCompleteHandler handler{windows, series, lists.top, commands, keyword_box};
};

}  // namespace vorlane::testing
