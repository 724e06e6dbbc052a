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

// Whether one of the three lists (`ListView1`, `ListView2`, `ListView3`) has the keyboard
// focus: a new window asked for from a page is refused then; and whether the Mid list has it:
// no visit is recorded then. Implemented by the window's list views; UI thread only.
class ListFocusQuery {
 public:
  virtual ~ListFocusQuery() = default;
  virtual bool ListHasFocus() const = 0;
  virtual bool MidListHasFocus() const = 0;
};

}  // namespace vorlane
