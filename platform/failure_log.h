#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Where a failure the user is not shown goes: one line with the time and the thread id, to
// standard error and, once a file is opened, to that file as well. The file is kept small:
// when a line would take it past `max_bytes`, it is renamed to "<name>.1" (replacing an older
// one) and a new file begins. Each program makes one in main() and passes it to what catches
// failures. Any thread.
class FailureLog {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

  FailureLog() = default;
  FailureLog(const FailureLog&) = delete;
  FailureLog& operator=(const FailureLog&) = delete;

  // From now on lines go to `path` too (UTF-8 text, appended).
  void OpenFile(const std::filesystem::path& path, std::uintmax_t max_bytes = kDefaultMaxBytes);
  // `where` names the place that caught it, `what` the failure.
  void Write(std::string_view where, std::string_view what);

  // The line Write() writes, for where no log is at hand: standard error only.
  static void WriteToStandardError(std::string_view where, std::string_view what);

 private:
  void AppendToFile(const std::string& line);

  std::mutex mutex_;
  std::filesystem::path path_;  // guarded by mutex_; empty: standard error only
  std::uintmax_t max_bytes_ = kDefaultMaxBytes;
};

// Writes to `log`, or to standard error when it is null.
void WriteFailure(FailureLog* log, std::string_view where, std::string_view what);

// An output stream for code that tells its failures on a std::ostream: each line written to it
// becomes one line of `log` (standard error only when it is null) under `where`; a last line
// without its newline is written when the stream goes. `log` must outlive the stream. One
// thread at a time.
class FailureLogStream : public std::ostream {
 public:
  FailureLogStream(FailureLog* log, std::string where);
  ~FailureLogStream() override;

 private:
  class Lines : public std::streambuf {
   public:
    Lines(FailureLog* log, std::string where) : log_(log), where_(std::move(where)) {}
    void Flush();

   protected:
    int_type overflow(int_type c) override;

   private:
    FailureLog* log_;
    std::string where_;
    std::string line_;
  };
  Lines lines_;
};

// Describes the exception being handled; call it inside a catch block only.
std::string CurrentExceptionText();

}  // namespace platform
