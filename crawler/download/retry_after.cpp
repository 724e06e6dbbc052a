/*
 * Turns a busy server's answer into a wait: one function reads the header text into seconds, and
 * the other weighs that result, which may be absent, with the status and the tries already made.
 */
#include "crawler/download/retry_after.h"

#include <algorithm>

#include "common/date_time.h"

namespace zarn {

std::optional<std::int64_t> RetryAfterSeconds(std::string_view value, std::int64_t now_unix) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  if (value.empty()) return std::nullopt;
  if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::int64_t seconds = 0;
    for (const char c : value) {
      seconds = seconds * 10 + (c - '0');
      // Stopping here keeps a long run of digits from overflowing; BusyServerWait cuts the result
      // to the longest wait.
      if (seconds > 1'000'000'000) return seconds;  // beyond any wait that will be taken
    }
    return seconds;
  }
  const std::optional<common::DateTime> date = common::ParseHttpDate(value);
  if (!date) return std::nullopt;
  return std::max<std::int64_t>(0, common::ToUnixTime(*date) - now_unix);
}

std::optional<int> BusyServerWait(long status, std::optional<std::int64_t> retry_after_s,
                                  int tries_made, const BusyServerRule& rule) {
  if (status != 429 && status != 503) return std::nullopt;
  if (tries_made >= rule.tries) return std::nullopt;
  if (!retry_after_s) {
    if (status == 503) return std::nullopt;
    // Doubles per try, 1, 2, 4 up to 32 seconds; tries_made must be at least 1, or the shift count
    // is negative.
    return std::min(rule.longest_wait_s, 1 << std::min(tries_made - 1, 5));
  }
  return static_cast<int>(std::min<std::int64_t>(rule.longest_wait_s, *retry_after_s));
}

}  // namespace zarn
