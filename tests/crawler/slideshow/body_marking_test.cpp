/*
 * Checks how keyword marking rewrites a page's HTML and how the marks are taken out again.
 * MarkWords turns the keyword text into a word list, MarkColour gives a word its colour by its
 * position in that list, and MarkBodyHtml wraps the hits it finds between tags in a coloured span.
 * The restoring tests hand UnmarkBodyHtml the same list that made the marks and expect the first
 * body back.
 */
#include "crawler/slideshow/body_marking.h"

#include <gtest/gtest.h>

#include "common/sj.h"

namespace zarn {
namespace {

std::string Span(const std::string& word, const std::string& colour) {
  return "<span style=\"COLOR: black; background-color: " + colour + "\">" + word + "</span>";
}

TEST(BodyMarking, ColoursByWordNumber) {
  // Words 0 to 5 have colours of their own. In the cases beyond them the decimal number itself
  // stands between "#F" and "FF00", so 6 gives #F6FF00 and 12 the longer #F12FF00.
  const struct {
    int k;
    const char* colour;
  } cases[] = {{0, "#FFFF00"}, {1, "#00FFFF"}, {2, "#FF00FF"}, {3, "#00FF00"},
               {4, "#FF0000"}, {5, "#C0C0C0"}, {6, "#F6FF00"}, {12, "#F12FF00"}};
  for (const auto& c : cases) EXPECT_EQ(MarkColour(c.k), c.colour) << c.k;
}

TEST(BodyMarking, WordsAreTheItemsOfTheWordTextWithIdeographicSpacesAsBlanks) {
  // The quotes keep "a b" one word although it holds a blank; the wide space and the comma both
  // separate.
  EXPECT_EQ(MarkWords(common::Sj("猫　犬,\"a b\" c")),
            (std::vector<std::string>{"猫", "犬", "a b", "c"}));
}

TEST(BodyMarking, MarksTextBetweenTagsOnly) {
  const std::vector<std::string> words = {"cat", "dog"};
  // Matching ignores case, but the span holds the word as the list spells it: "Cat" in the link
  // comes out as "cat".
  const struct {
    const char* html;
    std::string marked;
  } cases[] = {
      // Text only: never a link's address or a tag's name.
      {"<a href=\"http://cat.example/dog\">Cat and dog</a>", "<a href=\"http://cat.example/dog\">" +
                                                                 Span("cat", "#FFFF00") + " and " +
                                                                 Span("dog", "#00FFFF") + "</a>"},
      // A text area's text and an option's text stay as they are; a title's does not.
      {"<p>cat</p><textarea>cat dog</textarea><select><option>dog</option></select>",
       "<p>" + Span("cat", "#FFFF00") +
           "</p><textarea>cat dog</textarea><select><option>dog"
           "</option></select>"},
      {"<b>cat</B><TEXTAREA>cat</TEXTAREA><i>dog</title>", "<b>" + Span("cat", "#FFFF00") +
                                                               "</B><TEXTAREA>cat</TEXTAREA><i>" +
                                                               Span("dog", "#00FFFF") + "</title>"},
      // Text before the first tag's end and after the last tag is left alone.
      {"cat <b>dog</b> cat", "cat <b>" + Span("dog", "#00FFFF") + "</b> cat"},
      {"no tags at all: cat", "no tags at all: cat"},
      {"<p>unclosed cat", "<p>unclosed cat"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MarkBodyHtml(c.html, words), c.marked) << c.html;
}

TEST(BodyMarking, TheSeventhWordIsNeverMarked) {
  const std::vector<std::string> words = {"a1", "a2", "a3", "a4", "a5", "a6", "a7"};
  const std::string marked = MarkBodyHtml("<p>a1 a2 a3 a4 a5 a6 a7</p>", words);
  EXPECT_NE(marked.find(Span("a6", "#C0C0C0")), std::string::npos);
  // A marked word stands directly between ">" and "<", while the plain a7 follows a blank, so this
  // would find a span of any colour.
  EXPECT_EQ(marked.find(">a7<"), std::string::npos);
  EXPECT_NE(marked.find(" a7</p>"), std::string::npos);
}

TEST(BodyMarking, ALaterWordIsNotMarkedInsideAnEarlierMarkAndUnmarkingRestoresTheBody) {
  // "black" and "span" occur in the markup of a marked word; "at" inside "cat".
  const std::vector<std::string> words = MarkWords(common::Sj("cat,black,span,at,猫"));
  const std::string body =
      "<div class=\"x\">cat is black, span at 猫</div>\n<p>cats</p><!-- cat --><a "
      "href=\"cat\">x</a>";
  const std::string marked = MarkBodyHtml(body, words);
  EXPECT_NE(marked.find(Span("cat", "#FFFF00") + " is " + Span("black", "#00FFFF")),
            std::string::npos);
  EXPECT_NE(marked.find(Span("猫", "#FF0000")), std::string::npos);
  // The round trip is exact only because the body spells its marked words as the list does; a
  // "Cat" would come back as "cat".
  EXPECT_EQ(UnmarkBodyHtml(marked, words), body);
}

TEST(BodyMarking, ALargeBodyIsMarkedAndUnmarked) {
  std::string body;
  for (int i = 0; i < 200000; ++i) body += "<p>keyword text " + std::to_string(i) + "</p>";
  const std::vector<std::string> words = {"keyword"};
  const std::string marked = MarkBodyHtml(body, words);
  EXPECT_GT(marked.size(), body.size());
  EXPECT_EQ(UnmarkBodyHtml(marked, words), body);
}

}  // namespace
}  // namespace zarn
