#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/failure_log.h"

namespace platform {

namespace detail {
struct TaskState;
}

using Deadline = std::chrono::steady_clock::time_point;

// What a worker's body sees of its task: whether a stop has been asked for, and a wait that a
// stop request cuts short (the tempo pauses of workers). It shares the task's state, so it stays
// valid after the task handle is gone. Any thread.
class StopToken {
 public:
  bool StopRequested() const;
  // Waits `duration` or until a stop is requested; true when the whole wait passed without one.
  bool WaitUnlessStopped(std::chrono::milliseconds duration) const;
  // The stop request as a flag a transfer can watch (HttpRequest::stop); valid while a copy
  // of this token lives.
  const std::atomic<bool>* Flag() const;

 private:
  friend class BackgroundTask;
  explicit StopToken(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::TaskState> state_;
};

// One worker thread, started by the constructor, stopped by request and a bounded wait. The
// body owns what it captures, and it must reach anything shared with its owner through state
// kept alive by shared_ptr: a worker that does not end in time is let go, not waited for, and
// may run on after its owner has been destroyed. The handle is used by one owning thread.
class BackgroundTask {
 public:
  using Body = std::function<void(const StopToken&)>;

  // A body that throws ends its worker only; the failure is written to `log` (standard error
  // when null) under the task's name.
  BackgroundTask(std::string name, Body body, std::shared_ptr<FailureLog> log = nullptr);
  // Requests the stop; joins a worker that has ended and lets a running one go.
  ~BackgroundTask();
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;

  const std::string& Name() const { return name_; }
  void RequestStop();
  bool Ended() const;
  // Requests the stop and waits until the body has returned or the deadline has passed. True
  // when it ended (the thread is then joined); false leaves the worker running, stop requested.
  bool StopAndWait(Deadline deadline);

 private:
  std::string name_;
  std::shared_ptr<detail::TaskState> state_;
  std::thread thread_;
};

// The background work one program owns: tasks are added as they start and all stopped with one
// deadline when the program shuts down (or when a list build replaces their work). The owning
// thread only; the destructor requests every stop and waits for none.
class BackgroundTasks {
 public:
  // Failures of the tasks' bodies go to `log` (standard error when null).
  explicit BackgroundTasks(std::shared_ptr<FailureLog> log = nullptr) : log_(std::move(log)) {}

  BackgroundTask& Start(std::string name, BackgroundTask::Body body);
  void RequestStopAll();
  // Joins and drops the tasks whose bodies have returned (references to them become invalid).
  void RemoveEnded();
  // Stops every task with one common deadline. Tasks that ended are removed; the names of those
  // that did not are returned, in start order, and the tasks stay registered (stop requested).
  std::vector<std::string> StopAll(Deadline deadline);
  std::size_t Size() const { return tasks_.size(); }

 private:
  std::shared_ptr<FailureLog> log_;
  std::vector<std::unique_ptr<BackgroundTask>> tasks_;
};

// The last step of a program's main: names on `err` each worker its shutdown let go and, when
// there was one, ends the process at once with `exit_code`, destroying nothing: such a worker
// may still reach for objects that returning from main would free. The settings and lists have
// been written by then. Returns when no worker was left.
void EndAtOnceIfWorkersLeft(const char* program, const std::vector<std::string>& left,
                            int exit_code, std::ostream& err);

}  // namespace platform
