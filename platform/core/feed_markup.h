#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::xml_detail {

// The longest text one declared entity may stand for, and all declared entities together in
// one document. Beyond either, the document is refused: that is how a small document turns
// into a huge text.
inline constexpr std::size_t kMaxEntityText = 4 * 1024;
inline constexpr std::size_t kMaxEntityExpansion = 1024 * 1024;

struct RepairedMarkup {
  std::string markup;
  bool repaired = false;  // whether anything had to be mended
};

// The markup of a feed (UTF-8) rewritten so that an XML parser reads it as its author meant,
// with no entity and no DTD left for the parser to expand or load: every entity reference
// outside comments, CDATA sections and processing instructions becomes the character or text
// it stands for (the five of XML, the HTML 4 set, the internal entities the document's DOCTYPE
// declares); a reference to anything else (an external entity, an unknown name) and a bare "&"
// stay as written, as text. A "<" that starts no markup becomes text, control characters XML
// cannot hold become blanks, and the DOCTYPE is left out. An end tag closes the elements left
// open inside its own, one that closes nothing open is dropped, and what is open at the end is
// closed. nullopt when the declared entities
// expand past the caps above, or refer to themselves. Pure; any thread.
std::optional<RepairedMarkup> RepairFeedMarkup(std::string_view utf8);

}  // namespace platform::xml_detail
