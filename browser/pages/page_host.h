#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/web_view.h"

namespace vorlane {

class PageWindow;

// The window side of one page window (`TForm4`): a child of the main window's multiple-document
// area that holds one page view. The Qt layer implements it; the page-window logic owns it
// (destroying it removes the window). UI thread only.
class PageFrame {
 public:
  enum class State { kNormal, kMinimized, kMaximized };

  virtual ~PageFrame() = default;
  virtual platform::WebView& View() = 0;
  // Brings the window to the front; it becomes the active child, which the Qt layer reports
  // through PageWindows::Activated.
  virtual void BringToFront() = 0;
  virtual State WindowState() const = 0;
  virtual void Maximize() = 0;
  virtual void ShowNormal() = 0;
  virtual void SetCaption(const std::string& caption) = 0;  // CP932
};

// Makes page frames for new page windows (870 x 640 children). UI thread only; the caller owns
// what it returns.
class PageFrameFactory {
 public:
  virtual ~PageFrameFactory() = default;
  virtual std::unique_ptr<PageFrame> CreatePageFrame() = 0;
};

// What the page windows need of the main window beyond the command table and the status bar:
// the URL box, the lists' focus, and the hooks where the page work of other subsystems runs
// (the Mid list, document completion, edit mode, zoom). Implemented by the main
// window; UI thread only; it outlives the page windows.
class PageHost {
 public:
  virtual ~PageHost() = default;

  // The URL box `ComboBox1`.
  virtual std::string UrlBoxText() const = 0;
  virtual void SetUrlBoxText(const std::string& text) = 0;
  // Records the URL box's text in its drop-down history (`Comboadd`).
  virtual void AddUrlBoxHistory() = 0;
  // Empties the URL box's text.
  virtual void ClearUrlBox() { SetUrlBoxText({}); }

  // Whether `ListView1`, `ListView2` or `ListView3` has the keyboard focus.
  virtual bool ListHasFocus() const = 0;

  // Switches edit mode off (called only while `Action49` is checked).
  virtual void EndEditMode() {}
  // Applies the zoom box's value to the active page window.
  virtual void ReapplyZoom() {}
  // A page window reported a title (after its caption and tab were updated): the visit is
  // recorded in the Mid list. Not called again while a call is running.
  virtual void RecordVisit(PageWindow& /*window*/, const std::string& /*title*/) {}
  // A page window's document completed.
  virtual void DocumentComplete(PageWindow& /*window*/, const std::string& /*url*/,
                                bool /*top_level*/) {}
};

}  // namespace vorlane
