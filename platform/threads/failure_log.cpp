/*
 * Turns a failure into one time-stamped line and sends it to standard error and, once a path is
 * set, to a log file too. WriteFailure is the common entry and accepts a null log, which leaves
 * standard error alone as the target. FailureLogStream gathers streamed characters into lines and
 * passes each through that entry. The log's mutex covers the path, the limit and the whole write,
 * so threads sharing a log neither mix their lines nor rotate the file at once.
 */
#include "platform/failure_log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace platform {

namespace {

std::string FormatLine(std::string_view where, std::string_view what) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part within the second: 12345 ms gives 345, printed as ".345".
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(millis));
  std::ostringstream line;
  line << stamp << fraction << " [thread " << std::this_thread::get_id() << "] " << where << ": ";
  // One failure, one line: a message that spans lines is folded.
  for (char c : what) line << (c == '\n' || c == '\r' ? ' ' : c);
  line << '\n';
  return line.str();
}

}  // namespace

void FailureLog::OpenFile(const std::filesystem::path& path, std::uintmax_t max_bytes) {
  std::lock_guard lock(mutex_);
  path_ = path;
  max_bytes_ = max_bytes;
}

void FailureLog::Write(std::string_view where, std::string_view what) {
  const std::string line = FormatLine(where, what);
  std::lock_guard lock(mutex_);
  std::fputs(line.c_str(), stderr);
  if (!path_.empty()) AppendToFile(line);
}

void FailureLog::AppendToFile(const std::string& line) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  // With a limit of 1000, a 950-byte file and a 60-byte line rotate first, while a 50-byte line
  // still fits. A missing file sets the error and skips rotation.
  if (!error && size + line.size() > max_bytes_) {
    std::filesystem::path older = path_;
    older += ".1";
    std::filesystem::rename(path_, older, error);
    if (error)
      std::fprintf(stderr, "log: cannot rotate %s: %s\n", path_.c_str(), error.message().c_str());
  }
  // Append mode creates the file anew after a rotation, or goes on with the old one if the rename
  // failed.
  std::ofstream out(path_, std::ios::binary | std::ios::app);
  out << line;
  if (!out.flush()) std::fprintf(stderr, "log: cannot write %s\n", path_.c_str());
}

void FailureLog::WriteToStandardError(std::string_view where, std::string_view what) {
  std::fputs(FormatLine(where, what).c_str(), stderr);
}

void WriteFailure(FailureLog* log, std::string_view where, std::string_view what) {
  if (log) {
    log->Write(where, what);
  } else {
    FailureLog::WriteToStandardError(where, what);
  }
}

// The base starts without a buffer because lines_ is constructed after it; rdbuf then attaches the
// buffer and clears the error state.
FailureLogStream::FailureLogStream(FailureLog* log, std::string where)
    : std::ostream(nullptr), lines_(log, std::move(where)) {
  rdbuf(&lines_);
}

// Writes out a last line that had no newline.
FailureLogStream::~FailureLogStream() { lines_.Flush(); }

FailureLogStream::Lines::int_type FailureLogStream::Lines::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (traits_type::to_char_type(c) == '\n') {
    Flush();
  } else {
    line_ += traits_type::to_char_type(c);
  }
  return c;
}

void FailureLogStream::Lines::Flush() {
  if (line_.empty()) return;
  WriteFailure(log_, where_, line_);
  line_.clear();
}

std::string CurrentExceptionText() {
  try {
    // Rethrows the exception being handled, so this must run inside a catch block; with none
    // active the program terminates.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace platform
