#include "crawler/shell/headless_outcome.h"

#include <cstdio>

namespace zarn {
namespace {

std::string SignalName(int signal) {
  switch (signal) {
    case 1:
      return "SIGHUP";
    case 2:
      return "SIGINT";
    case 15:
      return "SIGTERM";
    default:
      return "シグナル " + std::to_string(signal);
  }
}

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace

HeadlessVerdict JudgeHeadlessRun(const HeadlessOutcome& o) {
  if (o.signal != 0) {
    return {kExitSignalBase + o.signal, "signal", SignalName(o.signal) + " で実行を止めました"};
  }
  if (o.refused) return {o.refused_code, "refused", o.refusal};
  if (o.cannot_write) return {kExitCannotWrite, "cannot-write", o.write_failure};
  if (!o.fetched_anything) {
    return {kExitNothingFetched, "nothing-fetched", "何も取得できませんでした: " + o.fetch_failure};
  }
  return {kExitDone, "done", ""};
}

std::string SummaryLine(const HeadlessSummary& s) {
  char line[256];
  std::snprintf(line, sizeof line, "zarn: ファイル %lld 件  %lld KB  エラー %lld 件  %.1f 秒",
                s.files, s.kilobytes, s.errors, s.seconds);
  return line;
}

std::string SummaryJson(const HeadlessSummary& s) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", s.seconds);
  return "{\"files\":" + std::to_string(s.files) + ",\"bytes\":" + std::to_string(s.bytes) +
         ",\"errors\":" + std::to_string(s.errors) + ",\"seconds\":" + seconds +
         ",\"exit_code\":" + std::to_string(s.verdict.code) +
         ",\"exit_reason\":" + JsonText(s.verdict.reason) +
         ",\"message\":" + JsonText(s.verdict.message) + "}";
}

}  // namespace zarn
