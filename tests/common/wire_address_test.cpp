/*
 * Checks the form in which an address or a search word is sent. Path and fragment go as
 * percent-encoded UTF-8, while the query follows the code set passed in. A shared table supplies
 * characters with their expected form in each encoding, and a local one covers ordinary kanji,
 * whitespace and text that is already encoded.
 */
#include "common/wire_address.h"

#include <gtest/gtest.h>

#include "support/characters_beyond_sjis.h"

namespace common {
namespace {

using test_support::kCharactersBeyondSjis;

TEST(WireAddressTest, EachCharacterGoesAsUtf8InThePathAndInThePageCodeSetInTheQuery) {
  for (const auto& c : kCharactersBeyondSjis) {
    const std::string address = "http://h/p/" + c.cp932 + ".html?q=" + c.cp932 + "#" + c.cp932;
    EXPECT_EQ(WireAddress(address),
              "http://h/p/" + c.utf8_percent + ".html?q=" + c.utf8_percent + "#" + c.utf8_percent)
        << c.name;
    // Only the query changes with the code set: the fragment after it is still expected in UTF-8.
    EXPECT_EQ(
        WireAddress(address, CodeSet::kCp932),
        "http://h/p/" + c.utf8_percent + ".html?q=" + c.sjis_query_percent + "#" + c.utf8_percent)
        << c.name;
  }
}

TEST(WireAddressTest, JapaneseQueriesFollowThePageAndTheRestStaysAsWritten) {
  const std::string kanji = "\x8a\xbf";  // 漢, U+6F22
  struct Case {
    std::string address;
    CodeSet query;
    std::string wire;
  };
  // The same kanji gives three query forms, and for CP932 its own two bytes, 8A BF, are simply
  // escaped. References to ASCII characters such as "&#60;" stay as written, unlike the one for
  // U+1F600.
  const Case cases[] = {
      {"http://h/" + kanji + "?k=" + kanji, CodeSet::kUtf8, "http://h/%E6%BC%A2?k=%E6%BC%A2"},
      {"http://h/" + kanji + "?k=" + kanji, CodeSet::kCp932, "http://h/%E6%BC%A2?k=%8A%BF"},
      {"http://h/" + kanji + "?k=" + kanji, CodeSet::kEucJp, "http://h/%E6%BC%A2?k=%B4%C1"},
      {"http://h/a b/\tc\r\n.html", CodeSet::kUtf8, "http://h/a%20b/c.html"},
      // Line breaks go first: the two halves of a reference around one are one character.
      {"http://h/&#x1F6\n00;", CodeSet::kUtf8, "http://h/%F0%9F%98%80"},
      {"http://h/%E6%BC%A2.html?a=1&b=%26#top", CodeSet::kUtf8,
       "http://h/%E6%BC%A2.html?a=1&b=%26#top"},
      {"http://h/&#x41;.html?x=&#60;", CodeSet::kCp932, "http://h/&#x41;.html?x=&#60;"},
      {"", CodeSet::kUtf8, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WireAddress(c.address, c.query), c.wire) << c.address;
    // Encoding has to be repeatable: an existing "%E6" must not turn into "%25E6" on a second
    // pass.
    EXPECT_EQ(WireAddress(c.wire, c.query), c.wire) << "again: " << c.wire;
  }
}

TEST(EncodeQueryKeywordTest, SearchWordsBeyondShiftJisReachEveryCodeSetWhole) {
  for (const auto& c : kCharactersBeyondSjis) {
    // The space shows the difference from an address: a keyword writes it as "+", not "%20".
    const std::string keyword = "caf " + c.cp932;
    EXPECT_EQ(EncodeQueryKeyword(keyword, CodeSet::kUtf8), "caf+" + c.utf8_percent) << c.name;
    EXPECT_EQ(EncodeQueryKeyword(keyword, CodeSet::kCp932), "caf+" + c.sjis_keyword) << c.name;
    EXPECT_EQ(EncodeQueryKeyword(keyword, CodeSet::kEucJp), "caf+" + c.euc_keyword) << c.name;
  }
}

}  // namespace
}  // namespace common
