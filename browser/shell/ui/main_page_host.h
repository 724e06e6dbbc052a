#pragma once

#include "browser/pages/page_host.h"
#include "browser/shell/ui/tform1.h"

namespace vorlane {

// The main window as the page windows see it: the URL box and its history, and whether a
// list has the keyboard focus. UI thread only; borrows the window.
class MainPageHost : public PageHost {
 public:
  explicit MainPageHost(TForm1& window) : window_(window) {}
  std::string UrlBoxText() const override;
  void SetUrlBoxText(const std::string& text) override;
  void AddUrlBoxHistory() override;
  bool ListHasFocus() const override;

 private:
  TForm1& window_;
};

}  // namespace vorlane
