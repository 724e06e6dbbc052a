#include "browser/prefetch/prefetch_steps.h"

namespace vorlane {

std::string PrefetchUiSteps::TakeNextUrl() {
  // Once the shutdown began nothing is taken: the empty address ends the thread.
  std::string url;
  if (!ui_.Call([&] {
        if (std::optional<std::string> next = queue_.TryPop()) url = std::move(*next);
      })) {
    return {};
  }
  return url;
}

bool PrefetchUiSteps::GaugeShowing() {
  bool showing = false;
  if (!ui_.Call([&] { showing = status_.GetGauge().visible; })) return false;
  return showing;
}

void PrefetchUiSteps::ShowWorkCount(std::int64_t bytes) {
  // The count is not shown once the shutdown began.
  static_cast<void>(ui_.Call([&] { status_.SetPanelText(1, std::to_string(bytes)); }));
}

}  // namespace vorlane
