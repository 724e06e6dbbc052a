/*
 * Carries each step to the UI thread and brings its result back through a local; if the call never
 * runs, the local's starting value ("" or false) is returned.
 */
#include "browser/prefetch/prefetch_steps.h"

namespace vorlane {

std::string PrefetchUiSteps::TakeNextUrl() {
  std::string url;
  ui_.Call([&] {
    if (std::optional<std::string> next = queue_.TryPop()) url = std::move(*next);
  });
  return url;
}

bool PrefetchUiSteps::GaugeShowing() {
  bool showing = false;
  ui_.Call([&] { showing = status_.GetGauge().visible; });
  return showing;
}

void PrefetchUiSteps::ShowWorkCount(std::int64_t bytes) {
  ui_.Call([&] { status_.SetPanelText(1, std::to_string(bytes)); });
}

}  // namespace vorlane
