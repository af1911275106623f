/*
 * Runs workers on their own threads, with a process-wide registry owning each one from Launch
 * until Finish. Run executes the work, turns any exception into the end status and posts Finish to
 * the main thread. Finish calls the end handler, tears the display down and releases the worker,
 * whose destructor joins the thread.
 */
#include "pictures/thread_prog.h"

#include <exception>
#include <map>
#include <mutex>

#include <fmt/format.h>

namespace zarvenna {
namespace {

// Workers between Launch and destruction. Owned here so that a worker "frees
// itself" when it ends, as the callers expect, without an owning raw pointer.
struct Registry {
  std::mutex mutex;
  std::map<TThreadProg*, std::unique_ptr<TThreadProg>> workers;
};

Registry& Workers() {
  static Registry registry;
  return registry;
}

// Rounds a non-negative quotient a / b to the nearest integer, ties to even.
int DivideRoundHalfEven(long long a, long long b) {
  long long q = a / b;
  long long r = a % b;
  // The odd test holds for the non-negative values the callers pass: 12.5 rounds to 12, and 37.5
  // rounds to 38.
  if (2 * r > b || (2 * r == b && (q % 2) == 1)) ++q;
  return static_cast<int>(q);
}

}  // namespace

int ProgressPercent(int index, int count) {
  if (count <= 0) return 0;
  // The percent after finishing item index: index 0 of 8 gives 100 / 8 = 12.5, shown as 12.
  long long numerator = static_cast<long long>(index) * 100 + 100;
  if (numerator <= 0) return 0;
  return DivideRoundHalfEven(numerator, count);
}

std::string ProgressCounterText(int index, int count) {
  return fmt::format("{} of {}", index + 1, count);
}

int ProgressFilledWidth(int percent, int bar_width) {
  if (percent <= 0 || bar_width <= 0) return 0;
  // 50 percent of a 7-pixel bar is 350 / 100 = 3.5, which fills 4 pixels.
  return DivideRoundHalfEven(static_cast<long long>(percent) * bar_width, 100);
}

TThreadProg::TThreadProg(MainThread& main_thread, std::unique_ptr<ProgressDisplay> display)
    : main_thread_(main_thread), display_(std::move(display)) {}

TThreadProg::~TThreadProg() {
  RequestCancel();
  if (thread_.joinable()) thread_.join();
}

TThreadProg& TThreadProg::Launch(std::unique_ptr<TThreadProg> worker, EndHandler on_end) {
  TThreadProg& self = *worker;
  self.on_end_ = std::move(on_end);
  {
    std::lock_guard lock(Workers().mutex);
    // The worker is registered before its thread starts, so Finish finds it and the &self captures
    // stay valid.
    Workers().workers.emplace(&self, std::move(worker));
  }
  if (self.display_) self.display_->Setup([&self] { self.CancelClick(); });
  self.thread_ = std::thread([&self] { self.Run(); });
  return self;
}

void TThreadProg::CancelClick() {
  // Once cancel has been asked for, here or through RequestCancel, later clicks return at once.
  if (Terminated()) return;
  state_.cancel_caption = " Wait ";
  RequestCancel();
  if (display_) display_->Show(state_);
}

void TThreadProg::ReportProgress(int index, int count, const std::string& message) {
  // The worker blocks until the main thread has shown the state, which is what lets the lambda
  // capture index, count and message by reference.
  main_thread_.RunAndWait([&] {
    state_.index = index;
    state_.count = count;
    state_.message = message;
    state_.percent = ProgressPercent(index, count);
    state_.counter = ProgressCounterText(index, count);
    if (display_) display_->Show(state_);
  });
}

void TThreadProg::Run() {
  try {
    Execute();
  } catch (const std::exception& e) {
    end_status_ = Status::IoError(e.what());
  } catch (...) {
    end_status_ = Status::IoError("unknown error");
  }
  main_thread_.Post([this] { Finish(); });
}

void TThreadProg::Finish() {
  // The end handler runs while the worker is still registered and its display is still set up.
  if (on_end_) on_end_(*this);
  if (display_) display_->TearDown();
  std::unique_ptr<TThreadProg> self;
  {
    std::lock_guard lock(Workers().mutex);
    auto it = Workers().workers.find(this);
    if (it != Workers().workers.end()) {
      self = std::move(it->second);
      Workers().workers.erase(it);
    }
  }
  // `self` joins the thread, which has already handed over this call, and frees the worker.
}

int TThreadProg::RunningCount() {
  std::lock_guard lock(Workers().mutex);
  return static_cast<int>(Workers().workers.size());
}

void TThreadProg::CancelAll() {
  std::lock_guard lock(Workers().mutex);
  for (auto& [worker, owner] : Workers().workers) worker->RequestCancel();
}

}  // namespace zarvenna
