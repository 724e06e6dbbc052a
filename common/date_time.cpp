/*
 * Converts a local date-time, held as a day count in a double, to and from calendar fields, Unix
 * times and text. EncodeDateTime and DecodeDateTime sit in the middle: the formatters and
 * ToUnixTime decode first, while the parsers and LocalFromUnix end in an encoded value. Both
 * parsers move one index forward through the text and range-check the fields before using them,
 * because EncodeDateTime itself checks nothing. ParseHttpDate goes through UTC seconds, so its
 * result depends on the system's time zone.
 */
#include "common/date_time.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace common {
namespace {

// Days from 1970/01/01 to 1899/12/30, the day the date-time count starts.
constexpr std::int64_t kEpochOffsetDays = 25569;
constexpr std::int64_t kMsPerDay = 86400000;

// Days since 1970/01/01 of a proleptic Gregorian date (H. Hinnant's civil-days algorithm).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // is the last day of its year.
  y -= m <= 2;
  // Integer division cuts toward zero; the shift by 399 makes it round down for negative years,
  // which keeps yoe within 0-399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year: March 1 gives 0, January 1 gives (153 * 10 + 2) / 5 = 306.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970/01/01: era 4, yoe 369, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, with the same 400-year eras and March-based years.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The leap days passed so far are taken out before dividing by 365; otherwise the last days of a
  // cycle would spill into the next year.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February go back to the calendar year they open.
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Requires m in 1-12, as it indexes the table directly; ValidDate tests the month before it calls
// this.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

bool ValidDate(int y, int m, int d) {
  return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

bool ValidTime(int h, int n, int s) {
  return h >= 0 && h <= 23 && n >= 0 && n <= 59 && s >= 0 && s <= 59;
}

// Unix times of 0001/01/01 00:00:00 and 9999/12/31 23:59:59 UTC, the range a date-time holds.
constexpr std::int64_t kFirstUnixSecond = -62135596800;
constexpr std::int64_t kLastUnixSecond = 253402300799;

// The local date-time of a Unix time with milliseconds. A time beyond the years 1-9999 is
// clamped to the first or last second they hold (a day of margin keeps the zone offset from
// pushing the local year out of range, and the year arithmetic away from overflow).
DateTime LocalFromUnix(std::int64_t unix_seconds, int millisecond) {
  constexpr std::int64_t kDay = 86400;
  unix_seconds = std::clamp(unix_seconds, kFirstUnixSecond - kDay, kLastUnixSecond + kDay);
  time_t t = static_cast<time_t>(unix_seconds);
  tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  const int year = local.tm_year + 1900;
  if (year > 9999) return EncodeDateTime(9999, 12, 31, 23, 59, 59, 999);
  if (year < 1) return EncodeDateTime(1, 1, 1);
  return EncodeDateTime(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec, millisecond);
}

// Reads 1 to max_digits decimal digits at text[i]; advances i. False when there are none.
bool ReadNumber(std::string_view text, std::size_t& i, int max_digits, int& value,
                int* digits_read = nullptr) {
  // Digits beyond max_digits stay unread, so the caller must notice them: "12345" with a limit of
  // 4 gives 1234 and leaves i on the "5".
  int digits = 0;
  value = 0;
  while (i < text.size() && digits < max_digits && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    ++i;
    ++digits;
  }
  if (digits_read) *digits_read = digits;
  return digits > 0;
}

inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// 1-12 for an English month name (three letters or full), 0 otherwise.
int MonthOf(std::string_view word) {
  static constexpr std::string_view kMonths[] = {"january",   "february", "march",    "april",
                                                 "may",       "june",     "july",     "august",
                                                 "september", "october",  "november", "december"};
  for (int m = 0; m < 12; ++m) {
    if (EqualsNoCase(word, kMonths[m]) || EqualsNoCase(word, kMonths[m].substr(0, 3))) {
      return m + 1;
    }
  }
  return 0;
}

bool IsWeekday(std::string_view word) {
  static constexpr std::string_view kDays[] = {"sunday",   "monday", "tuesday", "wednesday",
                                               "thursday", "friday", "saturday"};
  for (std::string_view d : kDays) {
    if (EqualsNoCase(word, d) || EqualsNoCase(word, d.substr(0, 3))) return true;
  }
  return false;
}

// Offset east of UTC in minutes of a named zone; false when the name is not one.
bool ZoneOf(std::string_view word, int& minutes) {
  struct Zone {
    std::string_view name;
    int minutes;
  };
  static constexpr Zone kZones[] = {{"gmt", 0},       {"utc", 0},       {"ut", 0},
                                    {"z", 0},         {"est", -5 * 60}, {"edt", -4 * 60},
                                    {"cst", -6 * 60}, {"cdt", -5 * 60}, {"mst", -7 * 60},
                                    {"mdt", -6 * 60}, {"pst", -8 * 60}, {"pdt", -7 * 60}};
  for (const Zone& z : kZones) {
    // On a failed search the caller's minutes stay as they were.
    if (EqualsNoCase(word, z.name)) {
      minutes = z.minutes;
      return true;
    }
  }
  return false;
}

}  // namespace

// The fields must already be valid. 1899/12/30 06:00 encodes as 0.25, and 1899/12/29 06:00 as -1 -
// 0.25 = -1.25.
DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                        int millisecond) {
  const double date = static_cast<double>(DaysFromCivil(year, month, day) + kEpochOffsetDays);
  const double time =
      static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) /
      static_cast<double>(kMsPerDay);
  // Before the start day the count runs backwards while the time of day still runs forwards.
  return DateTime{date >= 0 ? date + time : date - time};
}

DateTimeParts DecodeDateTime(DateTime value) {
  // Days of 0001/01/01 and 9999/12/31; anything outside is no date this system writes.
  if (!std::isfinite(value.days) || value.days < -693594.0 || value.days > 2958466.0) {
    value = DateTime{};
  }
  // The whole part alone names the day and the fraction's size the time, whatever the sign: -1.25
  // is day -1 at 06:00.
  double whole = std::trunc(value.days);
  std::int64_t day = static_cast<std::int64_t>(whole);
  std::int64_t ms = std::llround(std::fabs(value.days - whole) * static_cast<double>(kMsPerDay));
  if (ms >= kMsPerDay) {  // rounding reached midnight of the next day
    ms -= kMsPerDay;
    // Adding one is right before the start day too: -1.9999999999 is the end of 1899/12/29 and
    // becomes day 0 at 00:00.
    ++day;
  }
  DateTimeParts p{};
  CivilFromDays(day - kEpochOffsetDays, p.year, p.month, p.day);
  // For example, 45296789 ms splits into 12:34:56.789.
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

DateTime Now() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // Nanoseconds are cut, not rounded, so the milliseconds never reach 1000.
  return LocalFromUnix(ts.tv_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

DateTime FromUnixTime(std::int64_t unix_seconds) { return LocalFromUnix(unix_seconds, 0); }

std::int64_t ToUnixTime(DateTime local) {
  // Milliseconds are lost here, since tm has no field for them.
  DateTimeParts p = DecodeDateTime(local);
  tm t{};
  t.tm_year = p.year - 1900;
  t.tm_mon = p.month - 1;
  t.tm_mday = p.day;
  t.tm_hour = p.hour;
  t.tm_min = p.minute;
  t.tm_sec = p.second;
  t.tm_isdst = -1;  // let the zone rules decide whether summer time applies
  return static_cast<std::int64_t>(mktime(&t));
}

std::string FormatShortDate(DateTime value) {
  DateTimeParts p = DecodeDateTime(value);
  char buf[32];
  // The zero padding matters for reading back: ParseDateTime insists on a four-digit year.
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", p.year, p.month, p.day);
  return buf;
}

std::string FormatLongTime(DateTime value) {
  DateTimeParts p = DecodeDateTime(value);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
  return buf;
}

std::string FormatDateTime(DateTime value) {
  DateTimeParts p = DecodeDateTime(value);
  std::string out = FormatShortDate(value);
  // Milliseconds count as a time of day although they are not printed, so half a second past
  // midnight still shows " 00:00:00".
  if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.millisecond != 0) {
    out += ' ';
    out += FormatLongTime(value);
  }
  return out;
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  std::size_t i = 0;
  int year = 0, month = 0, day = 0, year_digits = 0;
  if (!ReadNumber(text, i, 4, year, &year_digits) || year_digits != 4) return std::nullopt;
  // The size test comes first in each condition, so text[i++] never reads past the end.
  if (i >= text.size() || text[i++] != '/' || !ReadNumber(text, i, 2, month)) return std::nullopt;
  if (i >= text.size() || text[i++] != '/' || !ReadNumber(text, i, 2, day)) return std::nullopt;
  if (!ValidDate(year, month, day)) return std::nullopt;
  int hour = 0, minute = 0, second = 0;
  if (i < text.size()) {
    // A third day digit also ends up here and is refused, as in "2024/01/051".
    if (text[i] != ' ') return std::nullopt;
    while (i < text.size() && text[i] == ' ') ++i;
    if (!ReadNumber(text, i, 2, hour)) return std::nullopt;
    if (i >= text.size() || text[i++] != ':' || !ReadNumber(text, i, 2, minute)) {
      return std::nullopt;
    }
    if (i < text.size()) {
      if (text[i++] != ':' || !ReadNumber(text, i, 2, second)) return std::nullopt;
    }
    // Text left over after the last field makes the whole value invalid.
    if (i != text.size() || !ValidTime(hour, minute, second)) return std::nullopt;
  }
  return EncodeDateTime(year, month, day, hour, minute, second);
}

std::string FormatThousands(std::int64_t value) {
  // Negating in unsigned arithmetic keeps the smallest 64-bit value defined; its magnitude does
  // not fit the signed type.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (value < 0) out += '-';
  for (std::size_t k = 0; k < digits.size(); ++k) {
    // A comma goes where the digits still to come are a multiple of three: for 1234567 at k = 1 (6
    // left) and k = 4 (3 left).
    if (k != 0 && (digits.size() - k) % 3 == 0) out += ',';
    out += digits[k];
  }
  return out;
}

std::optional<DateTime> ParseHttpDate(std::string_view text) {
  // The three forms share their parts: an optional weekday, the day, month and year in some
  // order ("06 Nov 1994", "06-Nov-94", "Nov  6 ... 1994"), hh:mm:ss and a zone.
  int day = -1, month = 0, year = -1, hour = -1, minute = 0, second = 0;
  int zone_minutes = 0;
  bool zone_seen = false;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    char c = text[i];
    // Before the time a "-" only separates, as in "06-Nov-94"; after it, it is the sign of a zone
    // offset.
    if (c == ' ' || c == ',' || c == '\t' || (c == '-' && hour < 0)) {
      ++i;
      continue;
    }
    if (IsAsciiLetter(c)) {
      std::size_t start = i;
      while (i < n && IsAsciiLetter(text[i])) ++i;
      std::string_view word = text.substr(start, i - start);
      int m = MonthOf(word);
      // A second month name fails all the branches below and rejects the text.
      if (m != 0 && month == 0) {
        month = m;
      } else if (IsWeekday(word) && month == 0 && day < 0) {
        // the weekday is not checked against the date
      } else if (!zone_seen && hour >= 0 && ZoneOf(word, zone_minutes)) {
        zone_seen = true;
      } else {
        return std::nullopt;
      }
      continue;
    }
    // "-0530" is read as 530 and becomes -(5 * 60 + 30) = -330 minutes. Only one zone is accepted,
    // so "GMT+0900" is refused.
    if ((c == '+' || c == '-') && hour >= 0 && !zone_seen) {
      ++i;
      int hhmm = 0, digits = 0;
      if (!ReadNumber(text, i, 4, hhmm, &digits) || digits != 4) return std::nullopt;
      zone_minutes = (hhmm / 100) * 60 + hhmm % 100;
      if (c == '-') zone_minutes = -zone_minutes;
      zone_seen = true;
      continue;
    }
    if (IsDigit(c)) {
      int value = 0, digits = 0;
      ReadNumber(text, i, 4, value, &digits);
      // A colon after the number tells the hour from a day or year.
      if (i < n && text[i] == ':') {
        if (hour >= 0 || digits > 2) return std::nullopt;
        hour = value;
        ++i;
        if (!ReadNumber(text, i, 2, minute) || i >= n || text[i] != ':') return std::nullopt;
        ++i;
        if (!ReadNumber(text, i, 2, second)) return std::nullopt;
        // ValidTime below accepts seconds only up to 59.
        if (second == 60) second = 59;  // a leap second
        continue;
      }
      if (i < n && IsDigit(text[i])) return std::nullopt;  // more than four digits
      // The first number of one or two digits is the day, so a two-digit year must follow it.
      if (day < 0 && digits <= 2) {
        day = value;
      } else if (year < 0 && (digits == 4 || digits == 2)) {
        // Two-digit years pivot at 70: 69 gives 2069, 70 gives 1970.
        year = digits == 2 ? (value < 70 ? 2000 + value : 1900 + value) : value;
      } else {
        return std::nullopt;
      }
      continue;
    }
    return std::nullopt;
  }
  // The time is required, but a missing zone counts as UTC because zone_minutes stays 0.
  if (day < 0 || month == 0 || year < 0 || hour < 0) return std::nullopt;
  if (!ValidDate(year, month, day) || !ValidTime(hour, minute, second)) return std::nullopt;
  tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // timegm reads the fields as UTC, whatever the system's zone. An offset east of UTC is then
  // subtracted: 09:00 +0900 is 00:00 UTC.
  std::int64_t utc = static_cast<std::int64_t>(timegm(&t)) - zone_minutes * 60;
  return FromUnixTime(utc);
}

}  // namespace common
