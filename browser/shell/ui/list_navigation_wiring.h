#pragma once

#include <QObject>

#include "browser/lists/navigation/list_navigation.h"
#include "browser/lists/navigation/list_sort.h"
#include "browser/lists/navigation/slide_show.h"
#include "browser/shell/ui/tform1.h"
#include "platform/timer.h"

namespace vorlane {

// Walking the lists on the main window: clicks and double-clicks of the three lists, column
// sorting, `CheckBox5`, the slide show on `SpeedButton3` and `SpinEdit1`, and the list moves,
// heading jumps and pane cycle of the command table. It is the navigation's view of the
// window. UI thread only; borrows the window, the clock and the UI thread.
class ListNavigationWiring : public QObject, public ListNavigationHost {
 public:
  ListNavigationWiring(TForm1& window, platform::Clock& clock, platform::UiThread& ui);

  ListNavigation& Navigation() { return navigation_; }

  void ScrollIntoView(ListId list, std::size_t row) override;
  bool CtrlHeld() const override;
  std::string UrlBoxText() const override;
  void SetUrlBoxText(const std::string& text) override;
  int PaneWidth() const override;
  int TopColumnWidth(int column) const override;
  void ApplyLayout(const ListLayout& layout) override;
  void SetPaneWidth(int width) override;
  std::string Today() const override;

 private:
  TForm1& window_;
  ListNavigation navigation_;
  ListSorter sorter_;
  SlideShow slide_show_;
};

}  // namespace vorlane
