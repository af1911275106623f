/*
 * Implements EventLoop as a mutex-guarded queue of functions. Post appends to it and wakes any
 * waiter, and the main thread drains it in ProcessPending or ProcessUntil. RunAndWait is built on
 * Post.
 */
#include "platform/main_thread.h"

#include <algorithm>
#include <exception>
#include <future>

namespace zarvenna {

EventLoop::EventLoop() : main_id_(std::this_thread::get_id()) {}

bool EventLoop::IsMainThread() const { return std::this_thread::get_id() == main_id_; }

void EventLoop::RunAndWait(std::function<void()> fn) {
  if (IsMainThread()) {
    fn();
    return;
  }
  // The packaged task carries an exception from fn into done.get(). Capturing task by reference
  // holds because this frame waits until it has run.
  std::packaged_task<void()> task(std::move(fn));
  std::future<void> done = task.get_future();
  Post([&task] { task(); });
  done.get();
}

void EventLoop::Post(std::function<void()> fn) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
  }
  wake_.notify_all();
}

int EventLoop::ProcessPending() {
  int ran = 0;
  for (;;) {
    std::function<void()> fn;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return ran;
      fn = std::move(queue_.front());
      queue_.pop_front();
    }
    // This runs outside the lock, so fn may Post again without deadlock.
    fn();
    ++ran;
  }
}

bool EventLoop::ProcessUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    ProcessPending();
    if (done()) return true;
    std::unique_lock lock(mutex_);
    if (!queue_.empty()) continue;
    // Wake at least every few milliseconds: `done` may turn true without a post.
    const auto step = std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
    wake_.wait_until(lock, step, [this] { return !queue_.empty(); });
    // At the deadline the queue is drained once more, so a post that arrived during the last wait
    // still counts.
    if (std::chrono::steady_clock::now() >= deadline) {
      lock.unlock();
      ProcessPending();
      return done();
    }
  }
}

}  // namespace zarvenna
