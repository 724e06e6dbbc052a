#pragma once

#include <cstddef>
#include <string>

#include "browser/lists/navigation/list_layouts.h"

namespace vorlane {

enum class ListId { kTop, kMid, kBtm };

// What list navigation needs of the main window's widgets: scrolling a row into view, the
// Ctrl key, the list pane, today's date. Implemented by the main window; UI thread only; it
// outlives the navigation.
class ListNavigationHost {
 public:
  virtual ~ListNavigationHost() = default;

  virtual void ScrollIntoView(ListId list, std::size_t row) = 0;
  // Whether the Ctrl key is held now.
  virtual bool CtrlHeld() const = 0;

  // The list pane: its width, the width of a Top-list column, a layout to apply, the width to
  // set (hiding it at 1).
  virtual int PaneWidth() const = 0;
  virtual int TopColumnWidth(int column) const = 0;
  virtual void ApplyLayout(const ListLayout& layout) = 0;
  virtual void SetPaneWidth(int width) = 0;

  // Today's date as the list shows it (short date form).
  virtual std::string Today() const = 0;
};

}  // namespace vorlane
