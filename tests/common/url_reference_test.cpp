/*
 * Checks how a link found on a page becomes an absolute address. A table of references is resolved
 * against one fixed page, so each expected value can be traced back to the same base, and a
 * separate test then varies the base itself.
 */
#include "common/url_reference.h"

#include <gtest/gtest.h>

namespace common {
namespace {

struct ReferenceCase {
  const char* reference;
  const char* expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReferenceCase.
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << '"' << c.reference << '"'; }

class ResolveUrlReferenceTest : public testing::TestWithParam<ReferenceCase> {};

// A page's links resolved as a browser gives them to a script reading href and src.
TEST_P(ResolveUrlReferenceTest, ResolvesAgainstThePage) {
  // The base has a capital in its host, a port other than the default and a query, so a result
  // shows what became of each: "a.jpg" keeps the port and drops the query, while "" and "#top"
  // keep "?x=1".
  EXPECT_EQ(ResolveUrlReference("http://Host:8080/dir/page.html?x=1", GetParam().reference),
            GetParam().expected);
}

// "../../../up.html" climbs further than "/dir/" is deep and stops at the root. "http:same.html"
// repeats the page's scheme without slashes and resolves like a plain relative link.
INSTANTIATE_TEST_SUITE_P(
    Links, ResolveUrlReferenceTest,
    testing::Values(ReferenceCase{"a.jpg", "http://host:8080/dir/a.jpg"},
                    ReferenceCase{"  sub/./../b.html \n", "http://host:8080/dir/b.html"},
                    ReferenceCase{"../../../up.html", "http://host:8080/up.html"},
                    ReferenceCase{"/root.html", "http://host:8080/root.html"},
                    ReferenceCase{"//Other.example/p", "http://other.example/p"},
                    ReferenceCase{"?q=2", "http://host:8080/dir/page.html?q=2"},
                    ReferenceCase{"#top", "http://host:8080/dir/page.html?x=1#top"},
                    ReferenceCase{"", "http://host:8080/dir/page.html?x=1"},
                    ReferenceCase{"a b.jpg", "http://host:8080/dir/a%20b.jpg"},
                    ReferenceCase{"\xE6\x97\xA5.jpg?k=\xE8\xAA\x9E x",
                                  "http://host:8080/dir/%E6%97%A5.jpg?k=%E8%AA%9E%20x"},
                    ReferenceCase{"%7Euser/", "http://host:8080/dir/%7Euser/"},
                    ReferenceCase{"sub\\x.html", "http://host:8080/dir/sub/x.html"},
                    ReferenceCase{"HTTPS://EX.com:443/A/./B", "https://ex.com/A/B"},
                    ReferenceCase{"http://ex.com:80", "http://ex.com/"},
                    ReferenceCase{"http:same.html", "http://host:8080/dir/same.html"},
                    ReferenceCase{"ftp://ftp.example/pub/f.zip", "ftp://ftp.example/pub/f.zip"},
                    ReferenceCase{"mailto:someone@example.com", "mailto:someone@example.com"},
                    ReferenceCase{"javascript:void(0)", "javascript:void(0)"}));

TEST(ResolveUrlReference, ARelativeLinkNeedsAnAbsoluteBase) {
  // Without a scheme and host in the base there is nothing to resolve against, and the result is
  // empty.
  EXPECT_EQ(ResolveUrlReference("page.html", "a.jpg"), "");
  EXPECT_EQ(ResolveUrlReference("http://h/dir/", "a.jpg"), "http://h/dir/a.jpg");
  EXPECT_EQ(ResolveUrlReference("http://h", "a.jpg"), "http://h/a.jpg");
}

}  // namespace
}  // namespace common
