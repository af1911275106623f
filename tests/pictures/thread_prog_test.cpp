/*
 * Tests the progress arithmetic and TThreadProg, a worker run off the main thread that reports its
 * steps to a ProgressDisplay. A test worker is started with TThreadProg::Launch, and its Execute
 * loops while Terminated() is false, calling ReportProgress for each step. Meanwhile the test's
 * EventLoop processes the main thread until RunningCount falls to zero. The recording display
 * writes each Setup, Show and TearDown as a log line, so the order of calls can be compared. In
 * the first test's expected log, the end handler given to Launch comes before the teardown.
 */
#include "pictures/thread_prog.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include <gtest/gtest.h>

namespace zarvenna {
namespace {

struct PercentCase {
  int index, count, percent;
};

// The index is zero-based, so the percent is (index + 1) x 100 / count rounded half to even. For
// example, 1 of 200 is 0.5, giving 0; 1 of 8 is 12.5, giving 12; and 3 of 8 is 37.5, giving 38. A
// count of 0 gives 0.
TEST(ProgressArithmetic, PercentRoundsHalfToEven) {
  const PercentCase cases[] = {
      {0, 3, 33}, {1, 3, 67}, {2, 3, 100},  // thirds
      {0, 10, 10}, {9, 10, 100},            // first and last of ten
      {0, 200, 0},                          // 0.5 rounds to the even 0
      {0, 40, 2},                           // 2.5 rounds to 2
      {0, 8, 12},                           // 12.5 rounds to 12
      {2, 8, 38},                           // 37.5 rounds to 38
      {0, 0, 0},                            // no count, no bar
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProgressPercent(c.index, c.count), c.percent) << c.index << " of " << c.count;
  }
}

// The counter shows index + 1. The filled width is width x percent / 100 rounded half to even: 50
// x 45 / 100 = 22.5 gives 22, and 50 x 47 / 100 = 23.5 gives 24.
TEST(ProgressArithmetic, CounterAndFilledWidth) {
  EXPECT_EQ(ProgressCounterText(0, 3), "1 of 3");
  EXPECT_EQ(ProgressCounterText(2, 3), "3 of 3");
  EXPECT_EQ(ProgressFilledWidth(50, 45), 22);   // 22.5 -> 22
  EXPECT_EQ(ProgressFilledWidth(50, 47), 24);   // 23.5 -> 24
  EXPECT_EQ(ProgressFilledWidth(100, 46), 46);
  EXPECT_EQ(ProgressFilledWidth(0, 46), 0);
}

// Records what a progress strip would show, in order.
class RecordingDisplay final : public ProgressDisplay {
 public:
  explicit RecordingDisplay(std::vector<std::string>& log) : log_(log) {}
  // Keeps the cancel callback so that ClickCancel can call it from the main thread, as the strip's
  // button would.
  void Setup(std::function<void()> cancel_click) override {
    log_.push_back("setup");
    cancel_click_ = std::move(cancel_click);
  }
  // One line per Show: message, counter, percent and the cancel caption, which is "Cancel" before
  // a click and " Wait " after it.
  void Show(const ProgressState& s) override {
    log_.push_back(s.message + "|" + s.counter + "|" + std::to_string(s.percent) + "|" +
                   s.cancel_caption);
  }
  void TearDown() override { log_.push_back("teardown"); }
  void ClickCancel() { cancel_click_(); }

 private:
  std::vector<std::string>& log_;
  std::function<void()> cancel_click_;
};

// Counts to `count`, reporting each step, until cancelled.
class CountingWorker final : public TThreadProg {
 public:
  CountingWorker(MainThread& main, std::unique_ptr<ProgressDisplay> display, int count,
                 std::atomic<int>& done, std::function<void(int)> after_step = {})
      : TThreadProg(main, std::move(display)), count_(count), done_(done),
        after_step_(std::move(after_step)) {}

 protected:
  void Execute() override {
    // Terminated is checked only before each step, so a cancel lets the step under way finish and
    // stops the next one from starting.
    for (int i = 0; i < count_ && !Terminated(); ++i) {
      ReportProgress(i, count_, "Step " + std::to_string(i));
      ++done_;
      // The hook runs on the worker thread after the step has been counted in done_.
      if (after_step_) after_step_(i);
    }
  }

 private:
  int count_;
  std::atomic<int>& done_;
  std::function<void(int)> after_step_;
};

TEST(TThreadProg, ShowsEveryStepThenEndsThenTearsDown) {
  EventLoop loop;
  std::vector<std::string> log;
  std::atomic<int> done{0};
  bool ended = false;
  TThreadProg::Launch(
      std::make_unique<CountingWorker>(loop, std::make_unique<RecordingDisplay>(log), 3, done),
      [&](TThreadProg& w) {
        ended = true;
        log.push_back("end:" + w.EndStatus().message());
      });
  // ProcessUntil gives false if ten seconds pass first, and the ASSERT then stops the test instead
  // of leaving it hanging.
  ASSERT_TRUE(loop.ProcessUntil([] { return TThreadProg::RunningCount() == 0; },
                                std::chrono::seconds(10)));
  EXPECT_TRUE(ended);
  // The end line has an empty message because no error occurred, and it comes before the teardown.
  const std::vector<std::string> expected = {
      "setup",          "Step 0|1 of 3|33|Cancel", "Step 1|2 of 3|67|Cancel",
      "Step 2|3 of 3|100|Cancel", "end:", "teardown"};
  EXPECT_EQ(log, expected);
}

TEST(TThreadProg, CancelFinishesTheCurrentItemAndSecondClickDoesNothing) {
  EventLoop loop;
  std::vector<std::string> log;
  std::atomic<int> done{0};
  RecordingDisplay* display = nullptr;
  auto owned = std::make_unique<RecordingDisplay>(log);
  display = owned.get();
  // The main thread clicks Cancel while the third step is under way.
  auto worker = std::make_unique<CountingWorker>(loop, std::move(owned), 10, done, [&](int i) {
    // RunAndWait runs both clicks on the main thread and holds the worker until they are done. The
    // cancel therefore lands after step 2 is counted and before the loop checks Terminated again,
    // which is why done ends at 3.
    if (i == 2) loop.RunAndWait([&] {
        display->ClickCancel();
        display->ClickCancel();
      });
  });
  TThreadProg::Launch(std::move(worker), {});
  ASSERT_TRUE(loop.ProcessUntil([] { return TThreadProg::RunningCount() == 0; },
                                std::chrono::seconds(10)));
  EXPECT_EQ(done.load(), 3);
  // One " Wait " shown for two clicks.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Step 2|3 of 10|30| Wait "), 1);
  EXPECT_EQ(log.back(), "teardown");
}

class ThrowingWorker final : public TThreadProg {
 public:
  using TThreadProg::TThreadProg;

 protected:
  void Execute() override { throw std::runtime_error("disk gone"); }
};

TEST(TThreadProg, AnErrorEndsTheRunAndReachesTheEndHandler) {
  EventLoop loop;
  std::string error;
  // A worker may run with no display at all; the message of the exception thrown from Execute
  // reaches the end handler through EndStatus.
  TThreadProg::Launch(std::make_unique<ThrowingWorker>(loop, nullptr),
                      [&](TThreadProg& w) { error = w.EndStatus().message(); });
  ASSERT_TRUE(loop.ProcessUntil([] { return TThreadProg::RunningCount() == 0; },
                                std::chrono::seconds(10)));
  EXPECT_EQ(error, "disk gone");
}

TEST(TThreadProg, SeveralWorkersAtOnceAndCancelAllStopsThem) {
  EventLoop loop;
  std::vector<std::string> log_a, log_b;
  std::atomic<int> done{0};
  std::atomic<bool> release{false};
  // Each step blocks after it is counted until release is set, so both workers are in the middle
  // of a step when CancelAll runs.
  auto slow = [&](int) {
    while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  TThreadProg::Launch(std::make_unique<CountingWorker>(
                          loop, std::make_unique<RecordingDisplay>(log_a), 1000, done, slow), {});
  TThreadProg::Launch(std::make_unique<CountingWorker>(
                          loop, std::make_unique<RecordingDisplay>(log_b), 1000, done, slow), {});
  EXPECT_EQ(TThreadProg::RunningCount(), 2);
  TThreadProg::CancelAll();
  release = true;
  ASSERT_TRUE(loop.ProcessUntil([] { return TThreadProg::RunningCount() == 0; },
                                std::chrono::seconds(10)));
  // Allows at most four counted steps across the two workers, far short of the 1000 each would
  // otherwise run.
  EXPECT_LE(done.load(), 4);
  EXPECT_EQ(log_a.back(), "teardown");
  EXPECT_EQ(log_b.back(), "teardown");
}

}  // namespace
}  // namespace zarvenna
