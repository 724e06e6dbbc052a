/*
 * Checks how an address is sorted by its scheme before it is handed on: web and FTP open, mail
 * goes to the mail program, another well-formed scheme asks first, and the rest is refused. One
 * table drives HowToOpenOutside, and the question's text is compared at the end.
 */
#include "common/outside_address.h"

#include <gtest/gtest.h>

#include "common/codeset.h"

namespace common {
namespace {

TEST(OutsideAddressTest, WebAndFtpOpenMailGoesToTheMailProgramAndTheRestAsks) {
  struct Case {
    const char* url;
    OutsideOpening opening;
  };
  // Letter case in the scheme does not matter. A line feed refuses even an http address.
  const Case cases[] = {
      {"http://a.example/x", OutsideOpening::kOpen},
      {"HTTPS://a.example/", OutsideOpening::kOpen},
      {"ftp://a.example/pub/f.zip", OutsideOpening::kOpen},
      {"mailto:me@a.example", OutsideOpening::kMailProgram},
      {"MailTo:me@a.example", OutsideOpening::kMailProgram},
      {"zzz-test://run?x=1", OutsideOpening::kAsk},
      {"smb://server/share/f.jpg", OutsideOpening::kAsk},
      {"file:///etc/passwd", OutsideOpening::kAsk},
      {"javascript:alert(1)", OutsideOpening::kAsk},
      {"a+b.c-d:x", OutsideOpening::kAsk},
      // No scheme of its own, or one that is not a scheme: never handed on.
      {"/local/path", OutsideOpening::kRefuse},
      {"relative.html", OutsideOpening::kRefuse},
      {":nothing", OutsideOpening::kRefuse},
      {"1http://a.example/", OutsideOpening::kRefuse},
      {"ht tp://a.example/", OutsideOpening::kRefuse},
      {"http://a.example/\n--option", OutsideOpening::kRefuse},
      {"", OutsideOpening::kRefuse},
  };
  for (const Case& c : cases) EXPECT_EQ(HowToOpenOutside(c.url), c.opening) << c.url;
  // The text comes back in CP932, so it is converted to match this UTF-8 literal.
  EXPECT_EQ(Cp932ToUtf8(AskToOpenOutsideText("zzz-test://x")),
            "次のアドレスをほかのプログラムで開きます。よろしいですか？\n\nzzz-test://x");
}

}  // namespace
}  // namespace common
