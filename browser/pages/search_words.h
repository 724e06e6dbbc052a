#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// The search words of the search box and how marking paints them. Texts are CP932. Pure.

// The search words of a search-box text: every full-width space made a blank, then read as a
// comma text (commas and blanks separate words, a part in double quotes is one word).
std::vector<std::string> SearchWords(std::string_view text);
// The text with every full-width space made a blank.
std::string BlankFullWidthSpaces(std::string_view text);

// The highlight colour of the word at `position`: six fixed colours, then "#F" + the position
// in decimal + "FF00" (position 12 gives "#F12FF00").
std::string HighlightColour(std::size_t position);
// What is pasted in front of and behind an occurrence's own markup to highlight it.
std::string HighlightOpening(std::string_view colour);
inline constexpr std::string_view kHighlightClosing = "</span>";

// The line markers: what is pasted in front of and behind the selection's markup.
std::string MarkerOpening(std::string_view background);
inline constexpr std::string_view kRedMarkerColour = "#FF9999";
inline constexpr std::string_view kBlueMarkerColour = "#00FFFF";

}  // namespace vorlane
