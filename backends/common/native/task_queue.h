#pragma once
// A loop of its own for a run without frames (the command line's sync): tasks posted from any
// thread, and tasks due after a delay, run on the thread that waits for them.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

namespace korvana::common {

class TaskQueue {
 public:
  using Clock = std::chrono::steady_clock;

  // Thread-safe.
  void post(std::function<void()> task) { post_after(Clock::duration::zero(), std::move(task)); }
  // Runs `task` once `delay` has passed (in order of due time, then of posting).
  void post_after(Clock::duration delay, std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      tasks_.emplace(Clock::now() + delay, std::move(task));
    }
    ready_.notify_one();
  }

  // Runs tasks as they come due until `done()` holds after one of them, or the time is up.
  // Returns whether `done()` holds.
  template <class Done>
  bool run_until(Done done, Clock::duration limit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        for (;;) {
          const auto now = Clock::now();
          if (!tasks_.empty() && tasks_.begin()->first <= now) break;
          if (now >= deadline) return false;
          const auto wake = tasks_.empty() ? deadline : std::min(deadline, tasks_.begin()->first);
          ready_.wait_until(lock, wake);
        }
        task = std::move(tasks_.begin()->second);
        tasks_.erase(tasks_.begin());
      }
      task();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::multimap<Clock::time_point, std::function<void()>> tasks_;
};

}  // namespace korvana::common
