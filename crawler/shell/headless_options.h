#pragma once

#include <optional>
#include <string>
#include <vector>

#include "crawler/shell/zarn_settings.h"

namespace zarn {

// What `zarn --headless` is asked to run: one run without a window, then the program ends.
// Exactly one of keyword, collect URL, list or resume is given; the overrides replace zarn.ini's
// values for this run only.
struct HeadlessOptions {
  std::string keyword;      // --keyword WORDS (UTF-8)
  int engine = -1;          // --engine N: the search-engine slot; -1 keeps the stored one
  std::string collect_url;  // --collect URL
  std::string list_file;    // --list FILE ("-" for standard input)
  std::optional<int> threads;
  std::optional<int> tempo;
  std::string down;     // --down DIR
  std::string name;     // --name NAME (UTF-8): the story's heroine; empty keeps the stored one
  bool quiet = false;   // --quiet: the story is not written to standard output
  bool robots = false;  // --robots: the sites' robots.txt is honoured in this run
  bool resume = false;  // --resume: the resume command on the home's Cemetery.csv
  std::string proxy;    // --proxy HOST:PORT: every request of this run through it
  // --min-size TYPE=KB (repeatable): a type's smallest file; TYPE is 1..8 or an extension.
  std::vector<std::pair<std::string, long long>> min_sizes;
  std::vector<std::string> types;  // --types LIST: only these extensions (or type numbers)
  bool json = false;               // --json: the summary as JSON on standard output
};

// The outcome of reading the command line: options, a request for help, or a usage error
// with its Japanese message.
struct HeadlessArguments {
  bool headless = false;  // --headless given
  bool help = false;      // --help given
  HeadlessOptions options;
  std::string error;
};

// Reads the arguments after the program name. Pure.
HeadlessArguments ParseHeadlessArguments(const std::vector<std::string>& args);

// Applies the overrides of `options` to `settings` for one run; the Japanese reason (UTF-8)
// when one cannot be applied, else empty. Pure.
std::string ApplyHeadlessOverrides(const HeadlessOptions& options, ZarnSettings& settings);

// The settings a headless run leaves to be saved: those it started from, with only what the
// run produced taken from `after_run` (the total count of files and the two histories). Pure.
ZarnSettings KeepOnlyRunResults(const ZarnSettings& stored, const ZarnSettings& after_run);

// The text --help prints (UTF-8).
std::string HeadlessUsage();

// The addresses of a handed list file: a vorlane list file (its lines in quoted comma text,
// the address the first field) or one address per line as wget -i reads them (blank lines
// and lines starting with "#" skipped). Pure.
std::vector<std::string> ReadAddressList(const std::string& text);

}  // namespace zarn
