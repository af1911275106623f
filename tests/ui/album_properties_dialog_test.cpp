// The "Album Properties" dialog on the offscreen platform: opened from the
// "&Album" menu, its controls show the album and OK writes what was typed.
#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/ui/qt_main_thread.h"
#include "app/ui/tfrm_main.h"
#include "document/talbum.h"
#include "pictures/ui/tfrm_alb_prop.h"
#include "tests/app/test_pictures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/desktop_test_support.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

// SetUp makes an album Trip holding A.jpg, titles it "Summer", shows the main window and opens the
// album as its start parameter. It then processes events so the album is loaded before any menu
// command runs.
class AlbumPropertiesDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = testing::MakeTestAlbum(dir_.path().string(), "Trip", {"A.jpg"});
    TAlbum(file_).WriteValue("Album", "Title", "Summer");
    window_.show();
    window_.OpenStartParameter(file_);
    QApplication::processEvents();
  }
  std::string Option(const char* key) const { return TAlbum(file_).ReadValue("Options", key); }
  // Runs `in_dialog` on the modal dialog once "Album Properties..." shows it.
  void WithDialog(const std::function<void(TfrmAlbProp&)>& in_dialog) {
    bool seen = false;
    // The dialog runs modally, so TriggerCommand stays inside the dialog's event loop. This
    // zero-delay timer fires from that loop and finds the dialog as the active modal widget. The
    // body must close the dialog with OK or reject for TriggerCommand to return, and `seen` proves
    // the timer ran.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TfrmAlbProp*>(QApplication::activeModalWidget());
      // ASSERT_NE inside the lambda only leaves the lambda, so `seen` stays false and the outer
      // check fails too.
      ASSERT_NE(dialog, nullptr);
      seen = true;
      in_dialog(*dialog);
    });
    testing::TriggerCommand(window_, "itmAlbProp");
    EXPECT_TRUE(seen);
  }

  testing::ScopedHome home_;
  testing::ScriptedUi ui_;
  testing::TempDir dir_;
  QtMainThread main_thread_;
  // Declared after main_thread_, so the window is built with an already constructed main-thread
  // object.
  TfrmMain window_{main_thread_};
  std::string file_;
};

TEST_F(AlbumPropertiesDialogTest, ShowsTheAlbumAndOkWritesWhatWasTyped) {
  WithDialog([&](TfrmAlbProp& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Album Properties");
    EXPECT_EQ(dialog.Field("edtLocation")->text().toStdString(), fs::path(file_).parent_path().string());
    EXPECT_EQ(dialog.Field("edtTitle")->text(), "Summer");
    EXPECT_EQ(dialog.Field("edtWidth")->text(), "1144");
    EXPECT_TRUE(dialog.Field("edtWidth")->isReadOnly());  // "Enter" over Height is chosen
    EXPECT_EQ(dialog.ColourLabel(0)->text(), "Pictures");

    dialog.Field("edtTitle")->setText("Winter");
    dialog.findChild<QRadioButton*>("rbEnterWidth")->click();
    EXPECT_FALSE(dialog.Field("edtWidth")->isReadOnly());
    // Typing a width updates the read-only edtHeight43 field at once, before OK.
    dialog.Field("edtWidth")->setText("798");
    EXPECT_EQ(dialog.Field("edtHeight43")->text(), "598");
    dialog.CharSetBox()->setCurrentText("koi8-r");
    // The queued colour answers the chooser opened by clicking the first colour label. 0x00302010
    // is saved as ColorPic "102030", its low byte written first.
    ui_.QueueColor(0x00302010);
    QTest::mouseClick(dialog.ColourLabel(0), Qt::LeftButton);

    // The screenshot is saved before OK closes the dialog.
    const QString shot = QString(ZARVENNA_SCREENSHOT_DIR) + "/album_properties.png";
    EXPECT_TRUE(dialog.grab().save(shot));
    dialog.findChild<QPushButton*>("btnOK")->click();
  });
  EXPECT_EQ(TAlbum(file_).ReadValue("Album", "Title"), "Winter");
  // OK also sets PicDescChanged, so the next show regenerates the site, and status panel 4 shows
  // the new title.
  EXPECT_EQ(TAlbum(file_).ReadValue("Album", "PicDescChanged"), "on");
  EXPECT_EQ(Option("ImpPicWidth"), "798");
  EXPECT_EQ(Option("UseDimension"), "W");
  EXPECT_EQ(Option("CharSet"), "koi8-r");
  EXPECT_EQ(Option("ColorPic"), "102030");
  EXPECT_EQ(window_.StatusPanel(4)->text(), "Winter");
}

// The preset button fills width and height, and Default restores the album's title and width. The
// Default reset is written to the album even though the dialog is then cancelled: ColorText and
// ImpPicWidth end up empty. The typed title "Not kept" is not saved.
TEST_F(AlbumPropertiesDialogTest, PresetsAndDefaultValuesShowAtOnceAndCancelKeepsTheReset) {
  TAlbum(file_).WriteOption("ColorText", "000000");
  WithDialog([&](TfrmAlbProp& dialog) {
    dialog.Field("edtTitle")->setText("Not kept");
    dialog.findChild<QPushButton*>("btn1024x768")->click();
    EXPECT_EQ(dialog.Field("edtWidth")->text(), "892");
    EXPECT_EQ(dialog.Field("edtHeight")->text(), "595");
    dialog.findChild<QPushButton*>("btnDefault")->click();
    EXPECT_EQ(dialog.Field("edtTitle")->text(), "Summer");
    EXPECT_EQ(dialog.Field("edtWidth")->text(), "1144");
    dialog.reject();
  });
  EXPECT_EQ(Option("ColorText"), "");
  EXPECT_EQ(Option("ImpPicWidth"), "");
  EXPECT_EQ(TAlbum(file_).ReadValue("Album", "Title"), "Summer");
}

// Moving takes the queued save path Away.palb and a Yes answer. The album lands in its own Away
// folder and the location field shows that folder at once. After the dialog is cancelled the
// window holds the moved file and the old file is gone.
TEST_F(AlbumPropertiesDialogTest, MovingTheAlbumReopensItFromTheNewFolder) {
  const std::string moved = dir_.File("Away/Away.palb");
  ui_.QueueSaveFile(dir_.File("Away.palb"));
  ui_.QueueAnswer(Answer::kYes);
  WithDialog([&](TfrmAlbProp& dialog) {
    dialog.findChild<QToolButton*>("btnMove")->click();
    EXPECT_EQ(dialog.Field("edtLocation")->text().toStdString(), dir_.File("Away"));
    dialog.reject();
  });
  EXPECT_EQ(window_.State().album_page().Album()->FileName(), moved);
  EXPECT_FALSE(fs::exists(file_));
}

}  // namespace
}  // namespace zarvenna
