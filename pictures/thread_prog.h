// TThreadProg: the base of every long-running worker (import, picture cache,
// pages, upload). It owns the thread, the cancel request, ReportProgress and the
// end handler, and drives a progress display that the face provides.
//
// Threading contract:
//  - Launch, CancelClick and every ProgressDisplay call run on the main thread.
//  - Execute runs on the worker's own thread and reaches the user only through
//    ReportProgress, the user-interface seam and the main-thread seam.
//  - The end handler runs on the main thread, then the display is torn down,
//    then the worker is destroyed (its thread joined).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/main_thread.h"
#include "platform/status.h"

namespace zarvenna {

// round((index × 100 + 100) ÷ count), ties to even; 0 when count is not positive.
int ProgressPercent(int index, int count);
// "%d of %d" with index + 1 and count.
std::string ProgressCounterText(int index, int count);
// The filled part of a bar `bar_width` wide at `percent`, rounded ties to even.
int ProgressFilledWidth(int percent, int bar_width);

// What a progress strip shows; the face draws it.
struct ProgressState {
  int index = 0;
  int count = 0;
  std::string message;
  int percent = 0;
  std::string counter;                  // "%d of %d"; empty before the first report
  std::string cancel_caption = "Cancel";  // " Wait " once cancel was asked for
};

// A worker's progress display: the desktop's four-panel strip, a terminal bar,
// a recorder in tests. Every call comes on the main thread.
class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  // `cancel_click` is what the display's Cancel button calls (main thread).
  virtual void Setup(std::function<void()> cancel_click) = 0;
  virtual void Show(const ProgressState& state) = 0;
  virtual void TearDown() = 0;
};

// Makes the progress display of one worker (the face's progress strip in the
// album or group tab, a terminal bar, a recorder in tests); may return null.
using ProgressDisplayFactory = std::function<std::unique_ptr<ProgressDisplay>()>;

class TThreadProg {
 public:
  using EndHandler = std::function<void(TThreadProg&)>;

  // `display` may be null: the worker then runs without showing progress.
  TThreadProg(MainThread& main_thread, std::unique_ptr<ProgressDisplay> display);
  virtual ~TThreadProg();
  TThreadProg(const TThreadProg&) = delete;
  TThreadProg& operator=(const TThreadProg&) = delete;

  // Starts `worker` on its own thread. The worker is kept alive until its end
  // handler has run and its display is torn down, then destroyed.
  // REQUIRES: main thread.
  static TThreadProg& Launch(std::unique_ptr<TThreadProg> worker, EndHandler on_end);

  // The Cancel button: the first click shows " Wait " and asks the worker to
  // stop; later clicks do nothing. REQUIRES: main thread.
  void CancelClick();
  // Asks the worker to stop after the item it is on (any thread).
  void RequestCancel() { terminated_.store(true); }
  bool Terminated() const { return terminated_.load(); }

  // How Execute ended: ok, or kIoError with the text of the exception that
  // ended it (the worker's own failures are its result, not this).
  const Status& EndStatus() const { return end_status_; }
  // Last state shown. REQUIRES: main thread.
  const ProgressState& State() const { return state_; }

  // Workers launched and not yet destroyed, in this process.
  static int RunningCount();
  // Asks every running worker to stop.
  static void CancelAll();

 protected:
  // The worker's own work. Tests Terminated() between items.
  virtual void Execute() = 0;
  // Stores index (0-based), count and message and shows them; returns when shown.
  void ReportProgress(int index, int count, const std::string& message);
  MainThread& main_thread() { return main_thread_; }

 private:
  void Run();
  void Finish();

  MainThread& main_thread_;
  std::unique_ptr<ProgressDisplay> display_;
  std::atomic<bool> terminated_{false};
  EndHandler on_end_;
  ProgressState state_;
  Status end_status_;
  std::thread thread_;
};

}  // namespace zarvenna
