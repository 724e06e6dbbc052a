/*
 * Covers the way from a command line to the settings of a run without a window and back to what is
 * stored. ParseHeadlessArguments turns the arguments into options or an error text,
 * ApplyHeadlessOverrides lays the options over a copy of the settings, and KeepOnlyRunResults
 * afterwards picks from that copy what may be saved. For both steps that can fail, an empty string
 * means success. Reading a list of addresses is checked on its own at the end.
 */
#include "crawler/shell/headless_options.h"

#include <gtest/gtest.h>

#include "common/sj.h"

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
  // --resume is a run of its own and takes no value, so the --threads that follows it is read as
  // the next option.
  const HeadlessArguments resume =
      ParseHeadlessArguments({"--headless", "--resume", "--threads", "3", "--down", "/tmp/d"});
  EXPECT_EQ(resume.error, "");
  EXPECT_TRUE(resume.options.resume);
  EXPECT_EQ(resume.options.threads, 3);
}

// The rows fail for different reasons: no run named, two runs at once, a value missing at the end,
// a number out of range or not a number, an unknown option, a proxy without a usable port, a
// minimum size without its "name=number" form, and a type list with nothing in it.
TEST(HeadlessArguments, RefusesWhatCannotRun) {
  const std::vector<std::vector<std::string>> wrong = {
      {"--headless"},
      {"--headless", "--keyword", "a", "--collect", "http://h/"},
      {"--headless", "--list"},
      {"--headless", "--list", "-", "--threads", "0"},
      {"--headless", "--list", "-", "--tempo", "fast"},
      {"--headless", "--list", "-", "--colour"},
      {"--headless", "--list", "-", "--name"},
      {"--headless", "--resume", "--collect", "http://h/"},
      {"--headless", "--list", "-", "--proxy", "nohost"},
      {"--headless", "--list", "-", "--proxy", "h:0"},
      {"--headless", "--list", "-", "--min-size", "jpg"},
      {"--headless", "--list", "-", "--min-size", "jpg=-1"},
      {"--headless", "--list", "-", "--types", ","},
  };
  for (const auto& args : wrong) EXPECT_NE(ParseHeadlessArguments(args).error, "") << args.size();
  // Without --headless the window's arguments pass untouched.
  EXPECT_EQ(ParseHeadlessArguments({"--home", "/tmp/h", "-style", "fusion"}).error, "");
  // Help is recognised even without --headless.
  EXPECT_TRUE(ParseHeadlessArguments({"--help"}).help);
}

TEST(HeadlessArguments, ReadsTheScriptingOptions) {
  const HeadlessArguments a = ParseHeadlessArguments(
      {"--headless", "--list", "-", "--proxy", "127.0.0.1:3128", "--min-size", "jpg=50",
       "--min-size", "3=1", "--types", "jpg,mid,webp", "--json"});
  EXPECT_EQ(a.error, "");
  EXPECT_EQ(a.options.proxy, "127.0.0.1:3128");
  // A repeated --min-size adds an entry instead of replacing the one before, and the order is
  // kept. The left side stays text, since it may be an extension such as "jpg" or the number of a
  // file type such as "3".
  EXPECT_EQ(a.options.min_sizes,
            (std::vector<std::pair<std::string, long long>>{{"jpg", 50}, {"3", 1}}));
  EXPECT_EQ(a.options.types, (std::vector<std::string>{"jpg", "mid", "webp"}));
  EXPECT_TRUE(a.options.json);
}

// The overrides change this run's settings only; what is saved afterwards is what was stored,
// with the run's results.
TEST(HeadlessOverrides, ApplyForTheRunAndOnlyTheResultsAreKept) {
  ZarnSettings stored = DefaultSettings("/home/u/zarn");
  stored.keyword_box.items = {"old"};
  HeadlessOptions o;
  o.threads = 15;
  o.tempo = 0;
  o.down = "/tmp/got";
  o.proxy = "127.0.0.1:3128";
  o.min_sizes = {{"jpg", 50}, {"3", 1}};
  o.types = {"jpg", "png", "webp"};
  // The overrides work on a copy; stored has to stay as it was, because it is the base for
  // KeepOnlyRunResults below.
  ZarnSettings run = stored;
  ASSERT_EQ(ApplyHeadlessOverrides(o, run), "");
  EXPECT_EQ(run.threads, 15);
  EXPECT_EQ(run.tempo, 0);
  // The folder was given without a separator at its end and gets one.
  EXPECT_EQ(run.download_folder, "/tmp/got/");
  EXPECT_TRUE(run.use_proxy);
  EXPECT_EQ(run.proxies, (std::vector<std::string>{"127.0.0.1:3128"}));
  // No name was given and the stored one is empty, so the run uses this default. It must not be
  // saved either, which the check for an empty kept.user_name covers.
  EXPECT_EQ(run.user_name, common::Sj("リセ"));
  // jpg keeps its type (photos) alone, png its type (illustrations) alone, webp joins "その他".
  EXPECT_TRUE(run.file_types[0].collect);
  EXPECT_EQ(run.file_types[0].extensions, "jpg");
  // Sizes are given in KB and held in bytes: jpg=50 becomes 50 * 1024 = 51200.
  EXPECT_EQ(run.file_types[0].min_size, 50 * 1024);
  EXPECT_TRUE(run.file_types[1].collect);
  EXPECT_EQ(run.file_types[1].extensions, "png");
  EXPECT_FALSE(run.file_types[2].collect);
  // Type numbers count from 1, so "3=1" reaches file_types[2] and sets 1 KB. The minimum is set
  // although the type list leaves this type switched off.
  EXPECT_EQ(run.file_types[2].min_size, 1024);
  EXPECT_FALSE(run.file_types[4].collect);
  EXPECT_TRUE(run.file_types[7].collect);
  EXPECT_EQ(run.file_types[7].extensions, "webp");

  run.total_downloads = "42";
  run.keyword_box.items = {"new", "old"};
  run.address_box.items = {"http://h/"};
  // Starts from the stored settings and takes over the download total and the two history boxes;
  // the overrides in run are dropped.
  const ZarnSettings kept = KeepOnlyRunResults(stored, run);
  EXPECT_EQ(kept.threads, stored.threads);
  EXPECT_EQ(kept.tempo, stored.tempo);
  EXPECT_EQ(kept.download_folder, stored.download_folder);
  EXPECT_EQ(kept.user_name, "");
  EXPECT_FALSE(kept.use_proxy);
  EXPECT_EQ(kept.file_types[0].extensions, stored.file_types[0].extensions);
  EXPECT_EQ(kept.total_downloads, "42");
  EXPECT_EQ(kept.keyword_box.items, run.keyword_box.items);
  EXPECT_EQ(kept.address_box.items, run.address_box.items);

  HeadlessOptions unknown;
  unknown.min_sizes = {{"xyz", 1}};
  ZarnSettings other = stored;
  // An extension that belongs to no file type is an error, not a minimum that silently has no
  // effect.
  EXPECT_NE(ApplyHeadlessOverrides(unknown, other), "");
  HeadlessOptions numbers;
  numbers.types = {"3", "9"};
  EXPECT_NE(ApplyHeadlessOverrides(numbers, other), "");
}

TEST(ReadAddressList, ReadsWgetListsAndVorlaneListFiles) {
  // Covers both line endings, an empty line and a comment line; only the two addresses remain.
  EXPECT_EQ(ReadAddressList("http://a/1\r\n\n# note\nhttp://a/2\n"),
            (std::vector<std::string>{"http://a/1", "http://a/2"}));
  // In the quoted form the first field is the address. The title is dropped, whether it is filled
  // or empty.
  EXPECT_EQ(ReadAddressList("\"http://a/1\",\"Title one\"\r\n\"http://a/2\",\"\"\r\n"),
            (std::vector<std::string>{"http://a/1", "http://a/2"}));
}

}  // namespace
}  // namespace zarn
