/*
 * Checks the order of the main window's start and end steps and what is opened when it is first
 * shown. MainLifecycle gets its steps as functions, so the first test replaces them with recorders
 * and compares the resulting sequence. The FormShow cases use no steps at all: a fake system says
 * whether the machine is online, and a recording navigator notes the pages asked for.
 */
#include "browser/shell/main_lifecycle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/fake/fake_system.h"

namespace vorlane {
namespace {

// Both kinds of navigation go into one list, so their order relative to each other is tested as
// well.
struct RecordingNavigator : PageNavigator {
  void UrlNav(const std::string& url) override { calls.push_back("UrlNav " + url); }
  void UrlNav2(const std::string& url) override { calls.push_back("UrlNav2 " + url); }
  std::vector<std::string> calls;
};

TEST(MainLifecycleTest, CreateAndDestroyRunTheirStepsInOrder) {
  std::vector<std::string> calls;
  // `name` is copied because the returned function outlives this call, while `calls` is shared by
  // reference so that the steps write to one record.
  auto step = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
  LifecycleSteps steps{
      .mask_fp_exceptions = step("mask"),
      .install_error_handler = step("error handler"),
      .register_drop_target = step("drop target"),
      .create_window_state = step("window state"),
      .ShFileOpen = step("ShFileOpen"),
      .Ini_R = step("Ini_R"),
      .GetCachestart = step("GetCachestart"),
      .clear_keep_going = step("clear flags"),
      .stop_harvest = step("stop harvest"),
      .stop_probe = {},  // not there yet: skipped
      .stop_local_walk = step("stop local walk"),
      .GetCacheend = step("GetCacheend"),
      .Ini_W = step("Ini_W"),
      .release_queue_lock = step("release lock"),
      .free_internal_lists = step("free lists"),
  };
  platform::FakeSystem system;
  // `system` is declared before `life` and so is destroyed after it.
  MainLifecycle life(std::move(steps), system);
  life.FormCreate();
  life.FormClose();
  life.FormDestroy();
  // The three calls share one record, so this pins the overall order but not which call ran a
  // given step. The empty stop_probe leaves no gap and does not end the sequence.
  EXPECT_EQ(calls, (std::vector<std::string>{"mask", "error handler", "drop target", "window state",
                                             "ShFileOpen", "Ini_R", "GetCachestart", "clear flags",
                                             "stop harvest", "stop local walk", "GetCacheend",
                                             "Ini_W", "release lock", "free lists"}));
}

TEST(MainLifecycleTest, ShowOpensHomeWhenOnlineThenTheFirstArgument) {
  struct Case {
    bool online;
    std::string homepage;
    std::vector<std::string> arguments;
    std::vector<std::string> calls;
    std::string homepage_after;
  };
  // Offline, the blank page is opened but the homepage setting stays as it was. An empty homepage
  // is different: about:blank is written back into the setting. Only the first argument is opened,
  // after the start page and even when offline, so "b" in the third case is ignored.
  const Case cases[] = {
      {true, "file:///h/help.html", {}, {"UrlNav file:///h/help.html"}, "file:///h/help.html"},
      {false, "file:///h/help.html", {}, {"UrlNav about:blank"}, "file:///h/help.html"},
      {true,
       "",
       {"/tmp/a.html", "b"},
       {"UrlNav about:blank", "UrlNav2 /tmp/a.html"},
       "about:blank"},
      {false,
       "http://x/",
       {"http://arg/"},
       {"UrlNav about:blank", "UrlNav2 http://arg/"},
       "http://x/"},
  };
  for (const Case& c : cases) {
    platform::FakeSystem system;
    system.online = c.online;
    MainLifecycle life({}, system);
    RecordingNavigator navigator;
    // FormShow may change the homepage through its reference, so it works on a copy of the
    // constant case.
    std::string homepage = c.homepage;
    life.FormShow(homepage, c.arguments, navigator);
    EXPECT_EQ(navigator.calls, c.calls);
    EXPECT_EQ(homepage, c.homepage_after);
  }
}

TEST(MainLifecycleTest, MaskedFloatingPointGivesInfinityAndNaN) {
  MaskFloatingPointExceptions();
  // volatile keeps the divisions at run time; if the compiler worked them out beforehand, the
  // exception mask would never be put to use.
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));
  EXPECT_TRUE(std::isnan(zero / zero));
}

}  // namespace
}  // namespace vorlane
