/*
 * Checks how the command line becomes one headless run and how the text of an address list becomes
 * plain addresses. The parser returns flags, options and an error text together; an empty error
 * means the arguments are acceptable, so callers have to look at it before using the options.
 */
#include "crawler/shell/headless_options.h"

#include <gtest/gtest.h>

namespace zarn {
namespace {

TEST(HeadlessArguments, ReadsOneRunAndItsOverrides) {
  const HeadlessArguments a = ParseHeadlessArguments(
      {"--headless", "--collect", "http://127.0.0.1:8080/", "--threads", "15", "--tempo", "0",
       "--down", "/tmp/d", "--name", "ミナ", "--quiet"});
  EXPECT_TRUE(a.headless);
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(a.options.collect_url, "http://127.0.0.1:8080/");
  EXPECT_EQ(a.options.threads, 15);
  EXPECT_EQ(a.options.tempo, 0);
  EXPECT_EQ(a.options.down, "/tmp/d");
  EXPECT_EQ(a.options.name, "ミナ");
  EXPECT_TRUE(a.options.quiet);
  EXPECT_FALSE(ParseHeadlessArguments({"--headless", "--list", "-"}).options.quiet);
  const HeadlessArguments resume =
      ParseHeadlessArguments({"--headless", "--resume", "--threads", "3", "--down", "/tmp/d"});
  // --resume is a job of its own and needs no address; the overrides apply to it as well.
  EXPECT_EQ(resume.error, "");
  EXPECT_TRUE(resume.options.resume);
  EXPECT_EQ(resume.options.threads, 3);
}

TEST(HeadlessArguments, RefusesWhatCannotRun) {
  // A run needs exactly one job, so none and two are both refused. The other cases are a missing
  // value, zero threads, a tempo that is no number and an unknown option.
  const std::vector<std::vector<std::string>> wrong = {
      {"--headless"},
      {"--headless", "--keyword", "a", "--collect", "http://h/"},
      {"--headless", "--list"},
      {"--headless", "--list", "-", "--threads", "0"},
      {"--headless", "--list", "-", "--tempo", "fast"},
      {"--headless", "--list", "-", "--colour"},
      {"--headless", "--list", "-", "--name"},
      {"--headless", "--resume", "--collect", "http://h/"},
  };
  for (const auto& args : wrong) EXPECT_NE(ParseHeadlessArguments(args).error, "") << args.size();
  // Without --headless the window's arguments pass untouched.
  EXPECT_EQ(ParseHeadlessArguments({"--home", "/tmp/h", "-style", "fusion"}).error, "");
  EXPECT_TRUE(ParseHeadlessArguments({"--help"}).help);
}

TEST(ReadAddressList, ReadsWgetListsAndVorlaneListFiles) {
  // CRLF and LF line ends may be mixed; empty lines and # lines yield no address.
  EXPECT_EQ(ReadAddressList("http://a/1\r\n\n# note\nhttp://a/2\n"),
            (std::vector<std::string>{"http://a/1", "http://a/2"}));
  // Of a quoted line the first field is taken and the title, even an empty one, is dropped.
  EXPECT_EQ(ReadAddressList("\"http://a/1\",\"Title one\"\r\n\"http://a/2\",\"\"\r\n"),
            (std::vector<std::string>{"http://a/1", "http://a/2"}));
}

}  // namespace
}  // namespace zarn
