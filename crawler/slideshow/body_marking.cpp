/*
 * Highlights search words in HTML by wrapping them in coloured spans, and removes those spans
 * again. MarkWords turns the typed CP932 text into UTF-8 words; MarkBodyHtml walks the markup and
 * passes the text between tags to MarkRun. UnmarkBodyHtml rebuilds each span with MarkedWord and
 * searches for it, so it needs the same words in the same order: a word's position picks its
 * colour.
 */
#include "crawler/slideshow/body_marking.h"

#include "common/codeset.h"
#include "common/comma_text.h"
#include "common/cp932_text.h"
#include "common/sj.h"

namespace zarn {
namespace {

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// In UTF-8 a byte-wise match of a whole needle never starts inside a character, so folding
// ASCII letters byte by byte is enough.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from = 0) {
  // An empty needle must report no match: the replace loops advance by the needle's length and
  // would never end.
  if (needle.empty() || needle.size() > text.size()) return std::string_view::npos;
  const char first = FoldAscii(needle.front());
  for (std::size_t at = from; at + needle.size() <= text.size(); ++at) {
    if (FoldAscii(text[at]) != first) continue;
    std::size_t i = 1;
    while (i < needle.size() && FoldAscii(text[at + i]) == FoldAscii(needle[i])) ++i;
    if (i == needle.size()) return at;
  }
  return std::string_view::npos;
}

// The search resumes after the replaced piece of the input, so inserted text is not searched and a
// replacement may contain `from`.
std::string ReplaceAllNoCase(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t done = 0;
  for (std::size_t at = FindNoCase(text, from); at != std::string_view::npos;
       at = FindNoCase(text, from, done)) {
    out.append(text.substr(done, at - done)).append(to);
    done = at + from.size();
  }
  out.append(text.substr(done));
  return out;
}

// Words after the sixth are left unmarked by MarkRun, though UnmarkBodyHtml tries up to ten.
constexpr std::size_t kWordsMarked = 6;
constexpr std::size_t kWordsUnmarked = 10;
// An end tag right after a text run is looked for in the first positions of its markup.
constexpr std::size_t kEndTagReach = 9;

// The "/t" or "/T" of a text area's end tag, with the tag's first "e" or "E" two places on;
// or the "/o" or "/O" of an option's end tag.
bool EndsTextAreaOrOption(std::string_view markup) {
  // One character more than the reach, so that a two-character needle can still start at the last
  // allowed position, 8.
  const std::string_view head = markup.substr(0, kEndTagReach + 1);
  auto starts_within = [&](std::string_view needle) {
    const std::size_t at = head.find(needle);
    return at != std::string_view::npos && at < kEndTagReach ? at : std::string_view::npos;
  };
  for (std::string_view slash_t : {std::string_view("/t"), std::string_view("/T")}) {
    const std::size_t at = starts_within(slash_t);
    if (at == std::string_view::npos) continue;
    // In "</textarea>" the "/t" is at 1 and the first "e" at 3, which matches. In "</title>" and
    // "</table>" the first "e" is at 6, so their text is still marked.
    if (markup.find('e') == at + 2 || markup.find('E') == at + 2) return true;
  }
  return starts_within("/o") != std::string_view::npos ||
         starts_within("/O") != std::string_view::npos;
}

// One text run with the words marked: the words are replaced in order, each only in the parts
// no earlier word has marked.
std::string MarkRun(std::string_view run, const std::vector<std::string>& words) {
  struct Part {
    std::string text;
    bool marked;
  };
  // Splitting keeps later words out of the inserted spans. With the words "cat" and "a", the run
  // "cat hat" becomes a marked "cat" and a plain " hat"; "a" is then found only in " hat", not in
  // "cat" or in the word "span".
  std::vector<Part> parts{{std::string(run), false}};
  const std::size_t count = std::min(words.size(), kWordsMarked);
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& word = words[k];
    // Skipped but still counted, so the words after it keep their colours.
    if (word.empty()) continue;
    std::vector<Part> next;
    for (Part& part : parts) {
      if (part.marked) {
        next.push_back(std::move(part));
        continue;
      }
      std::size_t from = 0;
      for (std::size_t at = FindNoCase(part.text, word); at != std::string::npos;
           at = FindNoCase(part.text, word, from)) {
        // Adjacent matches leave nothing between them, and no empty part is added.
        if (at > from) next.push_back({part.text.substr(from, at - from), false});
        next.push_back({MarkedWord(word, static_cast<int>(k)), true});
        from = at + word.size();
      }
      if (from < part.text.size()) next.push_back({part.text.substr(from), false});
    }
    parts = std::move(next);
  }
  std::string out;
  for (const Part& part : parts) out += part.text;
  return out;
}

}  // namespace

std::string MarkColour(int k) {
  static const char* const kColours[] = {"#FFFF00", "#00FFFF", "#FF00FF",
                                         "#00FF00", "#FF0000", "#C0C0C0"};
  if (k >= 0 && k < 6) return kColours[k];
  // Positions past the table put the number into the colour: 6 gives "#F6FF00".
  return "#F" + std::to_string(k) + "FF00";
}

std::string MarkedWord(std::string_view word, int k) {
  return "<span style=\"COLOR: black; background-color: " + MarkColour(k) + "\">" +
         std::string(word) + "</span>";
}

std::vector<std::string> MarkWords(std::string_view word_text) {
  const std::string& ideographic_space = common::Sj("　");
  std::string text(word_text);
  // A plain byte search could match across two characters: the space is 81 40 in CP932, and "メ@"
  // is 83 81 40. This has to happen before the conversion to UTF-8 below.
  for (std::size_t at = common::FindSjis(text, ideographic_space); at != std::string::npos;
       at = common::FindSjis(text, ideographic_space, at + 1)) {
    text.replace(at, ideographic_space.size(), " ");
  }
  std::vector<std::string> words = common::ReadCommaText(text);
  for (std::string& word : words) word = common::Cp932ToUtf8(word);
  return words;
}

// For "<p>cat</p>", "<p>" is copied, "cat" is marked and "</p>" starts the next round. Text before
// the first '>' or after the last tag is copied unmarked.
std::string MarkBodyHtml(std::string_view html, const std::vector<std::string>& words) {
  std::string out;
  out.reserve(html.size() + html.size() / 8);
  std::string_view rest = html;
  while (!rest.empty()) {
    const std::size_t tag_end = rest.find('>');
    if (tag_end == std::string_view::npos) {
      out += rest;
      break;
    }
    out += rest.substr(0, tag_end + 1);
    rest.remove_prefix(tag_end + 1);
    const std::size_t next_tag = rest.find('<');
    if (next_tag == std::string_view::npos) {
      out += rest;
      break;
    }
    const std::string_view run = rest.substr(0, next_tag);
    rest.remove_prefix(next_tag);
    if (run.empty()) continue;
    // `rest` now begins at the tag after the run, which is how the end tag is recognised. Text
    // areas and options do not render inner tags, so a span there would not work as a highlight.
    out += EndsTextAreaOrOption(rest) ? std::string(run) : MarkRun(run, words);
  }
  return out;
}

std::string UnmarkBodyHtml(std::string_view html, const std::vector<std::string>& words) {
  std::string out(html);
  const std::size_t count = std::min(words.size(), kWordsUnmarked);
  for (std::size_t k = 0; k < count; ++k) {
    if (words[k].empty()) continue;
    // The index must be the one used in marking, since the colour is part of the text searched
    // for.
    out = ReplaceAllNoCase(out, MarkedWord(words[k], static_cast<int>(k)), words[k]);
  }
  return out;
}

}  // namespace zarn
