#pragma once

#include <string>

namespace vorlane {

// The main window's navigation operations: show an address in a page window (`UrlNav`; the
// page-window subsystem decides which window). UI thread only. Implemented by the page windows;
// the main window borrows it.
class PageNavigator {
 public:
  virtual ~PageNavigator() = default;
  virtual void UrlNav(const std::string& url) = 0;
};

}  // namespace vorlane

namespace vorlane {

// A navigator that forwards to the one installed later (the page windows); until then, and
// after Install(nullptr), navigation does nothing. UI thread only; borrows the target.
class NavigatorSlot : public PageNavigator {
 public:
  void Install(PageNavigator* target) { target_ = target; }
  void UrlNav(const std::string& url) override {
    if (target_) target_->UrlNav(url);
  }

 private:
  PageNavigator* target_ = nullptr;
};

}  // namespace vorlane
