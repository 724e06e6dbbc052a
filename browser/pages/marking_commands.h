#pragma once

#include <optional>
#include <string>
#include <vector>

#include "browser/core/command_table.h"
#include "browser/core/history_box_model.h"
#include "browser/pages/highlighter.h"
#include "browser/pages/page_events.h"
#include "browser/pages/page_windows.h"
#include "browser/pages/search_words.h"
#include "common/liveness.h"

namespace vorlane {

// Runs one command of the engine's command numbers on the active page (`RunEngineCommand`).
class CommandInvoker {
 public:
  virtual ~CommandInvoker() = default;
  virtual void RunEngineCommand(bool browser_group, int number) = 0;
};

// The number of the engine's standard command that clears the selection.
inline constexpr int kClearSelectionCommand = 18;

// The page-search terms (`ComboBox14`, hidden): item 0 is the whole search-box text when it
// differs from the first word, then the words; one of them is the current term.
struct PageSearchTerms {
  std::vector<std::string> items;
  std::size_t current = 0;
  // Rebuilt from the search-box text; empty for an empty text.
  void Fill(const std::string& search_text);
  const std::string* Current() const { return current < items.size() ? &items[current] : nullptr; }
  void Advance() { current = items.empty() ? 0 : (current + 1) % items.size(); }
};

// The marking commands on the active page window: the marker `Action29` (a check, and the
// highlight of the search words), the page search `Action44` (F9) over the terms, the red and
// blue line markers `Action47` / `Action48` and edit mode `Action49`, which any navigation
// through `UrlNav` switches off. Pages in standards mode are marked and searched like any other.
// UI thread only; everything given to it must outlive it.
class MarkingCommands : public PageObserver {
 public:
  struct Deps {
    CommandTable& commands;
    PageWindows& pages;
    PageEvents& events;
    HistoryBoxModel& search_box;  // ComboBox3
    SearchWordMarking& marking;
    CommandInvoker& invoker;
  };
  explicit MarkingCommands(Deps deps);
  ~MarkingCommands() override;
  MarkingCommands(const MarkingCommands&) = delete;
  MarkingCommands& operator=(const MarkingCommands&) = delete;

  void ToggleMarker();
  void SearchInPage();
  void RedMarker() { LineMarker(kRedMarkerColour); }
  void BlueMarker() { LineMarker(kBlueMarkerColour); }
  void ToggleEditMode();

  const PageSearchTerms& Terms() const { return terms_; }

  // PageObserver.
  void NavigationInEditMode() override;

 private:
  void LineMarker(std::string_view colour);
  void PageSearchAnswered(PageWindow& window, const platform::TextRangeResult& result);
  void SetDesignMode(PageWindow* window, bool on);

  Deps deps_;
  PageSearchTerms terms_;
  // The window whose document edit mode switched on, while it exists.
  PageWindow* edited_ = nullptr;
  std::optional<common::LivenessWatch> edited_alive_;
  common::Liveness liveness_;
};

}  // namespace vorlane
