#include "platform/background_task.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace platform {
namespace detail {

// Shared by the handle, the worker thread and every StopToken.
struct TaskState {
  std::atomic<bool> stop_requested{false};
  std::mutex mutex;
  std::condition_variable changed;  // stop requested or body ended
  bool ended = false;               // guarded by mutex
};

}  // namespace detail

bool StopToken::StopRequested() const { return state_->stop_requested.load(); }

const std::atomic<bool>* StopToken::Flag() const { return &state_->stop_requested; }

bool StopToken::WaitUnlessStopped(std::chrono::milliseconds duration) const {
  std::unique_lock lock(state_->mutex);
  return !state_->changed.wait_for(lock, duration,
                                   [this] { return state_->stop_requested.load(); });
}

BackgroundTask::BackgroundTask(std::string name, Body body, std::shared_ptr<FailureLog> log)
    : name_(std::move(name)), state_(std::make_shared<detail::TaskState>()) {
  thread_ =
      std::thread([state = state_, body = std::move(body), log = std::move(log), name = name_] {
        try {
          body(StopToken(state));
        } catch (...) {
          // A worker's failure ends the worker only; the program goes on.
          WriteFailure(log.get(), "worker " + name, CurrentExceptionText());
        }
        {
          std::lock_guard lock(state->mutex);
          state->ended = true;
        }
        state->changed.notify_all();
      });
}

BackgroundTask::~BackgroundTask() {
  RequestStop();
  if (!thread_.joinable()) return;
  if (Ended()) {
    thread_.join();
  } else {
    thread_.detach();
  }
}

void BackgroundTask::RequestStop() {
  {
    // Under the mutex, so that a worker between its check and its wait cannot miss it.
    std::lock_guard lock(state_->mutex);
    state_->stop_requested = true;
  }
  state_->changed.notify_all();
}

bool BackgroundTask::Ended() const {
  std::lock_guard lock(state_->mutex);
  return state_->ended;
}

bool BackgroundTask::StopAndWait(Deadline deadline) {
  RequestStop();
  {
    std::unique_lock lock(state_->mutex);
    if (!state_->changed.wait_until(lock, deadline, [this] { return state_->ended; })) {
      return false;
    }
  }
  if (thread_.joinable()) thread_.join();
  return true;
}

BackgroundTask& BackgroundTasks::Start(std::string name, BackgroundTask::Body body) {
  tasks_.push_back(std::make_unique<BackgroundTask>(std::move(name), std::move(body), log_));
  return *tasks_.back();
}

void BackgroundTasks::RequestStopAll() {
  for (auto& task : tasks_) task->RequestStop();
}

void BackgroundTasks::RemoveEnded() {
  std::erase_if(tasks_, [](const std::unique_ptr<BackgroundTask>& task) { return task->Ended(); });
}

std::vector<std::string> BackgroundTasks::StopAll(Deadline deadline) {
  // Every stop is requested before the first wait, so the workers wind down together.
  RequestStopAll();
  std::vector<std::string> still_running;
  std::erase_if(tasks_, [&](const std::unique_ptr<BackgroundTask>& task) {
    if (task->StopAndWait(deadline)) return true;
    still_running.push_back(task->Name());
    return false;
  });
  return still_running;
}

}  // namespace platform
