/*
 * Checks the conversions between CP932 and UTF-8, EUC-JP and ISO-2022-JP, and the choice of a code
 * set for unlabelled bytes. One sample text is spelled out in each code set and reused by the
 * conversion and detection tests. Characters that CP932 lacks travel as numeric references, and
 * the tables pin down which references are written and which are read back.
 */
#include "common/codeset.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// "日本語のテキスト～①" in each code set. The wave dash is 0x8160 in CP932 and 0xA1C1 in
// EUC-JP and ISO-2022-JP; the circled digit one is an NEC row-13 character.
const std::string kCp932 =
    "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67\x81\x60\x87\x40";
// The wave dash is spelled here as U+FF5E, the form that CP932's 0x8160 converts back to.
const std::string kUtf8 =
    "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9"
    "\xe3\x83\x88\xef\xbd\x9e\xe2\x91\xa0";
const std::string kEuc =
    "\xc6\xfc\xcb\xdc\xb8\xec\xa4\xce\xa5\xc6\xa5\xad\xa5\xb9\xa5\xc8\xa1\xc1\xad\xa1";
// The same codes as the EUC-JP sample with the high bit off, between the escapes into and out of
// the two-byte set: C6 FC becomes 46 7C, "F|". It stops before the circled digit.
const std::string kJis = "\x1b$BF|K\\8l$N%F%-%9%H!A\x1b(B";

TEST(CodesetTest, ConvertsEachCodeSetToCp932) {
  EXPECT_EQ(Utf8ToCp932(kUtf8), kCp932);
  EXPECT_EQ(Cp932ToUtf8(kCp932), kUtf8);
  EXPECT_EQ(EucJpToCp932(kEuc), kCp932);
  // The last two bytes, 87 40, are the circled digit that the JIS sample leaves out.
  EXPECT_EQ(Iso2022JpToCp932(kJis), kCp932.substr(0, kCp932.size() - 2));
}

// Checked in one direction only, because folding loses the difference: U+301C becomes 81 60, which
// reads back as U+FF5E.
TEST(CodesetTest, JisTableCharactersFoldToTheirCp932Forms) {
  struct Case {
    const char* name;
    const char* utf8;
    const char* cp932;
  };
  const Case cases[] = {
      {"wave dash U+301C", "\xe3\x80\x9c", "\x81\x60"},
      {"minus sign U+2212", "\xe2\x88\x92", "\x81\x7c"},
      {"double vertical line U+2016", "\xe2\x80\x96", "\x81\x61"},
      {"em dash U+2014", "\xe2\x80\x94", "\x81\x5c"},
      {"cent sign", "\xc2\xa2", "\x81\x91"},
      {"pound sign", "\xc2\xa3", "\x81\x92"},
      {"not sign", "\xc2\xac", "\x81\xca"},
      {"backslash and tilde stay ASCII", "\\~", "\\~"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.name;
}

// The characters users meet beyond Shift_JIS, and the CP932 ones that stay themselves.
struct KeptCharacter {
  const char* name;
  const char* utf8;
  const char* cp932;
};
// Each pair must hold both ways. A character beyond the BMP makes one reference, not two
// surrogates: F0 9F 98 80 is &#x1F600;. The yen sign also goes out as a reference, so it cannot be
// confused with a backslash.
const KeptCharacter kKeptCharacters[] = {
    {"e acute", "caf\xc3\xa9", "caf&#xE9;"},
    {"hangul", "\xed\x95\x9c", "&#xD55C;"},
    {"simplified hanzi", "\xe7\xae\x80", "&#x7B80;"},
    {"emoji", "a\xf0\x9f\x98\x80z", "a&#x1F600;z"},
    {"kanji beyond the BMP", "\xf0\xa0\xae\xb7", "&#x20BB7;"},
    {"yen sign is no backslash", "\xc2\xa5", "&#xA5;"},
    {"circled digit one", "\xe2\x91\xa0", "\x87\x40"},
    {"half-width katakana", "\xef\xbd\xb6\xef\xbe\x85", "\xb6\xc5"},
    {"full-width tilde", "\xef\xbd\x9e", "\x81\x60"},
    {"ibm kanji", "\xe9\xab\x99", "\xfb\xfc"},
};

TEST(CodesetTest, CharactersCp932CannotHoldAreKeptAsReferences) {
  for (const KeptCharacter& c : kKeptCharacters) {
    EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.name;
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.name;
  }
  EXPECT_EQ(Utf8ToCp932(""), "");
}

TEST(CodesetTest, OnlyReferencesToCharactersCp932LacksAreReadBack) {
  struct Case {
    const char* cp932;
    const char* utf8;
  };
  // Hexadecimal with either case of x and decimal are all accepted. Surrogates, values above
  // 10FFFF, missing digits and a missing semicolon leave the text as it was, and a false start
  // such as "&&#" does not swallow the valid reference after it.
  const Case cases[] = {
      {"&#x41;&#60;&#x2F;&#0;", "&#x41;&#60;&#x2F;&#0;"},  // ASCII and NUL stay literal
      {"&#x3042;", "&#x3042;"},                            // CP932 holds it: literal
      {"&#xd55c;&#54620;&#XD55C;", "\xed\x95\x9c\xed\x95\x9c\xed\x95\x9c"},
      {"&#xD800;&#x110000;&#x;&#xD55C", "&#xD800;&#x110000;&#x;&#xD55C"},
      {"&&#&#x1F600;", "&&#\xf0\x9f\x98\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.cp932;
}

struct DetectCase {
  const char* name;
  std::string bytes;
  // A label given from outside the bytes, as by an HTTP header; empty when there is none.
  std::string declared;
  CodeSet expected;
};

class DetectCodeSetTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectCodeSetTest, Detects) {
  EXPECT_EQ(DetectCodeSet(GetParam().bytes, GetParam().declared), GetParam().expected)
      << GetParam().name;
}

// A known outside label wins over the bytes, and a label inside the text wins over the bytes
// around it: x-sjis followed by EUC-JP text is CP932. An unknown label is passed over and the
// content decides. A4 A2 would also be two half-width katakana in CP932, yet EUC-JP is expected;
// plain ASCII falls to CP932.
INSTANTIATE_TEST_SUITE_P(
    Steps, DetectCodeSetTest,
    ::testing::Values(
        DetectCase{"bom",
                   "\xef\xbb\xbf"
                   "abc",
                   "", CodeSet::kUtf8},
        DetectCase{"header beats content", kCp932, "EUC-JP", CodeSet::kEucJp},
        DetectCase{"meta charset", "<meta charset=\"x-sjis\">" + kEuc, "", CodeSet::kCp932},
        DetectCase{"meta http-equiv",
                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">", "",
                   CodeSet::kEucJp},
        DetectCase{"xml declaration", "<?xml version=\"1.0\" encoding='Shift_JIS'?><a/>", "",
                   CodeSet::kCp932},
        DetectCase{"strict utf-8", kUtf8, "", CodeSet::kUtf8},
        DetectCase{"iso-2022-jp escapes", kJis, "", CodeSet::kIso2022Jp},
        DetectCase{"cp932 only", kCp932, "", CodeSet::kCp932},
        DetectCase{"euc only", kEuc, "", CodeSet::kEucJp},
        DetectCase{"short cp932", "\x82\xa0", "", CodeSet::kCp932},
        DetectCase{"short euc", "\xa4\xa2", "", CodeSet::kEucJp},
        DetectCase{"plain ascii", "hello", "", CodeSet::kCp932},
        DetectCase{"unknown label ignored", kUtf8, "x-unknown", CodeSet::kUtf8}));

TEST(CodesetTest, ToCp932DispatchesAndStripsTheUtf8Bom) {
  EXPECT_EQ(ToCp932("\xef\xbb\xbf" + kUtf8, CodeSet::kUtf8), kCp932);
  EXPECT_EQ(ToCp932(kEuc, CodeSet::kEucJp), kCp932);
  EXPECT_EQ(ToCp932(kCp932, CodeSet::kCp932), kCp932);
}

TEST(ContentTypeCharsetTest, ReadsTheLabel) {
  EXPECT_EQ(ContentTypeCharset("text/html; charset=EUC-JP"), "EUC-JP");
  // The parameter name matches in any letter case, the quotes and what follows the semicolon are
  // dropped, and the label keeps its own case.
  EXPECT_EQ(ContentTypeCharset("text/html;Charset=\"utf-8\"; x=y"), "utf-8");
  EXPECT_EQ(ContentTypeCharset("text/html"), "");
  EXPECT_EQ(ContentTypeCharset(""), "");
}

}  // namespace
}  // namespace common
