#include "platform/threads/blocking_calls.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <thread>
#include <vector>

#include "support/queue_thread.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

using test_support::QueueThread;

long VoluntarySwitchesOfThisThread() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

TEST(BlockingCallsTest, ManyCallersEachGetTheirOwnCallRunAndTheShutdownReleasesTheRest) {
  BlockingCalls calls;
  QueueThread ui;
  const auto post = [&ui](std::function<void()> task) { ui.Post(std::move(task)); };
  constexpr int kCallers = 24;
  std::atomic<int> ran{0};
  std::atomic<int> off_thread{0};
  std::vector<std::future<std::pair<int, int>>> callers;
  for (int i = 0; i < kCallers; ++i) {
    callers.push_back(std::async(std::launch::async, [&] {
      int returned_true = 0;
      int own_runs = 0;
      // Calls until the shutdown refuses one; each true answer is this caller's own call.
      for (;;) {
        int mine = 0;
        if (!calls.Call(
                [&] {
                  ++mine;
                  ++ran;
                  if (std::this_thread::get_id() != ui.id()) ++off_thread;
                },
                post)) {
          break;
        }
        ++returned_true;
        own_runs += mine;
        if (mine != 1) return std::pair{-1, -1};
      }
      return std::pair{returned_true, own_runs};
    }));
  }
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (ran < 20000 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  calls.BeginShutdown();
  int total_true = 0;
  for (auto& caller : callers) {
    ASSERT_EQ(caller.wait_for(30s), std::future_status::ready);
    const auto [returned_true, own_runs] = caller.get();
    ASSERT_GE(returned_true, 0) << "a call ran twice or another caller's call was counted";
    EXPECT_EQ(returned_true, own_runs);
    total_true += returned_true;
  }
  EXPECT_GE(ran.load(), 20000);
  EXPECT_EQ(total_true, ran.load());  // no call ran that its caller was not told of
  EXPECT_EQ(off_thread.load(), 0);
  EXPECT_TRUE(calls.ShutdownBegun());
  EXPECT_FALSE(calls.Call([] { ADD_FAILURE() << "ran after the shutdown"; }, post));
}

TEST(BlockingCallsTest, AFinishedCallWakesOnlyItsOwnCaller) {
  BlockingCalls calls;
  QueueThread ui;
  // The first caller's task is held back while another caller makes many calls.
  std::promise<std::function<void()>> held;
  std::future<std::function<void()>> held_task = held.get_future();
  auto waiting = std::async(std::launch::async, [&] {
    const long before = VoluntarySwitchesOfThisThread();
    const bool ok =
        calls.Call([] {}, [&](std::function<void()> task) { held.set_value(std::move(task)); });
    return std::pair{ok, VoluntarySwitchesOfThisThread() - before};
  });
  ASSERT_EQ(held_task.wait_for(30s), std::future_status::ready);
  const auto post = [&ui](std::function<void()> task) { ui.Post(std::move(task)); };
  auto busy = std::async(std::launch::async, [&] {
    // Whether each call ran does not matter here, only that none stays blocked.
    for (int i = 0; i < 2000; ++i) static_cast<void>(calls.Call([] {}, post));
  });
  ASSERT_EQ(busy.wait_for(30s), std::future_status::ready);
  ui.Post(held_task.get());
  ASSERT_EQ(waiting.wait_for(30s), std::future_status::ready);
  const auto [ok, woken] = waiting.get();
  EXPECT_TRUE(ok);
  // Woken for its own call (and a few times by the scheduler), not once per other call.
  EXPECT_LT(woken, 100);
}

}  // namespace
}  // namespace platform
