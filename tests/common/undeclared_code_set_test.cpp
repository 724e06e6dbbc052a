/*
 * Checks when a code set is named for bytes that arrive without one. One Japanese sentence is held
 * in UTF-8, CP932 and EUC-JP, wrapped in a small feed or page, and passed to UndeclaredCodeSet
 * with a content type. The rows vary one thing at a time: the bytes, the type, or the place where
 * a code set is declared.
 */
#include "common/undeclared_code_set.h"

#include <gtest/gtest.h>

#include <string>

#include "common/codeset.h"

namespace common {
namespace {

const std::string kText = "明日は駅前の本屋で新しい小説を買います。";
// Built from kText at start-up, so it must stay below it: objects in one file are initialized in
// the order they are defined.
const std::string kSjis = Utf8ToCp932(kText);
// The same text in EUC-JP.
const std::string kEuc =
    "\xCC\xC0\xC6\xFC\xA4\xCF\xB1\xD8\xC1\xB0\xA4\xCE\xCB\xDC\xB2\xB0\xA4\xC7\xBF\xB7\xA4\xB7"
    "\xA4\xA4\xBE\xAE\xC0\xE2\xA4\xF2\xC7\xE3\xA4\xA4\xA4\xDE\xA4\xB9\xA1\xA3";

// The title's bytes go in unconverted, so they alone decide the feed's code set; the rest is
// ASCII. An empty declaration makes the feed start at the rss tag.
std::string Feed(const std::string& declaration, const std::string& title) {
  return declaration + "<rss version=\"2.0\"><channel><title>" + title + "</title></channel></rss>";
}

// A page shows in another code set only when nothing declares one and its bytes are Japanese
// but not UTF-8: what a server or the page itself declares is kept, and so is any other type.
TEST(UndeclaredCodeSetTest, NamesTheDetectedCodeSetOnlyWhereNothingDeclaresOne) {
  // Has a version but no encoding, so it does not count as declaring a code set.
  const std::string plain = "<?xml version=\"1.0\"?>";
  const struct {
    const char* name;
    // A std::string because the UTF-16 row holds NUL bytes: its length of 6 is passed, as a bare
    // literal would end after three.
    std::string bytes;
    std::string content_type;
    // Empty means that no code set is named.
    std::string expected;
  } kCases[] = {
      {"Shift_JIS as application/xml", Feed(plain, kSjis), "application/xml", "Shift_JIS"},
      {"EUC-JP as text/xml", Feed(plain, kEuc), "text/xml", "EUC-JP"},
      {"a +xml type, no declaration at all", Feed("", kSjis), "application/rss+xml", "Shift_JIS"},
      {"ISO-2022-JP", Feed(plain, "\x1b$BF|K\\\x1b(B"), "application/atom+xml", "ISO-2022-JP"},
      {"blanks before the declaration", "\r\n " + Feed(plain, kEuc), "Application/XML ", "EUC-JP"},
      {"EUC-JP plain text", "news: " + kEuc, "text/plain", "EUC-JP"},
      {"an HTML page", "<html><body>" + kEuc + "</body></html>", "text/html", "EUC-JP"},
      {"UTF-8 reads right already", Feed(plain, kText), "application/xml", ""},
      {"ASCII reads right already", Feed(plain, "news"), "application/xml", ""},
      {"the server's charset", Feed(plain, kSjis), "application/xml; charset=UTF-8", ""},
      {"a quoted charset after another parameter", Feed(plain, kSjis),
       "text/xml; q=1; Charset=\"EUC-JP\"", ""},
      {"the declaration's encoding", Feed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", kSjis),
       "application/xml", ""},
      {"a meta charset", "<html><head><meta charset=\"gbk\"></head>" + kEuc, "text/html", ""},
      {"a UTF-8 mark", "\xEF\xBB\xBF" + Feed(plain, kSjis), "application/xml", ""},
      {"a UTF-16 mark", std::string("\xFF\xFE<\0r\0", 6), "application/xml", ""},
      {"bytes of no Japanese code set", "caf\xE9 cr\xE8me", "text/plain", ""},
      {"an image", kSjis, "image/png", ""},
      {"no type", Feed(plain, kSjis), "", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(UndeclaredCodeSet(c.bytes, c.content_type), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace common
