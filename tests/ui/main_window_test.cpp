/*
 * Checks the main window with a three-picture album opened as its start parameter: the list
 * model's columns and cells, the status panels and the group box title. Shift with an arrow key
 * reorders pictures, and the new order is written to the album file at once. A typed name is
 * written only when the selection moves. A group file opens one of its albums and shows the tab
 * bar. The fixture writes the album and its title before the window is shown.
 */
#include <filesystem>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "app/ui/picture_list_view.h"
#include "app/ui/qt_main_thread.h"
#include "app/ui/tfrm_main.h"
#include "document/talbum.h"
#include "tests/app/test_pictures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/desktop_test_support.h"

namespace zarvenna {
namespace {

using List = std::vector<std::string>;

// window_ is declared after main_thread_, which it is given, so it is built after and destroyed
// before it.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = testing::MakeTestAlbum(dir_.path().string(), "Trip", {"A.jpg", "B.jpg", "C.jpg"});
    // This title is what status panel 4 shows once the album is open.
    TAlbum(file_).WriteValue("Album", "Title", "Summer by the sea");
    window_.show();
    QApplication::processEvents();
  }
  // Reads the album file afresh on each call, so it shows the stored order rather than the view.
  List Stored() const { return TAlbum(file_).Pictures(); }
  int CurrentRow() const { return window_.PictureList()->currentIndex().row(); }

  testing::ScopedHome home_;
  testing::ScriptedUi ui_;
  testing::TempDir dir_;
  QtMainThread main_thread_;
  TfrmMain window_{main_thread_};
  std::string file_;
};

TEST_F(MainWindowTest, OpensTheAlbumGivenAtStartAndListsItsPictures) {
  // Before anything is opened, the picture list is hidden.
  EXPECT_FALSE(window_.PictureList()->isVisible());  // only the background so far
  window_.OpenStartParameter(file_);
  QApplication::processEvents();

  QAbstractItemModel* model = window_.PictureList()->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->columnCount(), 12);
  // Column 3 holds the size as "width x height", for example "40 x 30" for B.jpg.
  EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "Dimentions");
  EXPECT_EQ(model->index(1, 0).data().toString(), "B.jpg");
  EXPECT_EQ(model->index(1, 3).data().toString(), "40 x 30");
  // Pictures start unchecked.
  EXPECT_EQ(model->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
  EXPECT_TRUE(window_.PictureList()->isVisible());
  EXPECT_FALSE(window_.Tabs()->isVisible());  // one thing open: no tab buttons
  EXPECT_EQ(CurrentRow(), 0);
  EXPECT_EQ(window_.NameField()->text(), "A.jpg");
  // Panel 3 shows the position of the current row among all rows, counted from 1.
  EXPECT_EQ(window_.StatusPanel(3)->text(), "1 of 3");
  EXPECT_EQ(window_.StatusPanel(4)->text(), "Summer by the sea");
  // The title is the album path followed by the album name in parentheses.
  EXPECT_EQ(window_.AlbumGroupBox()->title().toStdString(), file_ + " (Trip)");

  // A screenshot to look at: the main window with an album open.
  const QString shot = QString(ZARVENNA_SCREENSHOT_DIR) + "/main_window.png";
  EXPECT_TRUE(window_.grab().save(shot));
}

TEST_F(MainWindowTest, ShiftDownMovesTheSelectedPictureAndTheAlbumFollows) {
  window_.OpenStartParameter(file_);
  window_.PictureList()->setFocus();
  // Shift+Down swaps the current picture with the next one and writes the new order. A moves from
  // row 0 to row 1, and the selection goes with it.
  QTest::keyClick(window_.PictureList(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Stored(), (List{"B.jpg", "A.jpg", "C.jpg"}));
  EXPECT_EQ(CurrentRow(), 1);
  EXPECT_EQ(window_.PictureList()->model()->index(1, 0).data().toString(), "A.jpg");
  QTest::keyClick(window_.PictureList(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(Stored(), (List{"A.jpg", "B.jpg", "C.jpg"}));
  EXPECT_EQ(CurrentRow(), 0);
}

TEST_F(MainWindowTest, ANameTypedIsStoredWhenAnotherRowIsSelected) {
  window_.OpenStartParameter(file_);
  QLineEdit* name = window_.NameField();
  name->setFocus();
  name->selectAll();
  // Typing changes the list's name column (column 1) at once, but the album file keeps its old
  // empty ShortName until the name is committed.
  QTest::keyClicks(name, "Sunset");
  EXPECT_EQ(window_.PictureList()->model()->index(0, 1).data().toString(), "Sunset");
  EXPECT_EQ(TAlbum(file_).ReadValue("A.jpg", "ShortName"), "");

  // Enter goes to the next picture and leaves its name selected for typing.
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(TAlbum(file_).ReadValue("A.jpg", "ShortName"), "Sunset");
  EXPECT_EQ(CurrentRow(), 1);
  EXPECT_EQ(name->selectedText(), "B.jpg");

  QTest::keyClicks(name, "Harbour");
  // A click on another row of the list.
  PictureListView* list = window_.PictureList();
  // The centre of a cell in the third row, turned into a viewport click.
  const QRect third = list->visualRect(list->model()->index(2, 2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
  EXPECT_EQ(CurrentRow(), 2);
  // Moving to another row with the mouse commits the pending name as well.
  EXPECT_EQ(TAlbum(file_).ReadValue("B.jpg", "ShortName"), "Harbour");
  EXPECT_EQ(window_.StatusPanel(3)->text(), "3 of 3");
}

TEST_F(MainWindowTest, AGroupOpensItsAlbumsAndShowsBothTabs) {
  const std::string other = testing::MakeTestAlbum(dir_.path().string(), "Walk", {"x.jpg"});
  const std::string group = dir_.File("Both.galb");
  {
    // The scope closes the TINI object before the group is opened. Trip is given a relative album
    // path and Walk an absolute one.
    TINI ini(group);
    ini.WriteValues({{"Albums", "Album1", "Trip"}, {"Albums", "Album2", "Walk"},
                     {"Trip", "PAlbFileName", "Trip/Trip.palb"}, {"Walk", "PAlbFileName", other}});
  }
  window_.OpenStartParameter(group);
  // Row 1 is Walk, the second entry. Double-clicking it opens that album, whose single picture is
  // x.jpg.
  window_.State().group_page().SelectRow(1);
  window_.lvAlbumsDblClick();
  EXPECT_TRUE(window_.Tabs()->isVisible());
  EXPECT_EQ(window_.PictureList()->model()->rowCount(), 1);
  EXPECT_EQ(window_.State().ActivePage(), WorkspacePage::kAlbum);
  // Tab 0 is the group page, and changing the current tab changes the active page.
  window_.Tabs()->setCurrentIndex(0);  // the user picks "Group"
  EXPECT_EQ(window_.State().ActivePage(), WorkspacePage::kGroup);
}

}  // namespace
}  // namespace zarvenna
