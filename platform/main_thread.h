// "Run this on the main thread": the seam that lets a worker reach the user
// interface. The desktop implements it with a queued call into the Qt event
// loop; the command line and the tests use EventLoop below.
//
// Threading: RunAndWait and Post may be called from any thread. RunAndWait from
// the main thread itself runs the function at once (no deadlock).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zarvenna {

class MainThread {
 public:
  virtual ~MainThread() = default;
  // Runs `fn` on the main thread and returns when it has run. An exception
  // thrown by `fn` is rethrown in the caller.
  virtual void RunAndWait(std::function<void()> fn) = 0;
  // Queues `fn` to run on the main thread and returns at once.
  virtual void Post(std::function<void()> fn) = 0;
  virtual bool IsMainThread() const = 0;
};

// A main-thread queue for faces without an event loop of their own. The thread
// that constructs it is its main thread; that thread must call ProcessPending or
// ProcessUntil whenever it waits for workers.
class EventLoop final : public MainThread {
 public:
  EventLoop();
  void RunAndWait(std::function<void()> fn) override;
  void Post(std::function<void()> fn) override;
  bool IsMainThread() const override;

  // Runs every queued function; returns how many ran.
  int ProcessPending();
  // Runs queued functions as they arrive until `done` returns true or the
  // timeout passes; returns `done()`. REQUIRES: called on the main thread.
  bool ProcessUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds timeout = std::chrono::hours(24));

 private:
  std::thread::id main_id_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
};

}  // namespace zarvenna
