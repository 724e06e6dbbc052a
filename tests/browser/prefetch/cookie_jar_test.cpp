/*
 * Checks which cookies a jar sends with a request and which cookies from a fetched answer may be
 * applied. The tests fill a jar with the same six cookies, then ask for the header of an address
 * or put a Set-Cookie line to MayApply. Time is passed in as a number, so expiry does not depend
 * on the real clock.
 */
#include "browser/prefetch/cookie_jar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlane {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;

void FillUsersJar(CookieJar& jar) {
  // Without a leading dot the domain means this one host; ".example" below also covers the hosts
  // under it.
  jar.Put({.name = "login", .value = "alice", .domain = "shop.example"});
  jar.Put({.name = "pref", .value = "ja", .domain = ".example"});
  jar.Put({.name = "cart", .value = "3", .domain = "shop.example", .path = "/cart"});
  jar.Put({.name = "token", .value = "s", .domain = "shop.example", .secure = true});
  // Expired one second before kNow, so it appears in no expected header, while "kept" has 60
  // seconds left.
  jar.Put({.name = "old", .value = "x", .domain = "shop.example", .expiry_unix_s = kNow - 1});
  jar.Put({.name = "kept", .value = "y", .domain = "shop.example", .expiry_unix_s = kNow + 60});
}

TEST(CookieJarTest, ARequestCarriesTheCookiesOfItsHostPathAndScheme) {
  CookieJar jar;
  FillUsersJar(jar);
  struct Case {
    std::string url;
    std::string header;
  };
  // The path "/cart" covers /cart/list.html but not /cartoon.html, so it matches whole path
  // segments. The cookie with the longer path comes first, the port plays no part, and "token"
  // goes out over https only.
  const std::vector<Case> cases = {
      {"http://shop.example/a.html", "login=alice; pref=ja; kept=y"},
      {"https://shop.example/cart/list.html?x=1", "cart=3; login=alice; pref=ja; token=s; kept=y"},
      {"http://shop.example:8080/cartoon.html", "login=alice; pref=ja; kept=y"},
      {"http://www.shop.example/", "pref=ja"},  // host-only cookies stay on their host
      {"http://news.example/", "pref=ja"},
      {"http://example.org/", ""},
      {"http://evilshop.example/", "pref=ja"},
      {"ftp://shop.example/", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(jar.CookieHeaderFor(c.url, kNow), c.header) << c.url;
}

TEST(CookieJarTest, AReplacedOrRemovedCookieIsNoLongerSent) {
  CookieJar jar;
  FillUsersJar(jar);
  // Same name, domain and path as the first cookie, so the value changes and its place in the
  // header stays.
  jar.Put({.name = "login", .value = "bob", .domain = "shop.example"});
  // The empty value does not hinder the removal: the cookie is found without comparing values.
  jar.Remove({.name = "pref", .value = "", .domain = ".example"});
  EXPECT_EQ(jar.CookieHeaderFor("http://shop.example/", kNow), "login=bob; kept=y");
  jar.Clear();
  EXPECT_EQ(jar.CookieHeaderFor("http://shop.example/", kNow), "");
}

TEST(CookieJarTest, AFetchedAnswersCookieAppliesOnlyWhereItReplacesNoneOfTheUsers) {
  CookieJar jar;
  FillUsersJar(jar);
  struct Case {
    std::string set_cookie;
    std::string url;
    bool applies;
  };
  // "example" and ".EXAMPLE" both name the user's ".example" cookie, so the dot and letter case
  // make no difference.
  const std::vector<Case> cases = {
      {"login=anonymous; Path=/", "http://shop.example/a.html", false},
      {"login=anonymous", "http://shop.example/a.html", false},  // default path "/"
      {"pref=en; Domain=example", "http://shop.example/", false},
      {"pref=en; Domain=.EXAMPLE; Path=/", "http://shop.example/", false},
      {"login=anonymous; Path=/other", "http://shop.example/", true},  // another cookie
      {"seen=1; Path=/", "http://shop.example/a.html", true},
      {"login=x", "http://www.shop.example/", true},                    // another host's
      {"seen=1; Domain=other.example", "http://shop.example/", false},  // not this site's
      {"seen=1; Secure", "http://shop.example/", false},
      {"seen=1; Secure", "https://shop.example/", true},
      {"no-value", "http://shop.example/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jar.MayApply(c.set_cookie, c.url), c.applies) << c.set_cookie << " " << c.url;
  }
}

}  // namespace
}  // namespace vorlane
