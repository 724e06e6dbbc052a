#include "common/text_helpers.h"

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/scoped_time_zone.h"

namespace common {
namespace {

struct TextCase {
  std::string input;
  std::string expected;
};

TEST(CleanFileNameTest, RemovesTheElevenCharactersOnly) {
  const TextCase cases[] = {
      {"Site!/News", "SiteNews"},
      {"a\\b/c:d*e?f\"g<h>i|j+k!l", "abcdefghijkl"},
      {"a b.c-d_e~f", "a b.c-d_e~f"},
      {"\\/:*?\"<>|+!", ""},
      {"", ""},
      // Double-byte characters stay whole even when their trail byte is 0x5C ("\") or
      // 0x7C ("|"): U+8868 and U+30DD in CP932.
      {"\x95\x5C/\x83\x7C", "\x95\x5C\x83\x7C"},
      // A lead byte before a byte that cannot be a trail byte (below 0x40, 0x7F, above 0xFC)
      // starts no character: the next byte is read, and cleaned, on its own.
      {"\x81/..", "\x81.."},
      {"\x81:\x81?\x81*\x81\"", "\x81\x81\x81\x81"},
      {"\xE0\x7F\x81\xFD!", "\xE0\x7F\x81\xFD"},
      {"\x81", "\x81"},  // a lead byte at the end stays
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const TextCase& c : cases) EXPECT_EQ(CleanFileName(c.input), c.expected) << c.input;
}

TEST(SafeFileNameTest, AlwaysNamesAFileInsideTheFolder) {
  const TextCase cases[] = {
      {"Site!/News", "SiteNews"},
      {"", "_"},
      {"/", "_"},
      {".", "_"},
      {"..", "_"},
      {"/..", "_"},
      {"./", "_"},
      {".../", "..."},
      {std::string("a\0b", 3), "a_b"},
      {std::string("\0", 1), "_"},
      {"\x81/..", "\x81.."},
      {"\x95\x5C\x83\x7C", "\x95\x5C\x83\x7C"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(SafeFileName(c.input), c.expected) << c.input;
}

TEST(UrlEncodeTest, EncodesEveryByteButLettersAndDigits) {
  struct Case {
    std::string input;
    bool plus;
    std::string expected;
  };
  const Case cases[] = {
      {"", true, ""},
      {" ", true, "+"},
      {" ", false, "%20"},
      {"-", true, "%2D"},
      {"._~", true, "%2E%5F%7E"},
      {"AZaz09", false, "AZaz09"},
      {"a b&c=d", true, "a+b%26c%3Dd"},
      {"\x82\xA0", true, "%82%A0"},  // a double-byte character: two groups
      {"\xFF\x0A", true, "%FF%0A"},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.input, c.plus), c.expected) << c.input;
}

TEST(UrlEncodeTest, LetsEventsRunBeforeAndAfterEachByte) {
  int pumps = 0;
  EXPECT_EQ(UrlEncode("a b", true, [&] { ++pumps; }), "a+b");
  EXPECT_EQ(pumps, 6);
}

TEST(SjisToEucTest, ConvertsByteByByte) {
  // (\x31 is "1", \x61 is "a", \x62 is "b".)
  const TextCase cases[] = {
      {"", ""},
      {"plain ASCII ~\\", "plain ASCII ~\\"},
      {"\xB1", "\x8E\xB1"},                      // half-width katakana: single shift 2
      {"\x88\x9F", "\xB0\xA1"},                  // first kanji of level 1
      {"\x81\x40", "\xA1\xA1"},                  // ideographic space
      {"\xEA\xA4", "\xF4\xA6"},                  // last character of row 84
      {"\x61\x82\xA0\x62", "\x61\xA4\xA2\x62"},  // hiragana between ASCII
      {"\x88\x61", "\xAF\xC2"},                  // "a" is a valid trail byte and is consumed
      // Bytes that cannot form a character become "?", and never swallow what follows.
      {"\x61\x88", "\x61?"},  // a lead byte at the very end
      {"\x88\x31", "?1"},     // followed by a byte that is no trail byte
      {"\x80\x31", "?1"},     // not a lead byte at all
      {"\xFD\xFE\xFF", "???"},
      {"\xF0\x40\x31", "?1"},  // user-defined area: beyond row 94
  };
  for (const TextCase& c : cases) EXPECT_EQ(SjisToEuc(c.input), c.expected) << c.input;
}

// SjisToEuc against ICU: every character of JIS X 0208 rows 1-84 and every half-width
// katakana, from CP932 through Unicode to EUC-JP. Row 13 (NEC special characters) and the
// IBM extensions (rows 89-92 and lead bytes 0xFA-0xFC) are CP932 additions outside JIS X 0208
// and are left out.
class IcuConverter {
 public:
  explicit IcuConverter(const char* name) {
    UErrorCode error = U_ZERO_ERROR;
    converter_ = ucnv_open(name, &error);
    if (U_FAILURE(error)) converter_ = nullptr;
    if (converter_ == nullptr) return;
    ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
  }
  ~IcuConverter() {
    if (converter_) ucnv_close(converter_);
  }
  bool ok() const { return converter_ != nullptr; }

  // Strict decoding; nullopt when the bytes are not one defined character sequence.
  std::optional<std::u16string> Decode(const std::string& bytes) {
    UChar buffer[8];
    UErrorCode error = U_ZERO_ERROR;
    ucnv_reset(converter_);
    int32_t n = ucnv_toUChars(converter_, buffer, 8, bytes.data(),
                              static_cast<int32_t>(bytes.size()), &error);
    if (U_FAILURE(error) || n == 0) return std::nullopt;
    return std::u16string(reinterpret_cast<const char16_t*>(buffer), n);
  }
  std::optional<std::string> Encode(const std::u16string& text) {
    char buffer[16];
    UErrorCode error = U_ZERO_ERROR;
    ucnv_reset(converter_);
    int32_t n = ucnv_fromUChars(converter_, buffer, sizeof buffer,
                                reinterpret_cast<const UChar*>(text.data()),
                                static_cast<int32_t>(text.size()), &error);
    if (U_FAILURE(error)) return std::nullopt;
    return std::string(buffer, n);
  }

 private:
  UConverter* converter_ = nullptr;
};

std::string Bytes(std::uint16_t code) {
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// A character that the two tables map to different Unicode characters: the ICU path cannot
// carry it across, so it is checked by its codes.
struct KnownDifference {
  const char* name;
  std::uint16_t sjis;
  std::uint16_t euc;
};

struct EucTable {
  const char* converter;
  std::vector<KnownDifference> differences;
};

void PrintTo(const EucTable& t, std::ostream* os) { *os << t.converter; }

class SjisToEucIcuTest : public testing::TestWithParam<EucTable> {};

// The number of characters JIS X 0208 defines (all of them in rows 1-84).
constexpr int kJisX0208Characters = 6879;

TEST_P(SjisToEucIcuTest, MatchesEveryJisX0208CharacterAndHalfWidthKatakana) {
  const EucTable& table = GetParam();
  IcuConverter cp932("windows-31j");
  IcuConverter euc(table.converter);
  ASSERT_TRUE(cp932.ok());
  ASSERT_TRUE(euc.ok()) << table.converter;

  std::set<std::uint16_t> different_euc;
  std::set<std::uint16_t> different_sjis;
  for (const KnownDifference& d : table.differences) {
    different_euc.insert(d.euc);
    different_sjis.insert(d.sjis);
    // The difference is real: the two tables disagree on the Unicode character ...
    std::optional<std::u16string> from_cp932 = cp932.Decode(Bytes(d.sjis));
    std::optional<std::u16string> from_euc = euc.Decode(Bytes(d.euc));
    ASSERT_TRUE(from_cp932 && from_euc) << d.name;
    EXPECT_NE(*from_cp932, *from_euc) << d.name;
    // ... while the JIS code is the same.
    EXPECT_EQ(SjisToEuc(Bytes(d.sjis)), Bytes(d.euc)) << d.name;
  }

  // From the EUC-JP side: every character the table defines in rows 1-84.
  int checked = 0;
  for (int row = 1; row <= 84; ++row) {
    if (row == 13) continue;
    for (int cell = 1; cell <= 94; ++cell) {
      const std::uint16_t code = static_cast<std::uint16_t>(((row + 0xA0) << 8) | (cell + 0xA0));
      std::optional<std::u16string> u = euc.Decode(Bytes(code));
      if (!u) continue;
      ++checked;
      if (different_euc.count(code)) continue;
      std::optional<std::string> sjis = cp932.Encode(*u);
      ASSERT_TRUE(sjis && sjis->size() == 2)
          << "EUC " << std::hex << code << " has no CP932 form; list it as a known difference";
      EXPECT_EQ(SjisToEuc(*sjis), Bytes(code)) << "EUC " << std::hex << code;
    }
  }
  EXPECT_EQ(checked, kJisX0208Characters);

  // From the CP932 side: every character of the lead bytes of rows 1-84.
  checked = 0;
  for (int lead = 0x81; lead <= 0xEA; ++lead) {
    if ((lead >= 0xA0 && lead < 0xE0) || lead == 0x87) continue;  // katakana; row 13
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const std::uint16_t code = static_cast<std::uint16_t>((lead << 8) | trail);
      std::optional<std::u16string> u = cp932.Decode(Bytes(code));
      if (!u) continue;
      ++checked;
      if (different_sjis.count(code)) continue;
      std::optional<std::string> expected = euc.Encode(*u);
      ASSERT_TRUE(expected && expected->size() == 2)
          << "CP932 " << std::hex << code << " has no EUC-JP form; list it as a known difference";
      EXPECT_EQ(SjisToEuc(Bytes(code)), *expected) << "CP932 " << std::hex << code;
    }
  }
  EXPECT_EQ(checked, kJisX0208Characters);

  for (int c = 0xA1; c <= 0xDF; ++c) {
    const std::string sjis(1, static_cast<char>(c));
    std::optional<std::u16string> u = cp932.Decode(sjis);
    ASSERT_TRUE(u) << c;
    std::optional<std::string> expected = euc.Encode(*u);
    ASSERT_TRUE(expected) << c;
    EXPECT_EQ(SjisToEuc(sjis), *expected) << std::hex << c;
  }
}

// "EUC-JP" in ICU is the eucJP-2007 table, which maps row 1 as CP932 does. IBM's JIS-style
// EUC table differs from CP932 in the four characters listed. (Cent, pound and not sign
// differ between other pairs of tables, U+00A2/U+00A3/U+00AC against the full-width
// U+FFE0-U+FFE2; both ICU tables here use the full-width forms, so those three are checked
// like every other character.)
INSTANTIATE_TEST_SUITE_P(
    Tables, SjisToEucIcuTest,
    testing::Values(EucTable{"EUC-JP", {}},
                    EucTable{"ibm-33722_P120-1999",
                             {{"EM DASH / HORIZONTAL BAR", 0x815C, 0xA1BD},
                              {"WAVE DASH / FULLWIDTH TILDE", 0x8160, 0xA1C1},
                              {"DOUBLE VERTICAL LINE / PARALLEL TO", 0x8161, 0xA1C2},
                              {"MINUS SIGN / FULLWIDTH HYPHEN-MINUS", 0x817C, 0xA1DD}}}));

TEST(SystemProxyTest, PicksTheProtocolEntry) {
  struct Case {
    std::optional<std::string> text;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, ""},
      {"", ""},
      {"host:8080", "host:8080"},
      {"http=h1:80 ftp=h2:21", "h1:80"},
      {"ftp=h2:21 http=h1:80", "h1:80"},
      {"ftp=h2:21,http=h1:80", "h1:80"},
      {"HTTP=h1:80", "h1:80"},
      {"\"ftp=h2:21\" \"http=h1:80\"", "h1:80"},
      {"https=s:443 http=h1:80", "h1:80"},  // "https=" is not "http="
      {"ftp=h2:21", "ftp=h2:21"},           // no entry: the whole text
      {"ftp=h2:21 gopher=g:70", "ftp=h2:21 gopher=g:70"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemProxy("http", c.text), c.expected) << c.text.value_or("(none)");
  }
}

TEST(IsOnlineTest, ReportsTheSystemState) {
  EXPECT_TRUE(IsOnline(true));
  EXPECT_FALSE(IsOnline(false));
}

class FileTimeTest : public testing::Test {
 private:
  testing_support::ScopedTimeZone zone_{"JST-9"};
};

TEST_F(FileTimeTest, ZeroFileTimeGivesTheZeroDateTime) {
  DateTime zero = FileTimeToDateTime(FileTime{0});
  EXPECT_TRUE(zero.IsZero());
  EXPECT_LT(zero, Now());  // callers treat it as already past
}

TEST_F(FileTimeTest, ConvertsToLocalTimeWithMilliseconds) {
  // 2001/09/09 01:46:40.123456789 UTC is 10:46:40.123 in Japan.
  DateTimeParts p = DecodeDateTime(FileTimeToDateTime(FileTime{1000000000123456789}));
  EXPECT_EQ(p.year, 2001);
  EXPECT_EQ(p.month, 9);
  EXPECT_EQ(p.day, 9);
  EXPECT_EQ(p.hour, 10);
  EXPECT_EQ(p.minute, 46);
  EXPECT_EQ(p.second, 40);
  EXPECT_EQ(p.millisecond, 123);

  // One nanosecond before 1970 rounds down to the previous millisecond.
  p = DecodeDateTime(FileTimeToDateTime(FileTime{-1}));
  EXPECT_EQ(FormatDateTime(FileTimeToDateTime(FileTime{-1})), "1970/01/01 08:59:59");
  EXPECT_EQ(p.millisecond, 999);
}

}  // namespace
}  // namespace common
