/*
 * Checks date values held as a count of days from 1899/12/30 with the time of day as the fraction:
 * encoding and decoding, formatting, parsing, and conversion from and to Unix time. A separate
 * test covers thousands separators. Results that depend on local time are checked under a
 * ScopedTimeZone, which has to be in place before the conversion runs, so they do not vary with
 * the machine's own zone.
 */
#include "common/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "support/scoped_time_zone.h"

namespace common {
namespace {

struct EncodeCase {
  DateTimeParts parts;
  double days;
};

// The whole part picks the day and the size of the fraction gives the time, even below zero. So
// 1899/12/29 06:00 is -1 for the day and a further -0.25 for six hours, -1.25, and not -0.75.
TEST(DateTimeTest, CountsDaysFrom18991230) {
  const EncodeCase cases[] = {
      {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
      {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
      {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},
      {{2004, 6, 1, 12, 0, 0, 0}, 38139.5},
      {{2000, 2, 29, 18, 0, 0, 0}, 36585.75},
      // Before the start the count runs backwards but the time of day forwards.
      {{1899, 12, 29, 6, 0, 0, 0}, -1.25},
  };
  for (const EncodeCase& c : cases) {
    const DateTimeParts& p = c.parts;
    DateTime encoded =
        EncodeDateTime(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
    EXPECT_DOUBLE_EQ(encoded.days, c.days) << p.year << "/" << p.month << "/" << p.day;
    // Decodes the table's number, not the value just encoded, so that matching errors in the two
    // directions cannot cancel out.
    DateTimeParts back = DecodeDateTime(DateTime{c.days});
    EXPECT_EQ(back.year, p.year);
    EXPECT_EQ(back.month, p.month);
    EXPECT_EQ(back.day, p.day);
    EXPECT_EQ(back.hour, p.hour);
    EXPECT_EQ(back.minute, p.minute);
  }
}

// The 1e-10 of a day taken off below is about 0.009 ms, less than half a millisecond, so the value
// rounds to 2004/06/01 00:00. The carry has to reach the day and the month, since the unrounded
// value still lies in May.
TEST(DateTimeTest, DecodesToTheNearestMillisecond) {
  DateTimeParts p = DecodeDateTime(EncodeDateTime(2024, 2, 29, 23, 59, 59, 999));
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.hour, 23);
  EXPECT_EQ(p.minute, 59);
  EXPECT_EQ(p.second, 59);
  EXPECT_EQ(p.millisecond, 999);
  // A hair before midnight rounds up into the next day, not to 24:00:00.
  p = DecodeDateTime(DateTime{38139.0 - 1e-10});
  EXPECT_EQ(p.day, 1);
  EXPECT_EQ(p.month, 6);
  EXPECT_EQ(p.hour, 0);
  EXPECT_EQ(FormatDateTime(DateTime{38139.0 - 1e-10}), "2004/06/01");
}

// NaN, infinity and counts far outside years 1 to 9999 fall back to day zero. The two checks after
// the loop pin the first and last dates that must still come through unchanged.
TEST(DateTimeTest, ValuesNoCalendarHoldsDecodeAsTheZeroDateTime) {
  for (double days : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e7}) {
    EXPECT_EQ(FormatDateTime(DateTime{days}), "1899/12/30") << days;
  }
  EXPECT_EQ(FormatShortDate(EncodeDateTime(9999, 12, 31)), "9999/12/31");
  EXPECT_EQ(FormatShortDate(EncodeDateTime(1, 1, 1)), "0001/01/01");
}

// The combined form leaves out the time at exactly midnight, so a date alone and the same date at
// 00:00:00 give the same text.
TEST(DateTimeTest, FormatsTheJapaneseWay) {
  struct Case {
    DateTime value;
    const char* date;
    const char* time;
    const char* both;
  };
  const Case cases[] = {
      {DateTime{}, "1899/12/30", "00:00:00", "1899/12/30"},
      {EncodeDateTime(2004, 6, 1, 12, 34, 56), "2004/06/01", "12:34:56", "2004/06/01 12:34:56"},
      {EncodeDateTime(2004, 6, 1, 9, 5, 3), "2004/06/01", "09:05:03", "2004/06/01 09:05:03"},
      {EncodeDateTime(2004, 6, 1), "2004/06/01", "00:00:00", "2004/06/01"},
      {EncodeDateTime(1999, 12, 31, 23, 59, 59), "1999/12/31", "23:59:59", "1999/12/31 23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatShortDate(c.value), c.date);
    EXPECT_EQ(FormatLongTime(c.value), c.time);
    EXPECT_EQ(FormatDateTime(c.value), c.both);
  }
}

// The year needs four digits, while month, day and hour may have one. The time may be missing or
// lack its seconds, and blanks around the text are ignored, but any other leftover text rejects
// the whole. The text 1899/12/30 yields a real value equal to DateTime{}, which differs from
// nullopt.
TEST(DateTimeTest, ParsesDateTexts) {
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  const Case cases[] = {
      {"2004/06/01", EncodeDateTime(2004, 6, 1)},
      {"2004/6/1", EncodeDateTime(2004, 6, 1)},
      {"2004/06/01 12:34:56", EncodeDateTime(2004, 6, 1, 12, 34, 56)},
      {"2004/06/01 9:05", EncodeDateTime(2004, 6, 1, 9, 5)},
      {"  2004/06/01 12:34:56 ", EncodeDateTime(2004, 6, 1, 12, 34, 56)},
      {"1899/12/30", DateTime{}},
      {"2004/02/29", EncodeDateTime(2004, 2, 29)},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"2004-06-01", std::nullopt},
      {"04/06/01", std::nullopt},
      {"2004/13/01", std::nullopt},
      {"2003/02/29", std::nullopt},
      {"2004/06/31", std::nullopt},
      {"2004/06/01 24:00:00", std::nullopt},
      {"2004/06/01 12:60", std::nullopt},
      {"2004/06/01x", std::nullopt},
      {"2004/06/01 12:34:56 x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDateTime(c.text), c.expected) << c.text;
}

// The sign takes no part in the grouping, so -999 gets no comma. The smallest int64 has no
// positive counterpart in its type, so simply negating the value first would overflow.
TEST(DateTimeTest, FormatsThousands) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {123456, "123,456"},
      {1234567, "1,234,567"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatThousands(c.value), c.text);
}

// A POSIX zone rule counts hours west of Greenwich, so CET-1 is one hour ahead of UTC. Summer time
// runs from the last Sunday in March to the last Sunday in October. Converting back must find
// which offset applied on that date.
TEST(DateTimeTest, ConvertsUnixTimesWithSummerTime) {
  testing_support::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  struct Case {
    std::int64_t unix_seconds;
    const char* local;
  };
  const Case cases[] = {
      {0, "1970/01/01 01:00:00"},
      {1577880000, "2020/01/01 13:00:00"},  // 12:00 UTC in winter
      {1593604800, "2020/07/01 14:00:00"},  // 12:00 UTC in summer
  };
  for (const Case& c : cases) {
    DateTime local = FromUnixTime(c.unix_seconds);
    EXPECT_EQ(FormatDateTime(local), c.local);
    EXPECT_EQ(ToUnixTime(local), c.unix_seconds) << c.local;
  }
}

// Clamping goes by the local year, not the UTC one: 253402300799 is still 9999 in UTC but already
// 10000 nine hours ahead. The extreme int64 values lie beyond even the int year of a std::tm.
TEST(DateTimeTest, UnixTimesBeyondTheCalendarAreClamped) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* zone;
    std::int64_t unix_seconds;
    const char* local;
  };
  const Case cases[] = {
      {"JST-9", kMax, "9999/12/31 23:59:59"},
      {"JST-9", 67767976233316800, "9999/12/31 23:59:59"},  // a year near the int limit
      {"JST-9", 253402300799, "9999/12/31 23:59:59"},       // 10000/01/01 08:59 local
      {"JST-9", 253402268399, "9999/12/31 23:59:59"},       // the last local second
      {"JST-9", kMin, "0001/01/01"},
      {"JST-9", -67768040609740800, "0001/01/01"},
      {"EST5", -62135596800, "0001/01/01"},  // 0000/12/31 19:00 local
      {"EST5", 0, "1969/12/31 19:00:00"},
  };
  for (const Case& c : cases) {
    testing_support::ScopedTimeZone zone(c.zone);
    EXPECT_EQ(FormatDateTime(FromUnixTime(c.unix_seconds)), c.local) << c.unix_seconds;
  }
}

// std::time drops the fraction of a second, so the lower bound can be taken as it is but the upper
// one needs a second added. The zone has no summer time, so the local clock cannot jump between
// the readings.
TEST(DateTimeTest, NowIsTheLocalTime) {
  testing_support::ScopedTimeZone zone("JST-9");
  DateTime before = FromUnixTime(std::time(nullptr));
  DateTime now = Now();
  DateTime after = FromUnixTime(std::time(nullptr) + 1);
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
}

// HTTP dates come out in local time: 08:49:37 GMT is 17:49:37 at nine hours ahead. Two-digit years
// 94 and 04 mean 1994 and 2004, and a leap second is held at :59.
TEST(DateTimeTest, ParsesHttpDates) {
  testing_support::ScopedTimeZone zone("JST-9");
  const std::optional<DateTime> nov6 = EncodeDateTime(1994, 11, 6, 17, 49, 37);
  struct Case {
    const char* text;
    std::optional<DateTime> expected;
  };
  const Case cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", nov6},    // RFC 1123
      {"Sunday, 06-Nov-94 08:49:37 GMT", nov6},   // RFC 850
      {"Sun Nov  6 08:49:37 1994", nov6},         // asctime
      {"sun, 06 nov 1994 08:49:37 gmt", nov6},    // letter case ignored
      {"Sun, 06 Nov 1994 17:49:37 +0900", nov6},  // numeric zone
      {"Sun, 06 Nov 1994 03:49:37 EST", nov6},    // named zone
      {"Sun, 06 Nov 1994 08:49:37", nov6},        // no zone: GMT
      {"  Sun, 06 Nov 1994 08:49:37 GMT  ", nov6},
      {"Thursday, 01-Jan-04 00:00:00 GMT", EncodeDateTime(2004, 1, 1, 9, 0, 0)},
      {"Fri, 31 Dec 1999 23:59:60 GMT", EncodeDateTime(2000, 1, 1, 8, 59, 59)},  // leap second
      {"", std::nullopt},
      {"garbage", std::nullopt},
      {"Sun, 06 Nov 1994", std::nullopt},
      {"Sun, 32 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 29 Feb 1900 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 25:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 19945 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT 2000", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<DateTime> got = ParseHttpDate(c.text);
    // Stops the test on a mismatch, because the lines below read both optionals.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(FormatDateTime(*got), FormatDateTime(*c.expected)) << c.text;
      // The tolerance is under a tenth of a millisecond, enough for rounding in the day fraction.
      EXPECT_NEAR(got->days, c.expected->days, 1e-9) << c.text;
    }
  }
}

}  // namespace
}  // namespace common
