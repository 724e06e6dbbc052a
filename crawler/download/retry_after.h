#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zarn {

// How many seconds a Retry-After header value asks to wait, counted from `now_unix` (seconds,
// UTC): a number of seconds, or an HTTP date (a date already past gives 0). nullopt when the
// value is empty or unreadable. Pure; any thread.
std::optional<std::int64_t> RetryAfterSeconds(std::string_view value, std::int64_t now_unix);

// How a download answers a busy server (429 Too Many Requests, 503 Service Unavailable).
struct BusyServerRule {
  int tries = 3;            // requests in all, the first included
  int longest_wait_s = 60;  // no single wait is longer
};

// The wait before the next try after answer `status` to try number `tries_made` (1 for the
// first request), in seconds; nullopt when the download must not try again: another status,
// the tries used up, or a 503 that names no time (the server may be down for good). A 429
// without a time waits 1, 2, 4… seconds. Pure; any thread.
std::optional<int> BusyServerWait(long status, std::optional<std::int64_t> retry_after_s,
                                  int tries_made, const BusyServerRule& rule);

}  // namespace zarn
