#pragma once

#include <cstdint>
#include <string>

#include "browser/lists/prefetch_queue.h"
#include "browser/pages/page_status_bar.h"
#include "platform/ui_thread.h"

namespace vorlane {

// What a prefetch thread does on the UI thread, each a synchronised call. Called from the
// prefetch threads; after the UI thread's shutdown has begun each returns without running.
class PrefetchSteps {
 public:
  virtual ~PrefetchSteps() = default;
  // `TakeNextUrl`: the oldest queued address, taken under the queue's lock; "" when none.
  virtual std::string TakeNextUrl() = 0;
  // Whether the main window's progress gauge shows (a page window is loading).
  virtual bool GaugeShowing() = 0;
  // Shows a transfer's byte count in status panel 1.
  virtual void ShowWorkCount(std::int64_t bytes) = 0;
};

// The steps on the main window's queue and status bar. The queue, the status bar and the UI
// thread must outlive every prefetch thread's use of it.
class PrefetchUiSteps : public PrefetchSteps {
 public:
  PrefetchUiSteps(platform::UiThread& ui, PrefetchQueue& queue, PageStatusBar& status)
      : ui_(ui), queue_(queue), status_(status) {}
  std::string TakeNextUrl() override;
  bool GaugeShowing() override;
  void ShowWorkCount(std::int64_t bytes) override;

 private:
  platform::UiThread& ui_;
  PrefetchQueue& queue_;
  PageStatusBar& status_;
};

}  // namespace vorlane
