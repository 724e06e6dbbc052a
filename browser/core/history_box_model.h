#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "browser/core/history_box.h"

namespace vorlane {

// One drop-down box with a history (the URL box, the keyword box, the list-file box, the
// link-word box): its text and its entries, which the widget shows and edits. The box's rules
// run here (`RecordInHistory`, emptying); listeners hear of every change made through the model, so
// a widget writing its own edit into it should ignore the echo. UI thread only; listeners are
// owned by the subscriber and must outlive the box's use. CP932 texts.
class HistoryBoxModel {
 public:
  using Listener = std::function<void()>;

  const std::string& Text() const { return box_.text; }
  const std::vector<std::string>& Entries() const { return box_.entries; }
  // The entry the last `RecordInHistory` moved to the top and selected; nullopt otherwise.
  std::optional<std::size_t> Selected() const { return box_.selected; }

  void SetText(std::string text);
  void SetEntries(std::vector<std::string> entries);
  // The entries read from the settings come after any the box holds.
  void AppendEntries(const std::vector<std::string>& entries);
  // `RecordInHistory`: records the text in the history.
  void RecordInHistory();
  // Entries and text emptied.
  void Clear();

  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }

 private:
  void Changed();

  HistoryBox box_;
  std::vector<Listener> listeners_;
};

}  // namespace vorlane
