/*
 * Splits search text into words and builds the span tags that mark text in a page. Splitting
 * blanks the full-width spaces first, so that they separate words like ordinary blanks.
 */
#include "browser/pages/search_words.h"

#include <array>

#include "common/comma_text.h"
#include "common/cp932_text.h"
#include "common/sj.h"

namespace vorlane {

std::string BlankFullWidthSpaces(std::string_view text) {
  return common::ReplaceAllNoCase(text, common::Sj("\u3000"), " ");
}

std::vector<std::string> SearchWords(std::string_view text) {
  return common::ReadCommaText(BlankFullWidthSpaces(text));
}

std::string HighlightColour(std::size_t position) {
  static constexpr std::array<std::string_view, 6> kFixed = {"#FFFF00", "#00FFFF", "#FF00FF",
                                                             "#00FF00", "#FF0000", "#C0C0C0"};
  // Positions count from 0: position 5 takes the last fixed colour, and position 6 is the first
  // built one, "#F6FF00".
  if (position < kFixed.size()) return std::string(kFixed[position]);
  return "#F" + std::to_string(position) + "FF00";
}

std::string HighlightOpening(std::string_view colour) {
  return "<span id=Vrnk_Search style=\"FONT-WEIGHT: bold; COLOR: black; background-color: " +
         std::string(colour) + "\">";
}

std::string MarkerOpening(std::string_view background) {
  return "<span style=\"background-color: " + std::string(background) + "\">";
}

}  // namespace vorlane
