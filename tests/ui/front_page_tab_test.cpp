// The Front Page tab of the desktop program, offscreen: a new user chooses a
// new front page, places three albums, drags an icon before another, renames a
// label, deletes the row, undoes that and shows the page; and the icon menu,
// drops and the tab's visibility along the way.
#include <filesystem>

#include <QAction>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "app/ui/qt_main_thread.h"
#include "app/ui/qt_text.h"
#include "app/ui/tfrm_main.h"
#include "frontpage/front_page_location.h"
#include "frontpage/ui/front_page_cell_view.h"
#include "frontpage/ui/tfrm_fp_album_props.h"
#include "tests/frontpage/front_page_fixture.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/desktop_test_support.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::GridLabels;
using testing::ReadLabels;
using List = std::vector<std::string>;

// Members are built in declaration order and destroyed in reverse, so window_ comes after the
// main_thread_ object it is given and after the scripted UI, home and temporary folder. It is
// therefore the first member to be destroyed.
class FrontPageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the front page state at the shipped templates before the window is shown and before
    // any front page command can run.
    window_.State().front_page().SetTemplatesDir(testing::ShippedTemplatesDir());
    window_.show();
    // One pass of the event loop lets the shown window lay itself out before tests ask about
    // visibility or geometry.
    QApplication::processEvents();
  }
  // The returned album path is what the tests hand to OpenAlbum or OpenStartParameter.
  std::string Album(const std::string& name) {
    return testing::MakeFrontPageAlbum(dir_.path().string(), name, name);
  }
  FrontPageIcon* Icon(const char* name) {
    // Deletes objects still waiting on deleteLater. Without this, findChild could return an icon
    // from before a rebuild of the grid that carries the same object name.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* icon = window_.FrontPageGrid()->findChild<FrontPageIcon*>(name);
    // Only an EXPECT, because the helper must return a value. Callers that dereference the result
    // at once, as the first test does for img_1_3, assert on it first.
    EXPECT_NE(icon, nullptr) << name;
    return icon;
  }
  QString LabelText(const char* name) {
    auto* label = window_.FrontPageGrid()->findChild<QLabel*>(name);
    // "(none)" tells a missing label apart from an existing empty one, which reads as "".
    return label ? label->text() : "(none)";
  }
  // The icon `dragged` dropped on `target` as Qt delivers it; true when taken.
  bool Drop(const char* dragged, const char* target) {
    // The drag carries only the dragged icon's object name, under the icon class's own MIME type.
    QMimeData mime;
    mime.setData(FrontPageIcon::MimeType(), QByteArray(dragged));
    FrontPageIcon* icon = Icon(target);
    // Any point inside the target icon serves, since the test only checks whether the events are
    // accepted.
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(icon, &enter);
    // Qt hands a drop only to a widget that accepted the drag enter, so a refused enter ends the
    // drop here. Dropping an icon onto itself is refused this way.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(icon, &drop);
    return drop.isAccepted();
  }
  // The items are looked up in the icon menu object itself, so they can be triggered without
  // opening the menu.
  QAction* MenuItem(const char* name) { return window_.FrontPageAlbumMenu()->findChild<QAction*>(name); }
  // Right button by default. The second test shows that a left press also sets up the menu's items
  // for the pressed icon.
  void Press(const char* icon, Qt::MouseButton button = Qt::RightButton) {
    QTest::mousePress(Icon(icon), button);
    QTest::mouseRelease(Icon(icon), button);
  }
  std::string Page() const { return StoredFrontPage(); }

  testing::ScopedHome home_;
  testing::ScriptedUi ui_;
  testing::TempDir dir_;
  QtMainThread main_thread_;
  TfrmMain window_{main_thread_};
};

// Icons and labels are named img_<row>_<column> and lbl_<row>_<column>, both counted from 1.
TEST_F(FrontPageWindowTest, ANewUserMakesAFrontPageOfThreeAlbums) {
  // "Open Front Page...", then "..." with a file that does not exist yet.
  testing::TriggerCommand(window_, "itmOpenFrontPage");
  // The command switches the workspace to the front page even though no album is open yet.
  EXPECT_EQ(window_.State().ActivePage(), WorkspacePage::kFrontPage);
  // The queued answers serve the file dialog and the question asked about the missing file. The
  // page then lands in a folder named after the file, so "Web/home.htm" becomes
  // "Web/home/home.htm".
  ui_.QueueOpenFiles({dir_.File("Web/home.htm")});
  ui_.QueueAnswer(Answer::kYes);
  window_.findChild<QToolButton*>("btnFPLocation")->click();
  const std::string page = dir_.File("Web/home/home.htm");
  EXPECT_EQ(window_.FrontPageLocation()->text(), Q(page));

  // Each album is opened and the views refreshed before it is added. The add command fills the
  // next free cell and leaves the front page tab active.
  for (const char* name : {"Alps", "Beach", "City"}) {
    window_.State().OpenAlbum(Album(name));
    window_.RefreshViews();
    EXPECT_TRUE(window_.Tabs()->isTabVisible(static_cast<int>(WorkspacePage::kFrontPage)));
    testing::TriggerCommand(window_, "itmAddtoFrontPage");
    EXPECT_EQ(window_.State().ActivePage(), WorkspacePage::kFrontPage) << name;
  }
  // On disk the labels are the album names in upper case, in one row of seven cells whose last
  // four are empty.
  EXPECT_EQ(ReadLabels(testing::OpenPage(page)), (GridLabels{{"ALPS", "BEACH", "CITY", "", "", "", ""}}));
  // Asserted because the following lines dereference the icon.
  ASSERT_NE(Icon("img_1_3"), nullptr);
  EXPECT_FALSE(Icon("img_1_3")->pixmap().isNull());
  EXPECT_EQ(Icon("img_1_3")->toolTip(), "http://example.org/albums/City/index.htm");
  EXPECT_EQ(Icon("img_1_4")->pixmap().isNull(), true);
  // Three albums fit in the single row, so no second row of icons is made.
  EXPECT_EQ(window_.FrontPageGrid()->findChild<FrontPageIcon*>("img_2_1"), nullptr) << "one row only";

  // City dragged onto Alps goes before it.
  EXPECT_FALSE(Drop("img_1_3", "img_1_3"));
  // The dragged icon goes before the target: City moves to cell 1 and Alps shifts to cell 2.
  EXPECT_TRUE(Drop("img_1_3", "img_1_1"));
  EXPECT_EQ(LabelText("lbl_1_1"), "CITY");
  EXPECT_EQ(LabelText("lbl_1_2"), "ALPS");

  // "Properties": a new label.
  Press("img_1_2");
  // The properties dialog runs its own modal loop inside trigger(), so this zero-time timer fires
  // inside that loop. An ASSERT failure here leaves only the lambda.
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<TfrmFPAlbumProps*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Front Page Album Properties");
    EXPECT_EQ(dialog->LabelField()->text(), "ALPS");
    // The quotes check that the label survives being written and shown again.
    dialog->LabelField()->setText("The \"Alps\"");
    dialog->findChild<QPushButton*>("btnOK")->click();
  });
  // Update opens the properties for the icon last pressed, img_1_2.
  MenuItem("itmUpdate")->trigger();
  EXPECT_EQ(LabelText("lbl_1_2"), "The \"Alps\"");

  // "Delete Row", then "Undo".
  ui_.QueueAnswer(Answer::kYes);
  // The queued Yes answers the confirmation, whose text is checked next.
  MenuItem("itmDeleteRow")->trigger();
  EXPECT_EQ(ui_.Questions().back(), "Do you want to delete row 1?");
  // With its only row deleted, the grid holds no icons at all.
  EXPECT_TRUE(window_.FrontPageGrid()->findChildren<FrontPageIcon*>().isEmpty());
  testing::TriggerCommand(window_, "tbUndo");
  // Icon() flushes the deleted icons first, so these are the restored ones, with their pictures
  // and the edited label.
  EXPECT_FALSE(Icon("img_1_1")->pixmap().isNull()) << "the icons come back with their row";
  EXPECT_EQ(LabelText("lbl_1_1"), "CITY");
  EXPECT_EQ(LabelText("lbl_1_2"), "The \"Alps\"");

  testing::TriggerCommand(window_, "tbFPPreview");
  // The preview is opened through the scripted UI, and the empty message list shows that no error
  // was reported.
  EXPECT_EQ(ui_.Opened(), List{page});
  EXPECT_EQ(ui_.Messages().size(), 0u);
  const QString shot = QString(ZARVENNA_SCREENSHOT_DIR) + "/front_page_tab.png";
  EXPECT_TRUE(window_.grab().save(shot));
}

TEST_F(FrontPageWindowTest, TheIconMenuHidesDeleteForAnEmptyCell) {
  const std::string page = dir_.File("web/front.htm");
  // The page already exists, so choosing it asks no question, unlike the new file in the first
  // test.
  testing::WriteFile(page, testing::GridPageText({{"A1", "", "A3"}}));
  ui_.QueueOpenFiles({page});
  window_.btnFPLocationClick();
  EXPECT_TRUE(ui_.Questions().empty());

  // img_1_2 is the empty cell, so the menu hides Delete for it. A filled cell shows Delete again,
  // with its label in the text.
  Press("img_1_2");
  EXPECT_FALSE(MenuItem("itmDelete")->isVisible());
  Press("img_1_3", Qt::LeftButton);
  EXPECT_TRUE(MenuItem("itmDelete")->isVisible());
  EXPECT_EQ(MenuItem("itmDelete")->text(), "Delete \"A3\"");
  // Deleting clears the label and tooltip of the cell and rewrites the page file, as the next
  // three checks show.
  MenuItem("itmDelete")->trigger();
  EXPECT_EQ(LabelText("lbl_1_3"), "");
  EXPECT_EQ(Icon("img_1_3")->toolTip(), "");
  EXPECT_EQ(ReadLabels(testing::OpenPage(page)), (GridLabels{{"A1", "", ""}}));

  // The cell views lie where the grid puts them.
  auto* panel = Icon("img_1_3")->parentWidget();
  // The third panel starts at x = 119 * 2 + 8 = 246. Panels step 119 pixels from an 8-pixel margin
  // while each is 120 wide, and the icon sits at (24, 38) inside its panel.
  EXPECT_EQ(panel->geometry(), QRect(119 * 2 + 8, 8, 120, 102));
  EXPECT_EQ(Icon("img_1_3")->geometry(), QRect(24, 38, 74, 49));
}

TEST_F(FrontPageWindowTest, AStoredFrontPageIsLoadedAtStartButItsTabWaitsForAnAlbum) {
  const std::string page = dir_.File("web/front.htm");
  testing::WriteFile(page, testing::GridPageText({{"A1", "A2"}}));
  // The stored path is read by a newly built window. That second window shares main_thread_ with
  // the fixture's window.
  StoreFrontPage(page);
  TfrmMain started(main_thread_);
  started.show();
  QApplication::processEvents();
  EXPECT_EQ(started.FrontPageLocation()->text(), Q(page));
  // The page is loaded at construction, with its two icons, even though nothing shows it yet.
  EXPECT_EQ(started.FrontPageGrid()->findChildren<FrontPageIcon*>().size(), 2);
  EXPECT_FALSE(started.Tabs()->isVisible());
  EXPECT_FALSE(started.FrontPageGrid()->isVisible());

  // Opening an album shows the Album and Front Page tabs but not Group, since no group is open.
  started.OpenStartParameter(Album("Trip"));
  EXPECT_TRUE(started.Tabs()->isTabVisible(static_cast<int>(WorkspacePage::kAlbum)));
  EXPECT_TRUE(started.Tabs()->isTabVisible(static_cast<int>(WorkspacePage::kFrontPage)));
  EXPECT_FALSE(started.Tabs()->isTabVisible(static_cast<int>(WorkspacePage::kGroup)));
}

}  // namespace
}  // namespace zarvenna
