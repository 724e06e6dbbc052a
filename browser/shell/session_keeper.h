#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "browser/lists/url_lists.h"
#include "browser/pages/page_events.h"
#include "browser/shell/session_file.h"
#include "platform/timer.h"

namespace vorlane {

// What the session keeper watches and where it writes. Borrowed; all must outlive it.
struct SessionParts {
  UrlLists& lists;
  platform::Clock& clock;
  std::function<std::string()> open_page;  // the address the page window shows now
  std::filesystem::path file;              // "Vn_session.dat" in the home
  std::ostream& log;                       // where a failed write is told
};

// Keeps the session on disk while the program runs: the three lists with their rows and cells,
// their selected rows and the page shown. A change is written within about a second (checked
// once a second, written only when something changed), atomically and readable by the owner
// only, so that a crash or a killed process loses at most that last second. UI thread only.
class SessionKeeper : public PageObserver {
 public:
  static constexpr int kCheckEveryMs = 1000;

  explicit SessionKeeper(SessionParts parts);
  ~SessionKeeper() override;
  SessionKeeper(const SessionKeeper&) = delete;
  SessionKeeper& operator=(const SessionKeeper&) = delete;

  // The session the file holds (nullopt when there is none or it is not one).
  std::optional<SessionSnapshot> Load() const;
  // From now on every change is written; the first check writes the session as it stands.
  void Start();
  // No more writes.
  void Stop();
  bool Started() const { return timer_ != nullptr; }
  // Writes when anything changed since the last write; false when a write failed.
  bool SaveIfChanged();
  // Removes the file (the restore was turned off).
  void Forget();

  // A page completed: the page shown may have changed.
  void DocumentComplete(PageWindow& window, const std::string& url, bool top_level) override;

 private:
  // Marks the session changed on every change of one list.
  struct ChangeMark : ListObserver {
    explicit ChangeMark(bool& changed) : changed(changed) {}
    void RowsReset() override { changed = true; }
    void RowAppended(std::size_t) override { changed = true; }
    void RowRemoved(std::size_t) override { changed = true; }
    void CellChanged(std::size_t, int) override { changed = true; }
    void SelectionChanged() override { changed = true; }
    bool& changed;
  };

  SessionSnapshot Snapshot() const;

  SessionParts parts_;
  bool changed_ = false;
  bool failing_ = false;  // the last write failed (told once until one succeeds)
  std::string written_page_;
  ChangeMark top_mark_{changed_};
  ChangeMark mid_mark_{changed_};
  ChangeMark btm_mark_{changed_};
  std::unique_ptr<platform::Timer> timer_;
};

// Puts a saved session's lists into `lists` (which are empty at start): rows with their cells
// and IDs, and the selected rows.
void RestoreLists(const SessionSnapshot& session, UrlLists& lists);

}  // namespace vorlane
