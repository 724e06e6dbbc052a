#include "common/cp932_text.h"

#include <gtest/gtest.h>

#include "common/sj.h"

namespace common {
namespace {

// "\x83\x41" is katakana A; its trail byte 0x41 is also the ASCII letter "A", the classic
// false match. "\x82\x60" is the full-width letter A, which must not fold.
struct FindCase {
  std::string text;
  std::string needle;
  std::size_t from;
  std::size_t expected;
};

class FindNoCaseTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindNoCaseTest, Finds) {
  const FindCase& c = GetParam();
  EXPECT_EQ(FindNoCase(c.text, c.needle, c.from), c.expected);
}

constexpr std::size_t kNone = std::string_view::npos;

INSTANTIATE_TEST_SUITE_P(
    Cases, FindNoCaseTest,
    ::testing::Values(FindCase{"Hello World", "world", 0, 6}, FindCase{"abc", "ABC", 0, 0},
                      FindCase{"abc", "", 0, 0}, FindCase{"abc", "", 3, 3},
                      FindCase{"abc", "x", 4, kNone}, FindCase{"ab", "abc", 0, kNone},
                      FindCase{"\x83\x41", "A", 0, kNone},  // trail byte never matches
                      FindCase{"\x83\x41", "a", 0, kNone},  // ... not even folded
                      FindCase{"\x83\x41"
                               "A",
                               "a", 0, 2},  // the real letter after it
                      FindCase{"\x83\x41\x83\x41", "\x41\x83", 0, kNone},
                      FindCase{"x\x83\x41", "\x83\x41", 0, 1},
                      FindCase{"\x82\x60", "\x82\x81", 0, kNone},  // full-width letters stay
                      FindCase{"\x95\x5c"
                               "abc",
                               "ABC", 0, 2},  // 0x5C trail byte
                      FindCase{"abcabc", "ABC", 1, 3},
                      FindCase{"\x8a\xbf\x8e\x9a"
                               "Kanji",
                               "kanji", 0, 4}));

TEST(Cp932TextTest, ContainsAndReplaceAllIgnoreAsciiCaseOnly) {
  EXPECT_TRUE(ContainsNoCase("http://Example.COM/x", "example.com"));
  EXPECT_FALSE(ContainsNoCase("\x83\x41", "A"));
  EXPECT_EQ(ReplaceAllNoCase("aXbxc", "X", "-"), "a-b-c");
  EXPECT_EQ(ReplaceAllNoCase("\x83\x41"
                             "A",
                             "a", "b"),
            "\x83\x41"
            "b");
  EXPECT_EQ(ReplaceAllNoCase("aaa", "aa", "a"), "aa");  // left to right, no rescan
  EXPECT_EQ(ReplaceAllNoCase("abc", "", "x"), "abc");
}

TEST(Cp932TextTest, CaseMappingLeavesDoubleByteCharactersAlone) {
  // The trail byte 0x5A of "\x83\x5a" would become 0x7A if lower-cased byte by byte.
  EXPECT_EQ(LowerCase("AbC\x83\x5a"
                      "Z"),
            "abc\x83\x5a"
            "z");
  EXPECT_EQ(UpperCase("abc\x83\x61"
                      "z"),
            "ABC\x83\x61"
            "Z");
  EXPECT_TRUE(SameTextNoCase("Setup", "SETUP"));
  EXPECT_FALSE(SameTextNoCase("Setup", "Setups"));
}

TEST(Cp932TextTest, CutsKeepDoubleByteCharactersWhole) {
  const std::string text =
      "a\x8a\xbf\x8e\x9a"
      "b";  // a + two kanji + b
  EXPECT_EQ(CharCount(text), 4u);
  EXPECT_EQ(CutChars(text, 2), "a\x8a\xbf");
  EXPECT_EQ(CutChars(text, 10), text);
  EXPECT_EQ(CutBytes(text, 2), "a");  // the kanji does not fit in one byte more
  EXPECT_EQ(CutBytes(text, 3), "a\x8a\xbf");
  EXPECT_EQ(CutChars("\x8a", 1), "\x8a");  // a lone lead byte at the end counts as one
  EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
}

TEST(Cp932TextTest, CutsKeepReferencesOfCharactersBeyondCp932Whole) {
  const std::string text = "a&#x1F600;\x8a\xbf&#x41;";  // a, an emoji, a kanji, "&#x41;" as text
  EXPECT_EQ(CharCount(text), 9u);
  EXPECT_EQ(CutChars(text, 2), "a&#x1F600;");
  EXPECT_EQ(CutBytes(text, 9), "a");
  EXPECT_EQ(CutBytes(text, 12), "a&#x1F600;\x8a\xbf");
  EXPECT_EQ(CutChars(text, 4), "a&#x1F600;\x8a\xbf&");
  EXPECT_EQ(UpperCase("&#x1f600;x"), "&#x1f600;X");
}

TEST(SjTest, ConvertsOnceAndCaches) {
  const std::string& a = Sj("検索");
  EXPECT_EQ(a, "\x8c\x9f\x8d\xf5");
  EXPECT_EQ(&a, &Sj("検索"));
}

}  // namespace
}  // namespace common
