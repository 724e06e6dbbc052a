// What zarn reads from a server's answer besides the body: the file name of a
// Content-Disposition header and the wait of a Retry-After header.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/date_time.h"
#include "crawler/download/content_disposition.h"
#include "crawler/download/retry_after.h"

namespace zarn {
namespace {

struct DispositionCase {
  const char* header;
  std::optional<std::string> name;
};

TEST(ContentDispositionFileName, ReadsEveryFormServersWrite) {
  const DispositionCase cases[] = {
      {"attachment; filename=photo.jpg", "photo.jpg"},
      {"attachment; filename=\"my photo.jpg\"", "my photo.jpg"},
      {"attachment; filename=\"a \\\"quoted\\\" name.jpg\"", "a \"quoted\" name.jpg"},
      {"attachment; filename=\"semi;colon.jpg\"; size=12", "semi;colon.jpg"},
      {"ATTACHMENT; FILENAME=Upper.JPG", "Upper.JPG"},
      {"inline; filename = spaced.png ", "spaced.png"},
      // filename* (RFC 8187) is preferred, in either order.
      {"attachment; filename=\"fallback.jpg\"; filename*=UTF-8''%E5%86%99%E7%9C%9F.jpg",
       "\xE5\x86\x99\xE7\x9C\x9F.jpg"},
      {"attachment; filename*=utf-8'ja'%E5%86%99%E7%9C%9F.jpg; filename=\"fallback.jpg\"",
       "\xE5\x86\x99\xE7\x9C\x9F.jpg"},
      {"attachment; filename*=iso-8859-1'en'%A3%20rates.txt", "\xC2\xA3 rates.txt"},
      // A broken filename* falls back to the plain name.
      {"attachment; filename*=UTF-8''%E5%8", std::nullopt},
      {"attachment; filename*=UTF-8''%ZZbad.jpg; filename=plain.jpg", "plain.jpg"},
      {"attachment; filename*=koi8-r''%C1.txt; filename=plain.txt", "plain.txt"},
      {"attachment; filename*=UTF-8''%FF%FE.jpg; filename=plain.jpg", "plain.jpg"},
      // Raw bytes: UTF-8 kept, anything else read as ISO-8859-1.
      {"attachment; filename=\"caf\xC3\xA9.jpg\"", "caf\xC3\xA9.jpg"},
      {"attachment; filename=\"caf\xE9.jpg\"", "caf\xC3\xA9.jpg"},
      // Only the last path segment names the file.
      {"attachment; filename=\"../../etc/passwd\"", "passwd"},
      {"attachment; filename=\"C:\\\\Users\\\\x\\\\evil.exe\"", "evil.exe"},
      {"attachment; filename=\"..\"", std::nullopt},
      {"attachment; filename=\"dir/\"", std::nullopt},
      {"attachment; filename=\"\"", std::nullopt},
      {"attachment; filename=\"unterminated.jpg", "unterminated.jpg"},
      {"attachment", std::nullopt},
      {"", std::nullopt},
      {"attachment; size=12; creation-date=\"x\"", std::nullopt},
  };
  for (const DispositionCase& c : cases) {
    EXPECT_EQ(ContentDispositionFileName(c.header), c.name) << c.header;
  }
}

TEST(RetryAfterSeconds, ReadsSecondsAndEveryHttpDateForm) {
  const std::int64_t now =
      common::ToUnixTime(*common::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"));
  struct Case {
    const char* value;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"120", 120},
      {" 7 ", 7},
      {"0", 0},
      {"Sun, 06 Nov 1994 08:50:07 GMT", 30},
      {"Sunday, 06-Nov-94 08:50:37 GMT", 60},
      {"Sun Nov  6 08:51:37 1994", 120},
      {"Sun, 06 Nov 1994 08:00:00 GMT", 0},  // already past
      {"-5", std::nullopt},
      {"soon", std::nullopt},
      {"", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RetryAfterSeconds(c.value, now), c.seconds) << c.value;
  }
  EXPECT_GT(*RetryAfterSeconds("99999999999999999999", now), 1'000'000'000);  // no overflow
}

TEST(BusyServerWait, RetriesBusyAnswersWithinItsBounds) {
  const BusyServerRule rule;  // 3 tries, 60 s at most
  struct Case {
    long status;
    std::optional<std::int64_t> retry_after;
    int tries_made;
    std::optional<int> wait;
  } cases[] = {
      {429, 5, 1, 5},
      {503, 5, 2, 5},
      {429, 5, 3, std::nullopt},  // the tries are used up
      {429, 3600, 1, 60},         // never longer than the longest wait
      {429, std::nullopt, 1, 1},  // no time named: 1, 2, 4 … s
      {429, std::nullopt, 2, 2},
      {503, std::nullopt, 1, std::nullopt},  // a 503 without a time is not retried
      {404, 5, 1, std::nullopt},
      {200, std::nullopt, 1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BusyServerWait(c.status, c.retry_after, c.tries_made, rule), c.wait)
        << c.status << " after try " << c.tries_made;
  }
  EXPECT_EQ(BusyServerWait(429, 5, 1, BusyServerRule{1, 60}), std::nullopt);
}

}  // namespace
}  // namespace zarn
