#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace zarn {

// The journal of downloads begun, beside Cemetery.csv in the home: one line per file, in the
// form of a Cemetery.csv line, appended and flushed to disk before the file's first byte is
// written, so that a crash, a kill or a power cut leaves every begun download listed. The next
// start reads it into the resume list (Cemetery.csv is then written from that list) and empties
// it.
inline constexpr const char* kJournalFileName = "Cemetery.journal";

// Appends the journal's lines. Any thread; one line at a time.
class DownloadJournal {
 public:
  explicit DownloadJournal(std::filesystem::path file) : file_(std::move(file)) {}

  // Appends `line` (ended by CR LF) and waits until it is on disk; false when it is not.
  bool Append(const std::string& line);

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
};

// Empties the journal at `file` once what it told is kept elsewhere; false when it could not.
bool EmptyJournal(const std::filesystem::path& file);

}  // namespace zarn
