#pragma once

#include <functional>
#include <string>
#include <vector>

#include "browser/core/page_navigator.h"
#include "platform/system.h"

namespace vorlane {

// The steps of the main window's creation and destruction, each supplied by the part of the
// program that owns it (an empty step is skipped: its subsystem does not exist yet).
struct LifecycleSteps {
  // FormCreate, in order.
  std::function<void()> mask_fp_exceptions{};
  std::function<void()> install_error_handler{};  // errors escaping a handler are discarded
  std::function<void()> register_drop_target{};
  std::function<void()> create_window_state{};  // queue lock, gauge, lists, idle handler, texts
  std::function<void()> ShFileOpen{};           // the site names of the search box
  std::function<void()> Ini_R{};
  std::function<void()> GetCachestart{};  // start the prefetch threads
  // FormClose.
  std::function<void()> clear_keep_going{};  // `HistoryGoing`, `ListLoadGoing`, `FavouritesGoing`
  // FormDestroy, in order.
  std::function<void()> stop_harvest{};
  std::function<void()> stop_probe{};
  std::function<void()> stop_local_walk{};
  std::function<void()> GetCacheend{};  // stop and free the prefetch threads
  std::function<void()> Ini_W{};
  std::function<void()> release_queue_lock{};
  std::function<void()> free_internal_lists{};
};

// Runs the main window's life in its fixed order: `FormCreate`, `FormShow`, `FormClose`,
// `FormDestroy`. UI thread only. Borrows the system (online state) and the navigator.
class MainLifecycle {
 public:
  MainLifecycle(LifecycleSteps steps, const platform::System& system);

  void FormCreate();
  // Opens the home page when the system is online, else "about:blank" (an empty home page
  // setting becomes "about:blank" first), then the first command-line argument.
  void FormShow(std::string& homepage, const std::vector<std::string>& arguments,
                PageNavigator& navigator);
  void FormClose();
  void FormDestroy();

 private:
  LifecycleSteps steps_;
  const platform::System& system_;
};

// Masks every floating-point exception of the process, so that a division by zero, an
// overflow or an invalid operation gives an infinity or a NaN instead of a trap.
void MaskFloatingPointExceptions();

}  // namespace vorlane
