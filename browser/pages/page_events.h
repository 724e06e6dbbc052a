#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace vorlane {

class PageWindow;

// What other subsystems hear of the page windows: a navigation that ends edit mode, a status
// text (the zoom is reapplied then), a visit (a title reported), a completed document. Each
// observer overrides what it needs. UI thread only.
class PageObserver {
 public:
  virtual ~PageObserver() = default;
  // A navigation starts while edit mode (`Action49`) is on: edit mode is to end.
  virtual void NavigationInEditMode() {}
  // A page window's status text changed.
  virtual void StatusTextChanged(PageWindow& /*window*/) {}
  // A page window reported a title, after its caption and tab were updated: the visit is
  // recorded in the Mid list. Not told again while a call for that window is running.
  virtual void TitleChanged(PageWindow& /*window*/, const std::string& /*title*/) {}
  // A page window's document (or one of its frames) completed.
  virtual void DocumentComplete(PageWindow& /*window*/, const std::string& /*url*/,
                                bool /*top_level*/) {}
};

// The subscribers to the page windows' events, told in subscription order. An observer may
// unsubscribe itself or another while it is told; one subscribed during a notice hears the next
// one. An observer may let events run, and so close the window it is told about: the others are
// then not told about it. UI thread only; observers are borrowed and must unsubscribe before
// they go.
class PageEvents {
 public:
  void Subscribe(PageObserver& observer) { observers_.push_back(&observer); }
  void Unsubscribe(PageObserver& observer) { std::erase(observers_, &observer); }

  void NavigationInEditMode();
  void StatusTextChanged(PageWindow& window);
  void TitleChanged(PageWindow& window, const std::string& title);
  void DocumentComplete(PageWindow& window, const std::string& url, bool top_level);

 private:
  // Tells each observer still subscribed, while `window` (when given) still exists.
  template <typename Fn>
  void Tell(const PageWindow* window, Fn fn);

  std::vector<PageObserver*> observers_;
};

}  // namespace vorlane
