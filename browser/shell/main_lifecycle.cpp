/*
 * Runs the main window's start, show, close and destroy steps in a fixed order. The steps are
 * supplied from outside as functions, so the sequence is kept here and the work elsewhere.
 */
#include "browser/shell/main_lifecycle.h"

#include <fenv.h>

namespace vorlane {
namespace {

void Run(const std::function<void()>& step) {
  // Calling an empty std::function throws std::bad_function_call, hence the test.
  if (step) step();
}

}  // namespace

MainLifecycle::MainLifecycle(LifecycleSteps steps, const platform::System& system)
    : steps_(std::move(steps)), system_(system) {}

void MainLifecycle::FormCreate() {
  Run(steps_.mask_fp_exceptions);
  Run(steps_.install_error_handler);
  Run(steps_.register_drop_target);
  Run(steps_.create_window_state);
  Run(steps_.ShFileOpen);
  Run(steps_.Ini_R);
  Run(steps_.GetCachestart);
}

void MainLifecycle::FormShow(std::string& homepage, const std::vector<std::string>& arguments,
                             PageNavigator& navigator) {
  // Changes the caller's string, so an empty setting stays "about:blank" afterwards. Being offline
  // changes just the address opened now, not the setting.
  if (homepage.empty()) homepage = "about:blank";
  navigator.UrlNav(system_.IsOnline() ? homepage : std::string("about:blank"));
  if (!arguments.empty()) navigator.UrlNav2(arguments.front());
}

void MainLifecycle::FormClose() { Run(steps_.clear_keep_going); }

void MainLifecycle::FormDestroy() {
  Run(steps_.stop_harvest);
  Run(steps_.stop_probe);
  Run(steps_.stop_local_walk);
  Run(steps_.GetCacheend);
  // The settings are written after the background work has been told to stop and before the
  // internal lists are freed.
  Run(steps_.Ini_W);
  Run(steps_.release_queue_lock);
  Run(steps_.free_internal_lists);
}

void MaskFloatingPointExceptions() {
#if defined(__GLIBC__)
  fedisableexcept(FE_ALL_EXCEPT);
#endif
  feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace vorlane
