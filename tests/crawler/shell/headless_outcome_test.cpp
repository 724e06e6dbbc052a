/*
 * Checks how the end of a run without a window is reported to scripts and people. JudgeHeadlessRun
 * reduces an outcome to one exit code, reason and message, and the summary functions print these
 * with the run's numbers.
 */
#include "crawler/shell/headless_outcome.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(JudgeHeadlessRun, EachWayARunFailsHasItsCodeAndLine) {
  struct Case {
    HeadlessOutcome outcome;
    int code;
    const char* reason;
  };
  HeadlessOutcome done;
  HeadlessOutcome interrupted;
  interrupted.signal = 2;
  // A signal ends with 128 plus its number: 128 + 2 = 130 for an interrupt, 128 + 15 = 143 for a
  // termination.
  HeadlessOutcome terminated;
  terminated.signal = 15;
  terminated.cannot_write = true;  // a signal outweighs what came before it
  HeadlessOutcome full;
  full.cannot_write = true;
  full.write_failure = "ディスクがいっぱいです";
  // Nothing was fetched either, but the failed write is judged first, so the code is 5 and not 4.
  full.fetched_anything = false;
  HeadlessOutcome nothing;
  nothing.fetched_anything = false;
  nothing.fetch_failure = "http://h/ に接続できません";
  HeadlessOutcome refused;
  refused.refused = true;
  refused.refusal = "DL先フォルダが存在しません";
  for (const Case& c : {Case{done, 0, "done"}, Case{interrupted, 130, "signal"},
                        Case{terminated, 143, "signal"}, Case{full, 5, "cannot-write"},
                        Case{nothing, 4, "nothing-fetched"}, Case{refused, 1, "refused"}}) {
    const HeadlessVerdict v = JudgeHeadlessRun(c.outcome);
    EXPECT_EQ(v.code, c.code) << c.reason;
    EXPECT_EQ(v.reason, c.reason);
    EXPECT_EQ(v.message.empty(), c.code == 0) << c.reason;
    // The message must fit on one line, whatever text went into it.
    EXPECT_EQ(v.message.find('\n'), std::string::npos);
  }
  EXPECT_NE(JudgeHeadlessRun(interrupted).message.find("SIGINT"), std::string::npos);
  EXPECT_NE(JudgeHeadlessRun(nothing).message.find("http://h/ に接続できません"),
            std::string::npos);
}

TEST(SummaryJson, IsOneLineOfJsonWithTheRunsNumbersAndReason) {
  HeadlessSummary s;
  s.files = 3;
  s.bytes = 123456;
  s.errors = 1;
  s.seconds = 2.5;
  // The quotes and the line break must be escaped, or the summary would be neither valid JSON nor
  // a single line.
  s.verdict = {4, "nothing-fetched", "何も \"取得\"\nできません"};
  EXPECT_EQ(
      SummaryJson(s),
      "{\"files\":3,\"bytes\":123456,\"errors\":1,\"seconds\":2.500,\"exit_code\":4,"
      "\"exit_reason\":\"nothing-fetched\",\"message\":\"何も \\\"取得\\\"\\u000aできません\"}");
  s.kilobytes = 120;
  EXPECT_EQ(SummaryLine(s), "zarn: ファイル 3 件  120 KB  エラー 1 件  2.5 秒");
}

}  // namespace
}  // namespace zarn
