#pragma once

#include <string>

#include "crawler/story/story_pane.h"

namespace zarn {

// The story's pane before the window that shows it exists: keeps what is told (the prologue
// is told as the story is built) and, once a pane is attached, hands it over and forwards to
// it from then on. Detached again, it keeps nothing more. UI thread only; the pane is not
// owned and must outlive its attachment.
class StoryPaneSlot : public StoryPane {
 public:
  void Attach(StoryPane& pane) {
    pane_ = &pane;
    if (!kept_.empty()) pane_->Append(kept_);
    if (scroll_) pane_->Scroll();
    kept_.clear();
    scroll_ = false;
  }
  void Detach() {
    pane_ = nullptr;
    attached_once_ = true;
  }

  void Append(const std::string& text) override {
    if (pane_) {
      pane_->Append(text);
    } else if (!attached_once_) {
      kept_ += text;
    }
  }
  void Scroll() override {
    if (pane_) {
      pane_->Scroll();
    } else if (!attached_once_) {
      scroll_ = true;
    }
  }

 private:
  StoryPane* pane_ = nullptr;
  std::string kept_;
  bool scroll_ = false;
  bool attached_once_ = false;  // a detached pane is gone: nothing is kept for a later one
};

}  // namespace zarn
