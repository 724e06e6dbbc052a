#pragma once

#include <string>

namespace zarn {

// The exit codes of `zarn --headless`, as --help and the README list them.
inline constexpr int kExitDone = 0;            // the run did its job
inline constexpr int kExitRefused = 1;         // a run-start check refused the run
inline constexpr int kExitUsage = 2;           // the command line is wrong
inline constexpr int kExitHomeInUse = 3;       // another zarn runs in the same home
inline constexpr int kExitNothingFetched = 4;  // no page and no file could be fetched
inline constexpr int kExitCannotWrite = 5;     // the disk is full or the folder not writable
inline constexpr int kExitSignalBase = 128;    // + the signal: 130 SIGINT, 143 SIGTERM

// What a finished headless run found out about itself.
struct HeadlessOutcome {
  int signal = 0;        // the signal that stopped it; 0 when none did
  bool refused = false;  // it could not start (the reason already told)
  int refused_code = kExitRefused;
  std::string refusal;  // why it could not start (UTF-8), when it says so here
  bool cannot_write = false;
  std::string write_failure;  // what could not be written and why (UTF-8)
  bool fetched_anything = true;
  std::string fetch_failure;  // why nothing could be fetched (UTF-8)
};

// How the run ends: its code, a word for scripts and the one line that says why (UTF-8,
// empty when the run did its job).
struct HeadlessVerdict {
  int code = kExitDone;
  std::string reason;  // "done", "refused", "signal", "cannot-write", "nothing-fetched", ...
  std::string message;
};

// A signal outweighs a failed write, which outweighs a run that fetched nothing. Pure.
HeadlessVerdict JudgeHeadlessRun(const HeadlessOutcome& outcome);

// What the run did, for its last lines.
struct HeadlessSummary {
  long long files = 0;      // files completed
  long long bytes = 0;      // bytes written into them
  long long kilobytes = 0;  // the run's volume, as the window counts it
  long long errors = 0;     // files that failed
  double seconds = 0;
  HeadlessVerdict verdict;
};

// "zarn: ファイル N 件  X KB  エラー N 件  S 秒" and, when the run did not do its job, the reason.
std::string SummaryLine(const HeadlessSummary& summary);
// The same as one JSON object on one line: files, bytes, errors, seconds, exit_code,
// exit_reason and message.
std::string SummaryJson(const HeadlessSummary& summary);

}  // namespace zarn
