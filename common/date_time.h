#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// A local date-time as days since 1899/12/30 00:00 with the time of day as the fraction, the
// representation the stored files and lists use. 0 is the zero date-time. Before 1899/12/30
// the whole days count backwards while the fraction still counts the time of day forwards.
// All functions here may be called from any thread; the local time zone is the system's.
struct DateTime {
  double days = 0.0;
  bool IsZero() const { return days == 0.0; }
  friend bool operator==(DateTime, DateTime) = default;
  friend auto operator<=>(DateTime, DateTime) = default;
};

DateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
struct DateTimeParts {
  int year, month, day, hour, minute, second, millisecond;
};
// Rounds to the nearest millisecond. A value that is not finite or lies outside the years
// 1-9999 decodes as the zero date-time.
DateTimeParts DecodeDateTime(DateTime value);

// The current local date-time.
DateTime Now();
// Local date-time of a Unix time (seconds, UTC), and back. A Unix time before the year 1 or
// after the year 9999 gives the first or the last moment of those years.
DateTime FromUnixTime(std::int64_t unix_seconds);
std::int64_t ToUnixTime(DateTime local);

// The fixed Japanese formats: short date yyyy/mm/dd, long time hh:nn:ss, and the two joined
// by a blank (the time part left out at midnight, as the system's date-time text does).
std::string FormatShortDate(DateTime value);
std::string FormatLongTime(DateTime value);
std::string FormatDateTime(DateTime value);
// Parses "yyyy/mm/dd" with an optional " hh:nn" or " hh:nn:ss" (month, day and the time
// fields may have one digit; blanks around the text are ignored); nullopt when it is not such
// a text or names no valid date or time.
std::optional<DateTime> ParseDateTime(std::string_view text);

// An integer with "," as thousands separator: 1234567 -> "1,234,567".
std::string FormatThousands(std::int64_t value);

// An HTTP date (RFC 1123, RFC 850 or asctime) as a local date-time; nullopt when unreadable.
std::optional<DateTime> ParseHttpDate(std::string_view text);

}  // namespace common
