/*
 * Checks the progress strip that a background worker shows in the album's group box. A stepped
 * test worker, launched on the window's album progress display, reports only when the test raises
 * a shared atomic counter, so each report can be checked in turn. The tests cover the strip's
 * height taken from the picture list, the counter, percent and message of each step, and the
 * strip's removal at the end. Cancel turns into Wait and ends only its own worker, and closing the
 * window stops running workers before it returns.
 */
#include "pictures/ui/progress_strip.h"

#include <atomic>
#include <thread>

#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/ui/picture_list_view.h"
#include "app/ui/qt_main_thread.h"
#include "app/ui/tfrm_main.h"
#include "tests/app/test_pictures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/desktop_test_support.h"

namespace zarvenna {
namespace {

// Reports `steps` steps, each once the test lets it go on, and ends when let
// go once more (or when asked to stop).
class SteppedWorker : public TThreadProg {
 public:
  SteppedWorker(MainThread& main_thread, std::unique_ptr<ProgressDisplay> display, int steps,
                std::atomic<int>& allowed)
      : TThreadProg(main_thread, std::move(display)), steps_(steps), allowed_(allowed) {}

 protected:
  // Runs on the worker thread. Each wait also checks Terminated, so a cancel ends the worker even
  // while it waits. After the last report it waits once more, so 3 steps end only when allowed
  // reaches 4.
  void Execute() override {
    for (int step = 0; step < steps_ && !Terminated(); ++step) {
      while (allowed_.load() <= step && !Terminated()) std::this_thread::yield();
      if (Terminated()) return;
      // The step is 0-based. The strip shows step + 1 of steps, for example "1 of 3" at 33% and "2
      // of 3" at 67%.
      ReportProgress(step, steps_, "Importing picture" + std::to_string(step + 1) + ".jpg");
    }
    while (allowed_.load() <= steps_ && !Terminated()) std::this_thread::yield();
  }

 private:
  int steps_;
  // The counter belongs to the test and must outlive the worker. Each test waits for its workers
  // to end before leaving.
  std::atomic<int>& allowed_;
};

class ProgressStripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = testing::MakeTestAlbum(dir_.path().string(), "Trip", {"A.jpg"});
    window_.show();
    window_.OpenStartParameter(file_);
    QApplication::processEvents();
  }
  std::vector<TProgressStrip*> Strips() const {
    std::vector<TProgressStrip*> shown;
    for (TProgressStrip* strip : window_.AlbumGroupBox()->findChildren<TProgressStrip*>()) {
      if (strip->isVisible()) shown.push_back(strip);
    }
    return shown;
  }
  // The end callback writes through a pointer to a flag in the test's frame.
  void Launch(int steps, std::atomic<int>& allowed, bool* ended) {
    TThreadProg::Launch(std::make_unique<SteppedWorker>(main_thread_, window_.AlbumProgressDisplay(),
                                                        steps, allowed),
                        [ended](TThreadProg&) { *ended = true; });
  }

  testing::ScopedHome home_;
  testing::ScriptedUi ui_;
  testing::TempDir dir_;
  QtMainThread main_thread_;
  TfrmMain window_{main_thread_};
  std::string file_;
};

TEST_F(ProgressStripTest, AWorkersStripShortensTheListShowsEachStepAndGoesAtTheEnd) {
  const int list_height = window_.PictureList()->height();
  std::atomic<int> allowed{0};
  bool ended = false;
  Launch(3, allowed, &ended);
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return Strips().size() == 1; }));
  // The list shrinks by the strip's height only after a relayout, so the test waits for it.
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return window_.PictureList()->height() < list_height; }));
  TProgressStrip* strip = Strips().front();
  EXPECT_EQ(strip->height(), kProgressStripHeight);
  EXPECT_LE(window_.PictureList()->height(), list_height - kProgressStripHeight);

  const int percents[] = {33, 67, 100};
  for (int step = 0; step < 3; ++step) {
    // Raising the counter to step + 1 releases exactly one more report.
    allowed = step + 1;
    const QString counter = QString("%1 of 3").arg(step + 1);
    ASSERT_TRUE(testing::ProcessEventsUntil([&] { return strip->Counter() == counter; }));
    EXPECT_EQ(strip->Bar()->Percent(), percents[step]);
    EXPECT_EQ(strip->Message(), QString("Importing picture%1.jpg").arg(step + 1));
  }
  // 4 passes the final wait of a 3-step worker.
  allowed = 4;
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return TThreadProg::RunningCount() == 0; }));
  EXPECT_TRUE(ended);
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return window_.PictureList()->height() == list_height; }));
  EXPECT_TRUE(Strips().empty());
}

TEST_F(ProgressStripTest, SeveralStripsAndCancelTurnsIntoWait) {
  std::atomic<int> first{0}, second{0};
  bool first_ended = false, second_ended = false;
  Launch(5, first, &first_ended);
  Launch(5, second, &second_ended);
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return Strips().size() == 2; }));

  // The cancelled strip's button reads " Wait " until its worker ends, and a second click leaves
  // it so.
  QPushButton* cancel = Strips().front()->CancelButton();
  cancel->click();
  EXPECT_EQ(cancel->text(), " Wait ");
  cancel->click();  // a second click changes nothing
  EXPECT_EQ(cancel->text(), " Wait ");
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return first_ended; }));
  EXPECT_FALSE(second_ended);
  // 6 releases all five reports and the final wait of the second worker, which the first worker's
  // cancel left running.
  second = 6;
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return TThreadProg::RunningCount() == 0; }));
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return Strips().empty(); }));
}

TEST_F(ProgressStripTest, ClosingTheWindowStopsRunningWorkersFirst) {
  std::atomic<int> allowed{0};
  bool ended = false;
  Launch(1000, allowed, &ended);
  // 2 releases the reports for steps 0 and 1, shown as "2 of 1000". The worker then waits.
  allowed = 2;  // two reports, then the worker waits for more
  ASSERT_TRUE(testing::ProcessEventsUntil(
      [&] { return !Strips().empty() && Strips().front()->Counter() == "2 of 1000"; }));
  // close() returns only once the worker has stopped: the count and the flag hold with no further
  // event processing.
  window_.close();
  EXPECT_EQ(TThreadProg::RunningCount(), 0);
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace zarvenna
