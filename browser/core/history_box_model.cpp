/*
 * Changes one box's state, then calls the listeners, which get no arguments and read the new
 * values through the getters.
 */
#include "browser/core/history_box_model.h"

namespace vorlane {

void HistoryBoxModel::SetText(std::string text) {
  // Returning early keeps the selection and stops a listener that writes the same text back from
  // looping.
  if (text == box_.text) return;
  box_.text = std::move(text);
  box_.selected.reset();
  Changed();
}

void HistoryBoxModel::SetEntries(std::vector<std::string> entries) {
  box_.entries = std::move(entries);
  box_.selected.reset();
  Changed();
}

void HistoryBoxModel::AppendEntries(const std::vector<std::string>& entries) {
  box_.entries.insert(box_.entries.end(), entries.begin(), entries.end());
  Changed();
}

void HistoryBoxModel::RecordInHistory() {
  // The rule selects only a moved entry, so an old index would otherwise survive.
  box_.selected.reset();
  vorlane::RecordInHistory(box_);
  Changed();
}

void HistoryBoxModel::Clear() {
  box_ = {};
  Changed();
}

void HistoryBoxModel::Changed() {
  // A listener may subscribe another while it runs.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) listener();
}

}  // namespace vorlane
