// The Front Page tab as the user works it: choosing or creating the page,
// adding the open album, the icon menu, dragging icons, undo and preview, and
// when the tab shows, all through the scripted user interface.
#include "frontpage/front_page_tab.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/main_window_state.h"
#include "frontpage/front_page_location.h"
#include "tests/frontpage/front_page_fixture.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::GridLabels;
using testing::GridPageText;
using testing::MakeFrontPageAlbum;
using testing::OpenPage;
using testing::ReadFile;
using testing::ReadLabels;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShippedTemplatesDir;
using testing::ShownMessage;
using testing::TempDir;
using testing::WriteFile;
using List = std::vector<std::string>;

// A page not yet inside a folder named after its base name goes into a new one; a page already
// inside it is kept. The comparison is case-sensitive, so Home/home.htm still gets home/, and the
// extension stays, as in index/index.html.
TEST(NewFrontPagePathTest, ANewPageGetsAFolderNamedAfterIt) {
  struct Case {
    const char* chosen;
    const char* path;
  };
  const Case cases[] = {
      {"/Web/home.htm", "/Web/home/home.htm"},
      {"/Web/home/home.htm", "/Web/home/home.htm"},
      {"/Web/Home/home.htm", "/Web/Home/home/home.htm"},
      {"/Web/index.html", "/Web/index/index.html"},
  };
  for (const Case& c : cases) EXPECT_EQ(NewFrontPagePath(c.chosen), c.path) << c.chosen;
}

class FrontPageTabTest : public ::testing::Test {
 protected:
  // New pages are copied from the shipped TmpFrontPage.htm.
  FrontPageTabTest() { tab_.SetTemplatesDir(ShippedTemplatesDir()); }

  // A page of the given grid, stored as the front page, and the tab loaded.
  void StorePage(const GridLabels& rows) {
    WriteFile(page_, GridPageText(rows));
    // Records the page as the stored front page, which Load then reads.
    StoreFrontPage(page_);
    tab_.Load();
  }
  const CellView& View(int row, int column) const {
    // CellRef is {row, column}, both counted from 1.
    const CellView* view = tab_.Cell({row, column});
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // version counts how often a cell was redrawn; the list follows the order of Cells().
  std::vector<int> Versions() const {
    std::vector<int> versions;
    for (const CellView& view : tab_.Cells()) versions.push_back(view.version);
    return versions;
  }

  ScopedHome home_;
  ScriptedUi ui_;
  TempDir dir_;
  // dir_ is declared before this member and so is built first, which lets its File be used here.
  std::string page_ = dir_.File("web/front.htm");
  FrontPageTab tab_;
};

TEST_F(FrontPageTabTest, ChoosingANewFileCreatesAPageInAFolderNamedAfterIt) {
  ui_.QueueOpenFiles({dir_.File("Web/home.htm")});
  ui_.QueueAnswer(Answer::kYes);
  EXPECT_TRUE(tab_.ChooseLocation());
  const std::string created = dir_.File("Web/home/home.htm");
  // The question names the missing file and then, after CR LF, the page it would create.
  EXPECT_EQ(ui_.Questions(), List{"File home.htm doesn't exist\r\nDo you want to create a new Front Page in " + created});
  EXPECT_EQ(ReadFile(created), ReadFile(ShippedTemplatesDir() + "/TmpFrontPage.htm"));
  EXPECT_EQ(StoredFrontPage(), created);
  EXPECT_EQ(tab_.Location(), created);
  const FileDialogRequest dialog = ui_.FileDialogs().front();
  EXPECT_EQ(dialog.title, "Select Front Page file location");
  // The chooser accepts a file that doesn't exist yet.
  EXPECT_FALSE(dialog.must_exist);

  // Chosen again inside its own folder: the page is there, taken as it is.
  WriteFile(created, GridPageText({{"A1"}}));
  ui_.QueueOpenFiles({dir_.File("Web/home/home.htm")});
  EXPECT_TRUE(tab_.ChooseLocation());
  // No new question is asked: the existing page is used as it is.
  EXPECT_EQ(ui_.Questions().size(), 1u);
  EXPECT_EQ(View(1, 1).label, "A1");
  // Chosen as new beside it: the page in the folder is not overwritten.
  ui_.QueueOpenFiles({dir_.File("Web/home.htm")});
  EXPECT_TRUE(tab_.ChooseLocation());
  EXPECT_EQ(ReadFile(created), GridPageText({{"A1"}}));
}

TEST_F(FrontPageTabTest, DecliningTheNewPageChangesNothing) {
  StorePage({{"A1"}});
  ui_.QueueOpenFiles({dir_.File("Web/home.htm")});
  ui_.QueueAnswer(Answer::kNo);
  // Answering no makes ChooseLocation return false, creates no folder, and keeps both the stored
  // and the loaded page.
  EXPECT_FALSE(tab_.ChooseLocation());
  EXPECT_FALSE(fs::exists(dir_.File("Web")));
  EXPECT_EQ(StoredFrontPage(), page_);
  EXPECT_EQ(tab_.Location(), page_);
}

TEST_F(FrontPageTabTest, TheGridShowsEveryCellAtItsPlace) {
  WriteFile(dir_.File("web/images/A1.jpg"), testing::PhotoJpeg(74, 49));
  // A&amp;B is stored escaped and shown as A&B; cell (1,2) is empty.
  StorePage({{"A1", "", "A&amp;B"}, {"B1", "B2", "B3"}});
  EXPECT_EQ(tab_.Rows(), 2);
  EXPECT_EQ(tab_.Columns(), 3);
  ASSERT_EQ(tab_.Cells().size(), 6u);
  EXPECT_EQ(View(1, 1).image_file, dir_.File("web/images/A1.jpg"));
  EXPECT_EQ(View(1, 1).address, "http://example.org/A1/index.htm");
  EXPECT_EQ(View(1, 3).label, "A&B");
  EXPECT_EQ(View(2, 3).image_file, "");  // no such file: no picture
  // left is 119 per column before the cell plus 8 and top is 101 per row before it plus 8, so
  // (2,3) gives 246 and 109.
  const CellRect panel = CellPanelRect({2, 3});
  EXPECT_EQ(panel.left, 119 * 2 + 8);
  EXPECT_EQ(panel.top, 101 + 8);
  EXPECT_EQ(IconViewName({2, 3}), "img_2_3");
  EXPECT_EQ(LabelViewName({12, 7}), "lbl_12_7");
  EXPECT_EQ(CellFromViewName("img_12_7"), (CellRef{12, 7}));
  // Only img_ROW_COLUMN with exactly two numbers, none of them zero, names a cell.
  for (const char* name : {"img_1", "img_x_1", "pnl_1_1", "img_1_0", "img_1_2_3"}) {
    EXPECT_FALSE(CellFromViewName(name)) << name;
  }
}

TEST_F(FrontPageTabTest, DeleteShowsOnlyForACellWithALabelOrAPicture) {
  WriteFile(dir_.File("web/images/A3.jpg"), testing::PhotoJpeg(74, 49));
  std::string text = GridPageText({{"A1", "", "A3"}});
  // Blanks A3's label so that cell holds a picture but no label.
  text.replace(text.find(">A3<"), 4, "><");  // a picture without a label
  WriteFile(page_, text);
  StoreFrontPage(page_);
  tab_.Load();
  struct Case {
    CellRef cell;
    bool visible;
    const char* caption;
  };
  // The caption is built even when the item is hidden; an empty cell hides Delete, while a picture
  // alone is enough to show it.
  const Case cases[] = {{{1, 1}, true, "Delete \"A1\""}, {{1, 2}, false, "Delete \"\""}, {{1, 3}, true, "Delete \"\""}};
  for (const Case& c : cases) {
    tab_.PressIcon(c.cell);
    EXPECT_EQ(tab_.DeleteItemVisible(), c.visible) << c.cell.column;
    EXPECT_EQ(tab_.DeleteItemCaption(), c.caption);
  }
}

TEST_F(FrontPageTabTest, ADropRedrawsOnlyTheCellsWhoseAddressChanged) {
  StorePage({{"A1", "A2", "A3", "A4"}, {"B1", "B2", "B3", "B4"}});
  const int revision = tab_.GridRevision();
  EXPECT_FALSE(FrontPageTab::AcceptsDrop({1, 2}, {1, 2}));
  EXPECT_FALSE(tab_.DropIcon({1, 2}, {1, 2}));
  // A drop onto its own cell is refused and saves nothing, seen from the absent front.bak.
  EXPECT_FALSE(fs::exists(dir_.File("web/front.bak")));  // nothing saved

  ASSERT_TRUE(FrontPageTab::AcceptsDrop({1, 2}, {1, 4}));
  // Moving (1,2) to (1,4) shifts A3 and A4 left and puts A2 last. Exactly those three cells get
  // version 1, and GridRevision stays the same.
  ASSERT_TRUE(tab_.DropIcon({1, 2}, {1, 4}));
  EXPECT_EQ(ReadLabels(OpenPage(page_)), (GridLabels{{"A1", "A3", "A4", "A2"}, {"B1", "B2", "B3", "B4"}}));
  EXPECT_EQ(Versions(), (std::vector<int>{0, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(View(1, 4).label, "A2");
  EXPECT_EQ(View(1, 4).address, "http://example.org/A2/index.htm");
  EXPECT_EQ(tab_.GridRevision(), revision);
  EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(FrontPageTabTest, TheIconMenuDeletesRenamesAndUndoRestores) {
  WriteFile(dir_.File("web/images/B2.jpg"), "icon");
  StorePage({{"A1", "A2"}, {"B1", "B2"}});
  tab_.PressIcon({2, 2});
  // Deleting a cell asks no question and bumps only that cell's version.
  tab_.DeleteCell();
  EXPECT_TRUE(ui_.Questions().empty());
  EXPECT_EQ(View(2, 2).label, "");
  EXPECT_EQ(View(2, 2).address, "");
  EXPECT_EQ(View(2, 2).version, 1);

  tab_.PressIcon({1, 1});
  ASSERT_TRUE(tab_.PressedCellTexts());
  EXPECT_EQ(tab_.PressedCellTexts()->label, "A1");
  EXPECT_EQ(tab_.PressedCellTexts()->address, "http://example.org/A1/index.htm");
  // The texts are given as {address, label}.
  tab_.UpdatePressedCell({"http://example.org/new/", "Rock \"n\" roll"});
  EXPECT_EQ(View(1, 1).label, "Rock \"n\" roll");
  EXPECT_EQ(View(1, 1).address, "http://example.org/new/");
  // The page stores the label HTML-escaped, while the view shows it plain.
  EXPECT_EQ(OpenPage(page_).LabelText(1, 1), "Rock &quot;n&quot; roll");
  // The change after the deletion: no undo can bring B2 back now.
  EXPECT_FALSE(fs::exists(dir_.File("web/images/B2.jpg")));

  tab_.PressIcon({2, 1});
  ui_.QueueAnswer(Answer::kNo);
  // Declined, so both rows stay; the same question is asked again for the second try.
  tab_.DeleteRow();
  EXPECT_EQ(tab_.Rows(), 2);
  ui_.QueueAnswer(Answer::kYes);
  tab_.DeleteRow();
  EXPECT_EQ(ui_.Questions(), (List{"Do you want to delete row 2?", "Do you want to delete row 2?"}));
  EXPECT_EQ(tab_.Rows(), 1);

  // One Undo brings back the deleted row and keeps the earlier rename.
  tab_.Undo();
  EXPECT_EQ(tab_.Rows(), 2);
  EXPECT_EQ(View(2, 1).label, "B1");
  EXPECT_EQ(View(1, 1).label, "Rock \"n\" roll");
  EXPECT_TRUE(ui_.Messages().empty());

  tab_.ShowFrontPage();
  // ShowFrontPage opens the page file itself.
  EXPECT_EQ(ui_.Opened(), List{page_});
}

TEST_F(FrontPageTabTest, APageRemovedWhileTheProgramRunsIsToldAndNotMadeAgain) {
  // With the page folder removed, the delete and the undo each give the same warning, the grid
  // empties, and neither call recreates the folder.
  StorePage({{"A1", "A2"}});
  fs::remove_all(dir_.File("web"));
  tab_.PressIcon({1, 1});
  tab_.DeleteCell();
  EXPECT_TRUE(tab_.Cells().empty());  // the grid goes with its page
  tab_.Undo();
  const ShownMessage gone{MessageKind::kWarning, "Can not find front page file " + page_};
  EXPECT_EQ(ui_.Messages(), (std::vector<ShownMessage>{gone, gone}));
  EXPECT_TRUE(tab_.Cells().empty());
  EXPECT_FALSE(fs::exists(dir_.File("web")));
}

class FrontPageWindowTest : public ::testing::Test {
 protected:
  std::string Album(const std::string& name) {
    return MakeFrontPageAlbum(dir_.path().string(), name, name);
  }
  // Built on first use, so a test can store a front page before the window state reads it at
  // start-up.
  MainWindowState& State() {
    if (!state_) {
      state_ = std::make_unique<MainWindowState>(loop_, [] { return nullptr; }, [] { return nullptr; });
      state_->front_page().SetTemplatesDir(ShippedTemplatesDir());
    }
    return *state_;
  }
  bool Tab(WorkspacePage page) { return State().TabVisible(page); }

  ScopedHome home_;
  ScriptedUi ui_;
  TempDir dir_;
  EventLoop loop_;
  std::unique_ptr<MainWindowState> state_;
};

// The tab shows only with both a stored page and an open album. AddToFrontPage switches to it and
// puts the album's label, upper-cased to TRIP, in the first cell.
TEST_F(FrontPageWindowTest, TheTabShowsWithAnAlbumWhenThePageIsDefined) {
  const std::string page = testing::MakeTemplatePage(dir_.File("web/front.htm"));
  StoreFrontPage(page);
  // Start-up: the page is loaded, the tab hidden.
  EXPECT_EQ(State().front_page().Location(), page);
  EXPECT_FALSE(State().PagesVisible());
  EXPECT_FALSE(Tab(WorkspacePage::kFrontPage));

  State().OpenAlbum(Album("Trip"));
  EXPECT_TRUE(Tab(WorkspacePage::kAlbum));
  EXPECT_TRUE(Tab(WorkspacePage::kFrontPage));
  EXPECT_EQ(State().ActivePage(), WorkspacePage::kAlbum);

  State().AddToFrontPage();
  EXPECT_EQ(State().ActivePage(), WorkspacePage::kFrontPage);
  EXPECT_EQ(State().front_page().Rows(), 1);
  EXPECT_EQ(State().front_page().Cell({1, 1})->label, "TRIP");
  EXPECT_NE(State().front_page().Cell({1, 1})->image_file, "");
  EXPECT_TRUE(ui_.Messages().empty());
}

// Without a stored page, and then with no picture row selected, AddToFrontPage only warns and
// stays on the album page.
TEST_F(FrontPageWindowTest, AddingNeedsAPageAndAPicture) {
  State().OpenAlbum(Album("Trip"));
  EXPECT_FALSE(Tab(WorkspacePage::kFrontPage));
  State().AddToFrontPage();
  StoreFrontPage(testing::MakeTemplatePage(dir_.File("web/front.htm")));
  // -1 leaves no picture row selected.
  State().album_page().SelectRow(-1);
  State().AddToFrontPage();
  EXPECT_EQ(ui_.Messages(), (std::vector<ShownMessage>{{MessageKind::kWarning, "Front Page is not defined."},
                                                       {MessageKind::kWarning, "Select picture for album icon"}}));
  EXPECT_EQ(State().ActivePage(), WorkspacePage::kAlbum);

  // "Open Front Page..." with an album open shows both tabs.
  State().FrontPageOpened();
  EXPECT_TRUE(Tab(WorkspacePage::kFrontPage));
  EXPECT_EQ(State().ActivePage(), WorkspacePage::kFrontPage);
}

}  // namespace
}  // namespace zarvenna
