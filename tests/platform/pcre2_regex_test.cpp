#include "platform/core/pcre2_regex.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/sj.h"

namespace platform {
namespace {

using common::Sj;

struct TestCase {
  std::string pattern;
  std::string text;
  bool expected;
};

class RegexTestTable : public ::testing::TestWithParam<TestCase> {};

TEST_P(RegexTestTable, MatchesLikeTheScriptEngine) {
  Pcre2Regex regex;
  const TestCase& c = GetParam();
  EXPECT_EQ(RegexTest(regex, c.pattern, c.text), c.expected)
      << "pattern " << c.pattern << " text " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Dialect, RegexTestTable,
    ::testing::Values(
        // Case is ignored, for ASCII and for full-width letters.
        TestCase{"next", "NeXt page", true}, TestCase{Sj("ＡＢＣ"), Sj("ａｂｃ"), true},
        TestCase{Sj("ａｂｃ"), Sj("ＡＢＣ"), true}, TestCase{"abc", Sj("ａｂｃ"), false},
        // Not multi-line: "^" and "$" only at the ends of the text; "$" not before a final
        // line feed; "." stops at a line feed.
        TestCase{"^b", "a\nb", false}, TestCase{"a$", "a\nb", false},
        TestCase{"^abc$", "abc\n", false}, TestCase{"a.c", "a\nc", false},
        TestCase{"^a.c$", "abc", true},
        // JavaScript constructs.
        TestCase{"[]", "abc", false}, TestCase{"a[^]c", "a\nc", true},
        TestCase{"(a)|\\1b", "b", true}, TestCase{"\\u0041\\x42", "ab", true},
        TestCase{"\\d+\\.html$", "http://h/list12.html", true},
        TestCase{"\\bpage\\b", "a page b", true}, TestCase{"p(?=age)", "page", true},
        TestCase{"[\\w-]+\\/\\?q=", "http://h/s/?q=1", true},
        // A backslash before a letter that is no escape stands for the letter.
        TestCase{"x\\Ay", "xAy", true}, TestCase{"\\Qa\\E", "a", false},
        TestCase{"[\\B]", "b", true}, TestCase{"a\\vb", "a\nb", false},
        TestCase{"a[\\v]b", "a\vb", true},
        // Patterns that do not compile never match.
        TestCase{"(", "(", false}, TestCase{"[a-", "[a-", false}, TestCase{"a**", "aa", false},
        TestCase{"\\", "\\", false},
        // Japanese text: a trail byte 0x5C ("ソ", "表") is part of its character, never an
        // escape or a backslash of the text.
        TestCase{Sj("検索"), Sj("検索結果"), true},
        TestCase{Sj("ソフト"), Sj("ソフトウェア"), true}, TestCase{Sj("ソ"), "\\", false},
        TestCase{"\\\\", Sj("表ソ"), false}, TestCase{Sj("^[あ-ん]+$"), Sj("ひらがな"), true},
        TestCase{Sj("^[あ-ん]+$"), Sj("カタカナ"), false},
        TestCase{Sj("^.{2}$"), Sj("漢字"), true}));

struct ReplaceCase {
  std::string pattern;
  std::string text;
  std::string replacement;
  std::string expected;
};

class RegexReplaceTable : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RegexReplaceTable, ReplacesLikeTheScriptEngine) {
  Pcre2Regex regex;
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(RegexReplace(regex, c.pattern, c.text, c.replacement), c.expected)
      << "pattern " << c.pattern << " text " << c.text << " replacement " << c.replacement;
}

INSTANTIATE_TEST_SUITE_P(
    Dialect, RegexReplaceTable,
    ::testing::Values(
        // Global and case ignored.
        ReplaceCase{"a", "bAnana", "o", "bonono"},
        ReplaceCase{Sj("ａ"), Sj("ＡｂＡ"), "x", Sj("xｂx")},
        ReplaceCase{"&amp;", "a&AMP;b&amp;c", "&", "a&b&c"},
        // "$" rules.
        ReplaceCase{"(\\w+)@(\\w+)", "me@host", "$2 at $1", "host at me"},
        ReplaceCase{"b", "abc", "[$&]", "a[b]c"}, ReplaceCase{"b", "abc", "$$", "a$c"},
        ReplaceCase{"b", "abc", "$`|$'", "aa|cc"}, ReplaceCase{"b", "abc", "$0", "a$0c"},
        ReplaceCase{"(b)", "abc", "$2", "a$2c"}, ReplaceCase{"(b)", "abc", "$10", "ab0c"},
        ReplaceCase{"(b)", "abc", "$01", "abc"}, ReplaceCase{"(b)", "abc", "$00", "a$00c"},
        ReplaceCase{"b", "abc", "$x$", "a$x$c"}, ReplaceCase{"(x)?b", "abc", "[$1]", "a[]c"},
        ReplaceCase{"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", "$10$9$1", "jia"},
        // Empty matches: the next search starts one character further on.
        ReplaceCase{"x*", "abc", "-", "-a-b-c-"}, ReplaceCase{"a*", "baaac", "-", "-b--c-"},
        ReplaceCase{"|a", "ab", "-", "-a-b-"}, ReplaceCase{"", "ab", "-", "-a-b-"},
        ReplaceCase{"^", "ab", "-", "-ab"}, ReplaceCase{"$", "ab", "-", "ab-"},
        ReplaceCase{"x*", Sj("あい"), "-", Sj("-あ-い-")},
        // Japanese text, in patterns, texts and replacements.
        ReplaceCase{Sj("(検索)"), Sj("検索結果"), Sj("[$1]"), Sj("[検索]結果")},
        ReplaceCase{"\\\\", Sj("ソ\\表"), "/", Sj("ソ/表")},
        ReplaceCase{"/page(\\d+)", Sj("http://h/page2/次"), Sj("/頁$1"), Sj("http://h/頁2/次")},
        // Without a match the text comes back byte for byte (0xED40 would turn into its IBM
        // code 0xFA5C through Unicode).
        ReplaceCase{"x", "\xed\x40", "y", "\xed\x40"},
        // A pattern that does not compile gives an empty text.
        ReplaceCase{"(", "abc", "x", ""}, ReplaceCase{"a{2", "a{2", "x", "x"},
        ReplaceCase{"(?<", "abc", "x", ""}));

TEST(Pcre2RegexTest, MatchingThatExceedsItsLimitsFails) {
  Pcre2Regex regex;
  std::string text(40, 'a');
  text += 'b';
  // Runaway backtracking hits PCRE2's match limit: an error, so the rewrite is empty rather than
  // the unchanged text.
  EXPECT_EQ(RegexReplace(regex, "(a+)+$", text, "x"), "");
}

TEST(Pcre2RegexTest, AllMatchesOfOneReplaceShareOneLimit) {
  Pcre2Regex regex;
  // Runs of 19 "x" and a "-": at each position the first branch backtracks through every split
  // of the run, well within the limit of one match, before "." takes one character. Over all
  // 460 positions the work adds up, and the whole replace fails.
  std::string text;
  for (int i = 0; i < 23; ++i) text += std::string(19, 'x') + "-";
  EXPECT_EQ(RegexReplace(regex, "(x+x+)+y|.", text, "z"), "");
  // The budget is per call: the next call starts afresh, and a short text still works.
  EXPECT_EQ(RegexReplace(regex, "(x+x+)+y|.", "xx-", "z"), "zzz");
}

TEST(Pcre2RegexTest, CallsWithinOneBudgetShareItsSteps) {
  Pcre2Regex regex(Pcre2Regex::kDefaultCacheSize, 1'000'000);
  BudgetedRegex page(regex, 2'500'000);
  const std::string text(30, 'x');
  // Each call runs to its own limit and spends it from the budget: the third gets what is left.
  EXPECT_TRUE(page.Test("x", text));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(page.Test(R"((.*)*[\x00\x01])", text));
  EXPECT_TRUE(page.Spent());
  // Once it is spent, every call fails at once; calls outside it go on as before.
  EXPECT_FALSE(page.Test("x", text));
  EXPECT_EQ(page.Replace("x", "x", "y"), "");
  EXPECT_TRUE(regex.Test("x", text));
  RegexSteps steps(100);
  EXPECT_TRUE(regex.TestWithin("x", "x", steps));
  EXPECT_LT(steps.Left(), 100u);
}

TEST(Pcre2RegexTest, CacheStaysWithinItsBoundAndKeepsResults) {
  Pcre2Regex regex(2);
  EXPECT_TRUE(regex.Test("a", "a"));
  EXPECT_FALSE(regex.Test("(", "("));
  EXPECT_TRUE(regex.Test("c", "c"));
  EXPECT_EQ(regex.CachedPatterns(), 2u);
  EXPECT_TRUE(regex.Test("a", "A"));  // compiled again after being dropped
  EXPECT_FALSE(regex.Test("(", "("));
  EXPECT_EQ(regex.CachedPatterns(), 2u);
}

TEST(Pcre2RegexTest, ThreadsShareOneObject) {
  Pcre2Regex regex(3);  // smaller than the pattern set, so threads also evict and recompile
  const std::vector<std::string> patterns = {"a(b)", "b+", "(c)d", "x?", Sj("検(索)")};
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        const std::string& p = patterns[(i + t) % patterns.size()];
        std::string text = "zabcd" + Sj("検索");
        bool ok = regex.Test(p, text) && !regex.Replace(p, text, "[$1]").empty();
        if (!ok) ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
  EXPECT_LE(regex.CachedPatterns(), 3u);
}

}  // namespace
}  // namespace platform
