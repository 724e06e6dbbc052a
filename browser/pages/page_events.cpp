#include "browser/pages/page_events.h"

#include <optional>

#include "browser/pages/page_window.h"

namespace vorlane {

template <typename Fn>
void PageEvents::Tell(const PageWindow* window, Fn fn) {
  std::optional<common::LivenessWatch> alive;
  if (window) alive = window->Watch();
  const std::vector<PageObserver*> snapshot = observers_;
  for (PageObserver* observer : snapshot) {
    if (alive && !alive->Alive()) return;
    // Skip one that unsubscribed while an earlier one was told.
    if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) {
      fn(*observer);
    }
  }
}

void PageEvents::NavigationInEditMode() {
  Tell(nullptr, [](PageObserver& o) { o.NavigationInEditMode(); });
}

void PageEvents::StatusTextChanged(PageWindow& window) {
  Tell(&window, [&](PageObserver& o) { o.StatusTextChanged(window); });
}

void PageEvents::TitleChanged(PageWindow& window, const std::string& title) {
  // A copy: the title may live in the window that an observer closes.
  const std::string text = title;
  Tell(&window, [&](PageObserver& o) { o.TitleChanged(window, text); });
}

void PageEvents::DocumentComplete(PageWindow& window, const std::string& url, bool top_level) {
  const std::string address = url;
  Tell(&window, [&](PageObserver& o) { o.DocumentComplete(window, address, top_level); });
}

}  // namespace vorlane
