/*
 * Connects the marking commands to the active page window, which each one looks up afresh when it
 * runs. The page search and the line markers send the page view a batch of text range steps. A
 * search is therefore split in two: SearchInPage sends the steps, and PageSearchAnswered later
 * scrolls to the hit or moves on to the next term. The terms last from one press to the next until
 * the search text changes. Edit mode remembers the window it was switched on in, so that switching
 * off can still reach it.
 */
#include "browser/pages/marking_commands.h"

#include "browser/core/command_ids.h"
#include "browser/pages/search_words.h"
#include "browser/pages/text_range_slots.h"

namespace vorlane {

using Kind = platform::TextRangeStep::Kind;

void PageSearchTerms::Fill(const std::string& search_text) {
  items.clear();
  current = 0;
  if (search_text.empty()) return;
  items = SearchWords(search_text);
  // The whole text has to stand at the front, because SearchInPage compares the front item with
  // the search box to notice a changed text. If "red car" splits into "red" and "car", the items
  // are "red car", "red", "car".
  if (items.empty() || items.front() != search_text) items.insert(items.begin(), search_text);
}

MarkingCommands::MarkingCommands(Deps deps) : deps_(deps) {
  deps_.events.Subscribe(*this);
  deps_.commands.SetHandler(cmd::kMarker, [this] { ToggleMarker(); });
  deps_.commands.SetHandler(cmd::kPageSearch, [this] { SearchInPage(); });
  deps_.commands.SetHandler(cmd::kRedMarker, [this] { RedMarker(); });
  deps_.commands.SetHandler(cmd::kBlueMarker, [this] { BlueMarker(); });
  deps_.commands.SetHandler(cmd::kEditMode, [this] { ToggleEditMode(); });
}

MarkingCommands::~MarkingCommands() { deps_.events.Unsubscribe(*this); }

void MarkingCommands::ToggleMarker() {
  deps_.commands.SetChecked(cmd::kMarker, !deps_.commands.Checked(cmd::kMarker));
  // Both switching on and switching off highlight the page once more.
  if (PageWindow* window = deps_.pages.Active()) {
    deps_.marking.HighlightSelection(*window, BlankFullWidthSpaces(deps_.search_box.Text()), true);
  }
}

void MarkingCommands::SearchInPage() {
  PageWindow* window = deps_.pages.Active();
  if (!window) return;
  const std::string& text = deps_.search_box.Text();
  if (terms_.items.empty() || terms_.items.front() != text) {
    terms_.Fill(text);
    if (terms_.items.empty()) return;
  }
  // From one character past the selection's start, so that a hit selected before is passed.
  window->View().RunTextRange(text_range_slots::kPageSearch,
                              {{Kind::kFromSelection, -1},
                               {Kind::kMoveStartOneCharacter},
                               {Kind::kExtendToEnd},
                               {Kind::kFind, 0, *terms_.Current()},
                               {Kind::kSelect},
                               {Kind::kMeasure}},
                              [this, alive = liveness_.Watch(), window,
                               window_alive = window->Watch()](platform::TextRangeResult result) {
                                // This object or the window may be gone when the answer comes, so
                                // both watches are checked before either pointer is used.
                                if (alive.Alive() && window_alive.Alive())
                                  PageSearchAnswered(*window, result);
                              });
}

void MarkingCommands::PageSearchAnswered(PageWindow& window,
                                         const platform::TextRangeResult& result) {
  if (!result.failed && result.find == platform::FindOutcome::kFound) {
    // Brings the hit to the middle of the view: scrolled to 200, with the hit at offset 900 in a
    // view 600 high, top is 200 + 900 - 300 = 800.
    const int top = result.scroll_top + result.offset_top - result.view_height / 2;
    window.View().RunTextRange(text_range_slots::kPageSearch, {{Kind::kSetScrollTop, top}},
                               [](platform::TextRangeResult) {});
    return;
  }
  // Not found (or the search failed): the selection goes and the next term takes over.
  deps_.invoker.RunEngineCommand(false, kClearSelectionCommand);
  // No search starts here; the next press looks for the new term. After the last of three terms,
  // (2 + 1) % 3 leads back to item 0.
  terms_.Advance();
}

void MarkingCommands::LineMarker(std::string_view colour) {
  PageWindow* window = deps_.pages.Active();
  if (!window) return;
  window->View().RunTextRange(
      text_range_slots::kLineMarker,
      {{Kind::kFromSelection, -1},
       {Kind::kPasteAround, 0, MarkerOpening(colour), std::string(kHighlightClosing)}},
      [](platform::TextRangeResult) {});
}

void MarkingCommands::ToggleEditMode() {
  const bool on = !deps_.commands.Checked(cmd::kEditMode);
  deps_.commands.SetChecked(cmd::kEditMode, on);
  SetDesignMode(deps_.pages.Active(), on);
}

void MarkingCommands::SetDesignMode(PageWindow* window, bool on) {
  // Switching off reaches the page that was switched on too, when another window is active now.
  if (!on && edited_ && edited_alive_ && edited_alive_->Alive() && edited_ != window) {
    edited_->View().SetDesignMode(false);
  }
  edited_ = on ? window : nullptr;
  edited_alive_.reset();
  if (!window) return;
  if (on) edited_alive_ = window->Watch();
  window->View().SetDesignMode(on);
}

void MarkingCommands::NavigationInEditMode() {
  // Sets the state rather than toggling it, so a call with edit mode already off leaves it off.
  deps_.commands.SetChecked(cmd::kEditMode, false);
  SetDesignMode(deps_.pages.Active(), false);
}

}  // namespace vorlane
