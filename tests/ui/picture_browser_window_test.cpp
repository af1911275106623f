// The "Image Browser" window on the offscreen platform: opened from the album
// toolbar, it lists a folder, moves with the arrow keys, ticks with Space and
// imports the ticked pictures.
#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/ui/qt_main_thread.h"
#include "app/ui/tfrm_main.h"
#include "document/talbum.h"
#include "pictures/thread_prog.h"
#include "pictures/ui/tfrm_img_browse.h"
#include "tests/app/test_pictures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/desktop_test_support.h"

namespace zarvenna {
namespace {

using List = std::vector<std::string>;

// The album holds only A.jpg. The three 300 x 200 JPEGs are written to a separate camera folder,
// which the browser lists.
class PictureBrowserWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = testing::MakeTestAlbum(dir_.path().string(), "Trip", {"A.jpg"});
    for (const char* name : {"p1.jpg", "p2.jpg", "p3.jpg"}) {
      testing::WriteTestJpeg(dir_.File("camera/") + name, 300, 200);
    }
    window_.show();
    window_.OpenStartParameter(file_);
    QApplication::processEvents();
  }

  testing::ScopedHome home_;
  testing::ScriptedUi ui_;
  testing::TempDir dir_;
  QtMainThread main_thread_;
  TfrmMain window_{main_thread_};
  std::string file_;
};

TEST_F(PictureBrowserWindowTest, TheTickedPicturesAreImported) {
  // Choosing p1.jpg makes the browser list its folder, which holds three pictures.
  ui_.QueueOpenFiles({dir_.File("camera/p1.jpg")});
  bool seen = false;
  // The browser works (and lets events run) before it shows modally: wait for it.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* browser = qobject_cast<TfrmImgBrowse*>(QApplication::activeModalWidget());
    // seen keeps the checks from running twice, and is checked once the modal browser has closed
    // and the trigger has returned.
    if (browser == nullptr || seen) return;
    seen = true;
    poll.stop();
    EXPECT_EQ(browser->windowTitle(), "Image Browser");
    ASSERT_EQ(browser->List()->count(), 3);
    EXPECT_FALSE(browser->Picture()->pixmap().isNull());
    // Down moves to p2 and Space ticks it, then the same for p3. p1 stays unticked, so only p2 and
    // p3 are appended after A.jpg.
    QTest::keyClick(browser->List(), Qt::Key_Down);
    EXPECT_EQ(browser->Browser().CurrentIndex(), 1);
    QTest::keyClick(browser->List(), Qt::Key_Space);
    QTest::keyClick(browser->List(), Qt::Key_Down);
    QTest::keyClick(browser->List(), Qt::Key_Space);
    EXPECT_EQ(browser->StatusLine()->text().toStdString(), dir_.File("camera/p3.jpg"));
    EXPECT_EQ(browser->List()->item(2)->checkState(), Qt::Checked);
    const QString shot = QString(ZARVENNA_SCREENSHOT_DIR) + "/picture_browser.png";
    EXPECT_TRUE(browser->grab().save(shot));
    // Adding closes the browser and starts a background import, which the test then waits for.
    browser->itmAddClick();
  });
  poll.start(10);
  testing::TriggerCommand(window_, "tbBrowse");
  EXPECT_TRUE(seen);
  ASSERT_TRUE(testing::ProcessEventsUntil([&] {
    return window_.State().album_page().RunningImports() == 0 && TThreadProg::RunningCount() == 0;
  }));
  EXPECT_EQ(TAlbum(file_).Pictures(), (List{"A.jpg", "p2.jpg", "p3.jpg"}));
}

TEST_F(PictureBrowserWindowTest, CancellingTheFolderChoiceShowsNoBrowser) {
  // An empty queue acts as a cancelled choice: no browser opens and the album stays as it was.
  ui_.QueueOpenFiles({});
  testing::TriggerCommand(window_, "tbBrowse");
  EXPECT_EQ(TAlbum(file_).Pictures(), (List{"A.jpg"}));
}

}  // namespace
}  // namespace zarvenna
