// The marking, the page search and edit mode on the real engine, on loopback pages.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <string>
#include <vector>

#include "browser/pages/highlighter.h"
#include "browser/pages/marking_commands.h"
#include "browser/pages/ui/support/engine_page_windows.h"
#include "common/codeset.h"
#include "platform/ui/support/wait_until.h"

namespace vorlane {
namespace {

using test_support::WaitUntil;

// Runs the marking commands and the highlighter in a real web engine on pages from a loopback
// server, and reads the outcome back by script. A test serves a page, opens it, starts a run
// either directly on the highlighter or through a command, and polls until Running() is back at
// zero before it looks at the spans. The engine works asynchronously, so a check made without such
// a wait could see a half-marked page. Highlights are recognised by their span id and compared as
// text, colour and weight in document order.
constexpr char kYellow[] = "rgb(255, 255, 0)";
constexpr char kCyan[] = "rgb(0, 255, 255)";

// The highlights of a document as "text|background" in document order.
const QString kHighlightsOf = QStringLiteral(R"JS(
(function (d) {
  return Array.from(d.querySelectorAll('span[id=Vrnk_Search]'), function (s) {
    var c = getComputedStyle(s);
    return s.textContent + '|' + c.backgroundColor + '|' + c.fontWeight;
  }).join('\n');
}))JS");

// Clears the selection as the engine's standard command does.
struct EngineInvoker : CommandInvoker {
  explicit EngineInvoker(testing::EnginePageWindows& pages) : pages(pages) {}
  // Every command, whatever its group and number, is recorded and then answered with Unselect. A
  // wrong number would therefore still clear the selection, so a test that cares has to check the
  // record itself.
  void RunEngineCommand(bool browser_group, int number) override {
    invoked.push_back({browser_group, number});
    pages.Widget()->page()->triggerAction(QWebEnginePage::Unselect);
  }
  testing::EnginePageWindows& pages;
  std::vector<std::pair<bool, int>> invoked;
};

class MarkingEngineTest : public ::testing::Test {
 protected:
  MarkingEngineTest()
      : marking_({p_.commands, p_.windows, p_.events, search_box_, highlighter_, invoker_}) {
    // The page actions are usable once their subsystem is attached, as here.
  }

  // The page has no doctype, so the engine shows it in quirks mode. A test that needs standards
  // mode or a frameset gives its whole markup to the server instead.
  void Serve(const std::string& path, const std::string& body) {
    p_.server.Serve(path, "<html><head><title>t</title></head><body>" + body + "</body></html>");
  }

  // Highlights the page of the first window and waits for the run to end.
  void Highlight(const std::string& text, bool scroll = false) {
    // The text is taken in code page 932. Plain ASCII is the same there, so callers convert only
    // when other characters may occur.
    highlighter_.HighlightSelection(p_.windows.Tab(0), text, scroll);
    ASSERT_TRUE(WaitUntil([&] { return highlighter_.Running() == 0; }));
  }

  // The argument is a script expression for the document to read, such as "frames[0].document". It
  // is put in parentheses behind the function text, which turns that text into a call.
  std::vector<std::string> Highlights(const QString& document = "document") {
    const QString text = p_.Eval(kHighlightsOf + "(" + document + ")").toString();
    std::vector<std::string> lines;
    // Splitting an empty string gives one empty entry, so without this return a page with no
    // highlights would seem to have one.
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
    return lines;
  }

  // Gives the id of the element around the start of the selection, a colon and the selected text,
  // for example "a:apple" for the word in the paragraph with id a. No selection and a collapsed
  // one both give an empty string.
  std::string SelectionParent() {
    return p_
        .Eval(
            "(function () { var s = getSelection();"
            " return s.rangeCount && !s.isCollapsed ? s.anchorNode.parentNode.id + ':' +"
            " s.toString() : ''; })()")
        .toString()
        .toStdString();
  }

  // Members are built in this order and destroyed in reverse. The page windows come first because
  // the invoker binds to them and the marking commands are handed parts of them, and the commands
  // come last because they are given all the others.
  testing::EnginePageWindows p_;
  HistoryBoxModel search_box_;
  Highlighter highlighter_;
  EngineInvoker invoker_{p_};
  MarkingCommands marking_;
};

// Builds one line in the form that Highlights() returns. The last part is the computed font
// weight, in which bold reads as 700.
std::string Mark(const std::string& text, const char* colour) {
  return text + "|" + colour + "|700";
}

struct HighlightCase {
  const char* name;
  std::string body;
  std::string words;
  std::vector<std::string> highlights;
};

// A word's place in the search decides its colour: the first is yellow, the second cyan. Matching
// ignores case but the page keeps its own spelling, so "Apple" is expected with its capital. The
// quoted phrase has to come back as one span although an element boundary runs through it, while a
// lone "red" or "apple" stays unmarked.
TEST_F(MarkingEngineTest, SearchWordsLightUpInTheColoursOfTheirPositions) {
  const std::vector<HighlightCase> cases = {
      {"apple yellow, pear cyan",
       "<p>an apple, a pear and another Apple</p>",
       "apple pear",
       {Mark("apple", kYellow), Mark("pear", kCyan), Mark("Apple", kYellow)}},
      {"a quoted phrase is one word, also across elements",
       "<p>a red <i>apple</i>, a red pear, an apple</p>",
       "\"red apple\" pear",
       {Mark("red apple", kYellow), Mark("pear", kCyan)}},
      {"words of markup and pattern characters are plain text",
       "<p>x a.b y &lt;i&gt; z a+b</p>",
       "a.b <i>",
       {Mark("a.b", kYellow), Mark("<i>", kCyan)}},
      {"full-width spaces separate words",
       "<p>apple pear</p>",
       "apple\xE3\x80\x80pear",
       {Mark("apple", kYellow), Mark("pear", kCyan)}},
      {"a page in standards mode is highlighted too",
       "<p>an apple</p>",
       "apple",
       {Mark("apple", kYellow)}},
  };
  int n = 0;
  for (const HighlightCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = "/h" + std::to_string(n++) + ".html";
    // The case's name selects its markup: only a name containing "standards" gets a doctype, so
    // renaming a case can change what it tests.
    if (std::string(c.name).find("standards") != std::string::npos) {
      p_.server.Serve(path, "<!DOCTYPE html><html><body>" + c.body + "</body></html>");
    } else {
      Serve(path, c.body);
    }
    ASSERT_TRUE(p_.Open(path));
    // The full-width space, bytes E3 80 80 in UTF-8, becomes 81 40 in code page 932, and the
    // highlighter has to split the words there.
    Highlight(common::Utf8ToCp932(c.words));
    EXPECT_EQ(Highlights(), c.highlights);
  }
  EXPECT_EQ(p_.Eval("document.getElementsByTagName('I').length").toInt(), 0)
      << "the word <i> made an element";
}

TEST_F(MarkingEngineTest, TheMarkerSwitchedOffHighlightsThePageOnceMore) {
  Serve("/m.html", "<p>apple and apple</p>");
  ASSERT_TRUE(p_.Open("/m.html"));
  search_box_.SetText("apple");
  ASSERT_TRUE(p_.commands.Execute(cmd::kMarker));
  EXPECT_TRUE(p_.commands.Checked(cmd::kMarker));
  ASSERT_TRUE(WaitUntil([&] { return highlighter_.Running() == 0; }));
  EXPECT_EQ(Highlights().size(), 2u);

  ASSERT_TRUE(p_.commands.Execute(cmd::kMarker));
  EXPECT_FALSE(p_.commands.Checked(cmd::kMarker));
  ASSERT_TRUE(WaitUntil([&] { return highlighter_.Running() == 0; }));
  // The highlights shown stay, and each occurrence is highlighted once more inside them.
  EXPECT_EQ(Highlights().size(), 4u);
  // The child selector counts only spans directly inside another highlight: two outer and two
  // inner ones make up the four above.
  EXPECT_EQ(p_.Eval("document.querySelectorAll('span[id=Vrnk_Search] > span[id=Vrnk_Search]')"
                    ".length")
                .toInt(),
            2);
}

TEST_F(MarkingEngineTest, AnInlineFrameKeepsTheHighlightInTheMainDocument) {
  Serve("/inner.html", "<p>apple inside</p>");
  Serve("/i.html", "<p>apple outside</p><iframe src='/inner.html'></iframe>");
  ASSERT_TRUE(p_.Open("/i.html"));
  // An iframe starts with an empty document that can already count as complete, so the wait also
  // asks for text in the body. Without it the empty check on the frame could pass before its page
  // was there.
  ASSERT_TRUE(WaitUntil([&] {
    return p_
        .Eval(
            "frames[0].document.readyState === 'complete' && "
            "frames[0].document.body.textContent.length > 0")
        .toBool();
  }));
  Highlight("apple");
  EXPECT_EQ(Highlights(), std::vector<std::string>{Mark("apple", kYellow)});
  EXPECT_TRUE(Highlights("frames[0].document").empty());
}

TEST_F(MarkingEngineTest, AFramesetIsHighlightedInEveryFrame) {
  Serve("/f0.html", "<p>apple left</p>");
  Serve("/f1.html", "<p>pear and apple right</p>");
  p_.server.Serve("/fs.html",
                  "<html><head><title>fs</title></head><frameset cols='50%,50%'>"
                  "<frame src='/f0.html'><frame src='/f1.html'></frameset></html>");
  ASSERT_TRUE(p_.Open("/fs.html"));
  ASSERT_TRUE(WaitUntil([&] {
    return p_
        .Eval(
            "frames.length === 2 && Array.from(frames).every(function (f) {"
            " return f.document.readyState === 'complete' && f.document.body; })")
        .toBool();
  }));
  // Colours follow the order of the search words, not of the page: in the right frame "pear" comes
  // first and is still cyan, and "apple" after it is yellow.
  Highlight("apple pear");
  EXPECT_EQ(Highlights("frames[0].document"), std::vector<std::string>{Mark("apple", kYellow)});
  EXPECT_EQ(Highlights("frames[1].document"),
            (std::vector<std::string>{Mark("pear", kCyan), Mark("apple", kYellow)}));
}

TEST_F(MarkingEngineTest, TheFirstHitIsScrolledToTheMiddleOfTheView) {
  Serve("/long.html",
        "<div style='height:3000px'>top</div><p id=hit>apple</p>"
        "<div style='height:3000px'>bottom</div>");
  ASSERT_TRUE(p_.Open("/long.html"));
  Highlight("apple", true);
  // The scroll position reaches the view separately from the end of the run, so it gets a wait of
  // its own before the page is measured.
  ASSERT_TRUE(WaitUntil([&] { return p_.View().ScrollTop() > 0; }));
  const int middle = p_.Eval("Math.trunc(innerHeight / 2)").toInt();
  const int top =
      p_.Eval("Math.round(document.getElementById('hit').getBoundingClientRect().top)").toInt();
  // The rectangle's top is relative to the visible area, so a centred hit reads as half the inner
  // height. One pixel is allowed for rounding.
  EXPECT_NEAR(top, middle, 1);
  EXPECT_GT(p_.Eval("document.scrollingElement.scrollTop").toInt(), 2000);
}

TEST_F(MarkingEngineTest, APageWithMoreThan230SpansStaysAsItIs) {
  struct Case {
    int spans;
    std::size_t highlights;
  };
  // The two cases sit on either side of the limit: 230 existing spans still allow the highlight,
  // 231 prevent it. The filler spans have no id, so Highlights() does not count them.
  for (const Case c : {Case{230, 1}, Case{231, 0}}) {
    SCOPED_TRACE(c.spans);
    std::string body = "<p>apple</p>";
    for (int i = 0; i < c.spans; ++i) body += "<span>s</span>";
    const std::string path = "/s" + std::to_string(c.spans) + ".html";
    Serve(path, body);
    ASSERT_TRUE(p_.Open(path));
    Highlight("apple");
    EXPECT_EQ(Highlights().size(), c.highlights);
  }
}

TEST_F(MarkingEngineTest, PageSearchWalksTheOccurrencesOfOneTermAndThenTheNext) {
  Serve("/w.html", "<p id=a>apple</p><p id=b>an apple</p><p id=c>a pear</p>");
  ASSERT_TRUE(p_.Open("/w.html"));
  search_box_.SetText("apple pear");
  // The whole text comes first as a term of its own, as it differs from the first word.
  const std::vector<std::string> expected = {"", "a:apple", "b:apple", "", "c:pear", ""};
  for (std::size_t press = 0; press < expected.size(); ++press) {
    SCOPED_TRACE(press);
    // The selection is already empty before the first press, so an empty result alone proves
    // nothing. A miss counts only once the record has grown past this size.
    const std::size_t cleared = invoker_.invoked.size();
    ASSERT_TRUE(p_.commands.Execute(cmd::kPageSearch));
    // A miss is answered by clearing the selection, which the page then shows.
    const bool miss = expected[press].empty();
    EXPECT_TRUE(WaitUntil([&] {
      return (!miss || invoker_.invoked.size() > cleared) && SelectionParent() == expected[press];
    })) << SelectionParent();
  }
  EXPECT_EQ(marking_.Terms().items, (std::vector<std::string>{"apple pear", "apple", "pear"}));
  EXPECT_EQ(invoker_.invoked.front(), (std::pair<bool, int>{false, kClearSelectionCommand}));
}

TEST_F(MarkingEngineTest, LineMarkersPaintTheSelectionOrLeaveAnEmptySpanAtTheCaret) {
  Serve("/r.html", "<p id=p>one two three</p>");
  ASSERT_TRUE(p_.Open("/r.html"));
  const QString marked =
      "Array.from(document.querySelectorAll('span'), function (s) {"
      " return s.textContent + '|' + s.getAttribute('style'); }).join(',')";
  ASSERT_TRUE(p_.commands.Execute(cmd::kRedMarker));
  ASSERT_TRUE(WaitUntil([&] { return !p_.Eval(marked).toString().isEmpty(); }));
  EXPECT_EQ(p_.Eval(marked).toString(), "|background-color: #FF9999");

  // The last child is the text node "one two three", and offsets 4 to 7 in it cover "two". The
  // empty span left by the red marker stays in the list, so the blue one is expected as a second
  // entry.
  p_.Eval(
      "(function () { var t = document.getElementById('p').lastChild;"
      " getSelection().setBaseAndExtent(t, 4, t, 7); })()");
  ASSERT_TRUE(p_.commands.Execute(cmd::kBlueMarker));
  ASSERT_TRUE(WaitUntil([&] { return p_.Eval(marked).toString().contains("two"); }));
  EXPECT_EQ(p_.Eval(marked).toString(), "|background-color: #FF9999,two|background-color: #00FFFF");
  EXPECT_EQ(p_.Eval("document.getElementById('p').textContent").toString(), "one two three");
}

TEST_F(MarkingEngineTest, EditModeIsSwitchedOffByTheNextNavigation) {
  Serve("/e1.html", "<p>edit me</p>");
  Serve("/e2.html", "<p>next</p>");
  ASSERT_TRUE(p_.Open("/e1.html"));
  ASSERT_TRUE(p_.commands.Execute(cmd::kEditMode));
  EXPECT_TRUE(p_.commands.Checked(cmd::kEditMode));
  EXPECT_TRUE(WaitUntil([&] { return p_.Eval("document.designMode").toString() == "on"; }));

  ASSERT_TRUE(p_.Open("/e2.html"));
  // A new document starts with designMode off in any case. The command's checked state lives
  // outside the page, so it has to be reset by the navigation itself.
  EXPECT_FALSE(p_.commands.Checked(cmd::kEditMode));
  EXPECT_EQ(p_.Eval("document.designMode").toString(), "off");
}

TEST_F(MarkingEngineTest, AHighlightEndsQuietlyWhenItsPageGoesAway) {
  std::string body;
  for (int i = 0; i < 3000; ++i) body += "apple ";
  Serve("/big.html", "<p>" + body + "</p>");
  Serve("/after.html", "<p>after</p>");
  ASSERT_TRUE(p_.Open("/big.html"));
  highlighter_.HighlightSelection(p_.windows.Tab(0), "apple", false);
  // Waiting for the first highlight makes sure the run has begun before the navigation replaces
  // its document. The 3000 occurrences leave it work that can still be pending then.
  ASSERT_TRUE(WaitUntil([&] { return !Highlights().empty(); }));
  p_.windows.UrlNav(p_.server.Url("/after.html"));
  EXPECT_TRUE(WaitUntil([&] { return highlighter_.Running() == 0; }));

  highlighter_.HighlightSelection(p_.windows.Tab(0), "after", false);
  // The window is closed straight after the run is requested, with no wait between, and the count
  // of running highlights still has to return to zero.
  p_.windows.Closed(p_.windows.Tab(0).Frame());
  EXPECT_TRUE(WaitUntil([&] { return highlighter_.Running() == 0; }));
}

}  // namespace
}  // namespace vorlane
