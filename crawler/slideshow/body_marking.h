#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// The keyword marking of the slideshow's page, on the body's markup as UTF-8 text (so every
// character of the page survives the round trip). Letter case is ignored for ASCII letters
// only, as everywhere in the programs. Pure.

// The colour of word number `k` (from 0): "#FFFF00", "#00FFFF", "#FF00FF", "#00FF00",
// "#FF0000", "#C0C0C0", and from 6 on "#F" + k + "FF00".
std::string MarkColour(int k);

// The marked form of word number `k`: a black span on the word's colour around the word.
std::string MarkedWord(std::string_view word, int k);

// The words to mark (UTF-8) from the word text (CP932): its comma-text items, ideographic
// spaces taken as blanks (which separate items).
std::vector<std::string> MarkWords(std::string_view word_text);

// Marks the first six words (letter case ignored, each occurrence replaced by the word's
// marked form, in word order) in every text between tags, except the text before an end tag
// of a text area or of an option. A later word is never marked inside the markup of an
// earlier one, so no marking nests and unmarking restores the text.
std::string MarkBodyHtml(std::string_view html, const std::vector<std::string>& words);

// Replaces every marked form of the first ten words (letter case ignored) by the bare word.
std::string UnmarkBodyHtml(std::string_view html, const std::vector<std::string>& words);

}  // namespace zarn
