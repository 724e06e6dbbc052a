/*
 * Checks three free functions with literal inputs and no page: the colour given to a word's
 * position, the markup put around an occurrence, and the splitting of a search text into words.
 */
#include "browser/pages/search_words.h"

#include <gtest/gtest.h>

#include "common/sj.h"

namespace vorlane {
namespace {

TEST(SearchWordsTest, ColoursByPosition) {
  // Positions 0 to 5 have fixed colours. From 6 on the decimal position goes between "#F" and
  // "FF00" as it stands, so 10 gives "#F10FF00" with seven digits after the sign.
  const std::vector<std::pair<std::size_t, std::string>> cases = {
      {0, "#FFFF00"}, {1, "#00FFFF"},   {2, "#FF00FF"},   {3, "#00FF00"},
      {4, "#FF0000"}, {5, "#C0C0C0"},   {6, "#F6FF00"},   {7, "#F7FF00"},
      {9, "#F9FF00"}, {10, "#F10FF00"}, {12, "#F12FF00"},
  };
  for (const auto& [position, colour] : cases) EXPECT_EQ(HighlightColour(position), colour);
}

TEST(SearchWordsTest, TheMarkupAroundAnOccurrence) {
  EXPECT_EQ(HighlightOpening("#00FFFF") + "x" + std::string(kHighlightClosing),
            "<span id=Vrnk_Search style=\"FONT-WEIGHT: bold; COLOR: black; background-color: "
            "#00FFFF\">x</span>");
  EXPECT_EQ(MarkerOpening(kRedMarkerColour), "<span style=\"background-color: #FF9999\">");
  EXPECT_EQ(MarkerOpening(kBlueMarkerColour), "<span style=\"background-color: #00FFFF\">");
}

TEST(SearchWordsTest, WordsOfASearchText) {
  using common::Sj;
  // A comma separates words like a space, and two spaces in a row yield no empty word between
  // them; an empty text yields no words at all.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"apple pear", {"apple", "pear"}},
      {"\"red apple\" pear", {"red apple", "pear"}},
      {"apple,pear  plum", {"apple", "pear", "plum"}},
      {Sj("りんご　なし"), {Sj("りんご"), Sj("なし")}},
      // A character whose trail byte is the full-width space's lead byte, before "@", is no
      // full-width space.
      {Sj("梶@"), {Sj("梶@")}},
      {"", {}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(SearchWords(text), words) << text;
}

}  // namespace
}  // namespace vorlane
