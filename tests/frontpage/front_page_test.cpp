// The front page document: finding rows and cells by their lines, adding
// albums, clearing, deleting, moving and renaming cells, saving with one level
// of undo, and the refusals that keep a stranger's page from reaching outside
// its folder.
#include "frontpage/front_page.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "frontpage/front_page_grid.h"
#include "tests/frontpage/front_page_fixture.h"
#include "tests/site/site_fixture.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::CellAddressFor;
using testing::GridLabels;
using testing::GridPageText;
using testing::MakeFrontPageAlbum;
using testing::MakeTemplatePage;
using testing::OpenPage;
using testing::ReadFile;
using testing::ReadLabels;
using testing::ScopedHome;
using testing::ShippedTemplatesDir;
using testing::TempDir;
using testing::WriteFile;

// Full seven-column rows. GridPageText derives each cell's address (CellAddressFor) and its icon
// images/<label>.jpg from the label.
const std::vector<std::string> kRow1 = {"A1", "A2", "A3", "A4", "A5", "A6", "A7"};
const std::vector<std::string> kRow2 = {"B1", "B2", "B3", "B4", "B5", "B6", "B7"};

// The grid depends on these lines of the shipped templates; the rest of them
// is the site's design.
TEST(FrontPageTemplatesTest, KeepTheMarkersAndSingleLineCells) {
  // Reads a shipped template as a list of lines.
  const auto lines = [](const char* name) { return testing::ReadLines(ShippedTemplatesDir() + "/" + name); };
  // Returns the first line that equals the text (whole) or contains it, or -1. A missing later
  // marker therefore fails an EXPECT_GT against a marker that was found.
  const auto index_of = [](const std::vector<std::string>& in, const std::string& text, bool whole) {
    for (std::size_t i = 0; i < in.size(); ++i) {
      if (whole ? in[i] == text : in[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
  };
  const std::vector<std::string> page = lines("TmpFrontPage.htm");
  EXPECT_GE(index_of(page, "<!--BOF-->", false), 0);
  EXPECT_GT(index_of(page, "<!--EOF-->", false), index_of(page, "<!--BOF-->", false));
  const std::vector<std::string> row = lines("TmpAlbumsRow.htm");
  // The row template must hold its label placeholder as a whole line inside the first <tr, and its
  // image placeholder after the first </tr>: a label row followed by an image row.
  EXPECT_GT(index_of(row, "~~ALBUM_LABEL~~", true), index_of(row, "<tr", false));
  EXPECT_GT(index_of(row, "~~ALBUM_IMAGE~~", true), index_of(row, "</tr>", false));
  const std::vector<std::string> label = lines("TmpAlbumLabel.htm");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_NE(label[0].find("<td"), std::string::npos);
  // The label cell opens empty: its opening tag is followed at once by the next tag.
  EXPECT_NE(label[0].find("class=\"size7w\"><"), std::string::npos);
  const std::vector<std::string> image = lines("TmpAlbumImage.htm");
  ASSERT_EQ(image.size(), 1u);
  EXPECT_NE(image[0].find("<td"), std::string::npos);
  EXPECT_NE(image[0].find("><"), std::string::npos);
}

class FrontPageTest : public ::testing::Test {
 protected:
  std::string WritePage(const std::string& text) {
    WriteFile(page_path_, text);
    return page_path_;
  }
  // Writes a grid page built from the given labels and opens it.
  TZAFrontPage Page(const GridLabels& rows, testing::PageShape shape = {}) {
    return OpenPage(WritePage(GridPageText(rows, shape)));
  }
  std::string Album(const std::string& name, const std::string& title = "") {
    // An empty title falls back to the album's name.
    return MakeFrontPageAlbum(albums_.path().string(), name, title.empty() ? name : title);
  }
  // The album `name` added with its picture p1.jpg; no question expected.
  Result<AddedAlbum> Add(TZAFrontPage& page, const std::string& name) {
    return page.AddAlbum(TAlbum(Album(name)), "p1.jpg", nullptr);
  }

  ScopedHome home_;
  TempDir dir_;
  TempDir albums_;
  // This works only because dir_ is declared above page_path_, and members are initialized in
  // declaration order.
  std::string page_path_ = dir_.File("web/front.htm");
};

TEST_F(FrontPageTest, FindsRowsCellsAndTheirTexts) {
  const TZAFrontPage page = Page({{"A1", "", "A3"}, {"B1", "B2", "B3"}});
  // Lines: 0 <html>, 1 <body>, 2 BOF, 3 <table, 4 <tr, 5-7 labels, 8 </tr>, 9 <tr,
  // 10-12 icons, 13 </tr>, 14 </table>, 15 <table, ... 25 </tr>, 26 </table>, 27 EOF.
  EXPECT_EQ(page.BodyStart(), 2);
  // BodyEnd is the EOF marker's line, 27.
  EXPECT_EQ(page.BodyEnd(), 27);
  EXPECT_EQ(page.RowCount(), 2);
  EXPECT_EQ(page.ColumnCount(), 3);
  EXPECT_EQ(page.FindLine("<tr"), 4);
  EXPECT_EQ(page.FindLine("nowhere"), -1);
  EXPECT_EQ(page.FindLineFrom("<table", 10, -1), 3);
  EXPECT_EQ(page.FindLineFrom("<table", 10, 1), 15);
  EXPECT_EQ(page.FindLineFrom("<table", 30, -1), -1);

  struct Case {
    int row, column;
    CellPart part;
    int line;
  };
  const Case cases[] = {
      {1, 1, CellPart::kLabel, 5},  {1, 3, CellPart::kLabel, 7},  {1, 4, CellPart::kLabel, 8},
      {1, 1, CellPart::kImage, 10}, {2, 2, CellPart::kImage, 23}, {2, 4, CellPart::kImage, 25},
      {3, 1, CellPart::kLabel, -1}, {0, 1, CellPart::kLabel, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(page.CellLine(c.row, c.column, c.part), c.line) << c.row << "," << c.column;
  }
  EXPECT_EQ(page.LabelText(1, 1), "A1");
  EXPECT_EQ(page.LabelText(1, 2), "");
  // Both an empty cell and a column beyond the row read as an empty label.
  EXPECT_EQ(page.LabelText(1, 9), "");
  EXPECT_EQ(page.CellAddress(2, 3), CellAddressFor("B3"));
  EXPECT_EQ(page.CellAddress(1, 2), "");
  // Icon paths are resolved against the page's own folder.
  EXPECT_EQ(page.CellImagePath(2, 3), dir_.File("web") + "/images/B3.jpg");
  // Only filled cells contribute names, row by row, so the empty A2 is skipped.
  EXPECT_EQ(page.ImageFileNames(), (std::vector<std::string>{"A1.jpg", "A3.jpg", "B1.jpg", "B2.jpg", "B3.jpg"}));
  EXPECT_EQ(page.FindFreeCell().label_line, 6);
  EXPECT_EQ(page.FindFreeCell().image_line, 11);
}

TEST_F(FrontPageTest, AddsAnAlbumToTheFirstFreeCellWithItsIcon) {
  TZAFrontPage page = OpenPage(MakeTemplatePage(page_path_));
  const std::string album_file = Album("Trip", "Summer & \"sea\"");
  ASSERT_TRUE(page.AddAlbum(TAlbum(album_file), "p1.jpg", nullptr).ok());

  const TZAFrontPage saved = OpenPage(page_path_);
  EXPECT_EQ(saved.RowCount(), 1);
  EXPECT_EQ(saved.ColumnCount(), 7);
  // The label is stored upper-cased and HTML-escaped, and ReadCellView returns it unescaped.
  EXPECT_EQ(saved.LabelText(1, 1), "SUMMER &amp; &quot;SEA&quot;");
  EXPECT_EQ(ReadCellView(saved, {1, 1}).label, "SUMMER & \"SEA\"");
  EXPECT_EQ(saved.CellAddress(1, 1), "http://example.org/albums/Trip/index.htm");
  // The icon is a copy of the album's p1.jpg thumbnail.
  EXPECT_EQ(ReadFile(saved.CellImagePath(1, 1)), ReadFile(TAlbum(album_file).ThumbnailsDir() + "/p1.jpg"));
  EXPECT_EQ(saved.LabelText(1, 2), "");
}

TEST_F(FrontPageTest, TheEighthAlbumAddsARowFromTheTemplates) {
  TZAFrontPage page = OpenPage(MakeTemplatePage(page_path_));
  // The template page starts with no rows: the first add makes a seven-column row, and the eighth
  // opens a second row.
  for (int i = 1; i <= 8; ++i) ASSERT_TRUE(Add(page, "Album" + std::to_string(i)).ok()) << i;
  const TZAFrontPage saved = OpenPage(page_path_);
  EXPECT_EQ(ReadLabels(saved), (GridLabels{{"ALBUM1", "ALBUM2", "ALBUM3", "ALBUM4", "ALBUM5", "ALBUM6", "ALBUM7"},
                                           {"ALBUM8", "", "", "", "", "", ""}}));
}

TEST_F(FrontPageTest, APageThatCannotTakeTheAlbumIsCorruptedAndStaysAsItWas) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Each case is refused with the same message and leaves the file byte for byte as written: a
  // full row with no EOF marker for a new row, a stray free cell above the body, and a body with
  // neither a grid nor an EOF marker.
  const Case cases[] = {
      {"full, without <!--EOF-->", GridPageText({kRow1}, {.bof = true, .eof = false})},
      {"free cell on line 0", "<td class=\"size7w\"></td>\n" + GridPageText({kRow1})},
      {"no grid and no <!--EOF-->", "<html>\n<!--BOF-->\n</html>\n"},
  };
  for (const Case& c : cases) {
    TZAFrontPage page = OpenPage(WritePage(c.text));
    const Result<AddedAlbum> added = Add(page, "Trip");
    EXPECT_FALSE(added.ok()) << c.what;
    EXPECT_EQ(added.status().message(), "Can add album. Corrupted Front Page.") << c.what;
    EXPECT_EQ(ReadFile(page_path_), c.text) << c.what;
  }
}

TEST_F(FrontPageTest, AnAlbumOnThePageTwiceIsOfferedForUpdateInItsLaterCell) {
  // The same address in row 1 column 2 and row 2 column 1.
  const std::string address = "http://example.org/albums/Trip/index.htm";
  std::string text = GridPageText({{"A1", "A2"}, {"B1", "B2"}});
  // Gives cells A2 and B1 the same album address.
  for (const char* cell : {"A2", "B1"}) {
    const std::string from = CellAddressFor(cell);
    text.replace(text.find(from), from.size(), address);
  }
  TZAFrontPage page = OpenPage(WritePage(text));
  std::vector<std::string> asked;
  // The question callback declines, so the add ends as cancelled and writes nothing.
  const Result<AddedAlbum> added = page.AddAlbum(TAlbum(Album("Trip")), "p1.jpg", [&](const std::string& q) {
    asked.push_back(q);
    return false;
  });
  EXPECT_EQ(added.status().kind(), Status::Kind::kCancelled);
  // The question names the later of the two cells, row 2 column 1, and its two parts are joined by
  // \r\n.
  EXPECT_EQ(asked, (std::vector<std::string>{"Album with address " + address +
                                             " already exists on Front Page in row 2 and column 1"
                                             "\r\nDo you want to update album image?"}));
  EXPECT_EQ(ReadFile(page_path_), text);
}

TEST_F(FrontPageTest, UpdatingAnAlbumKeepsItsNewIconOfTheSameName) {
  TZAFrontPage page = OpenPage(MakeTemplatePage(page_path_));
  const std::string album_file = Album("Trip");
  ASSERT_TRUE(page.AddAlbum(TAlbum(album_file), "p1.jpg", nullptr).ok());
  // The album's thumbnail changes; the icon keeps its name.
  const std::string thumbnail = TAlbum(album_file).ThumbnailsDir() + "/p1.jpg";
  WriteFile(thumbnail, testing::PhotoJpeg(50, 30));
  // The callback agrees, so the existing cell is updated in place instead of a new one being
  // filled.
  const Result<AddedAlbum> updated = page.AddAlbum(TAlbum(album_file), "p1.jpg", [](const std::string&) { return true; });
  ASSERT_TRUE(updated.ok()) << updated.status().message();
  EXPECT_TRUE(updated.value().updated);
  EXPECT_EQ(updated.value().cell, (CellRef{1, 1}));
  const TZAFrontPage saved = OpenPage(page_path_);
  // The icon now holds the new thumbnail's bytes under the same name, and the label is left
  // unchanged.
  EXPECT_EQ(ReadFile(saved.CellImagePath(1, 1)), ReadFile(thumbnail));
  EXPECT_EQ(saved.LabelText(1, 1), "TRIP");
}

TEST_F(FrontPageTest, AMissingThumbnailIsNamedAndNothingChanges) {
  TZAFrontPage page = OpenPage(MakeTemplatePage(page_path_));
  const std::string before = ReadFile(page_path_);
  const std::string album_file = Album("Trip");
  const Result<AddedAlbum> added = page.AddAlbum(TAlbum(album_file), "gone.jpg", nullptr);
  EXPECT_EQ(added.status().message(), "File " + TAlbum(album_file).ThumbnailsDir() + "/gone.jpg is not found");
  // A thumbnail name that climbs out of the thumbnails folder is refused as invalid, not reported
  // as missing.
  const Result<AddedAlbum> outside = page.AddAlbum(TAlbum(album_file), "../p1.jpg", nullptr);
  EXPECT_EQ(outside.status().kind(), Status::Kind::kInvalid);
  EXPECT_EQ(ReadFile(page_path_), before);
}

// Both drags of a full two-row page: a cell moved down, a cell moved up.
TEST_F(FrontPageTest, MovingACellLetsTheCellsBetweenFlowAlong) {
  // The cells are taken in row order. Moving (1,1) to (2,3) takes A1 out of flat position 0 and
  // puts it at position 9, so A2..B3 shift back one place and A7 ends at (1,6). Moving (2,3) to
  // (1,2) puts B3 at position 1 and pushes A2..B2 forward, so A7 wraps to (2,1).
  struct Case {
    CellRef from, to;
    GridLabels expected;
  };
  const Case cases[] = {
      {{1, 1}, {2, 3},
       {{"A2", "A3", "A4", "A5", "A6", "A7", "B1"}, {"B2", "B3", "A1", "B4", "B5", "B6", "B7"}}},
      {{2, 3}, {1, 2},
       {{"A1", "B3", "A2", "A3", "A4", "A5", "A6"}, {"A7", "B1", "B2", "B4", "B5", "B6", "B7"}}},
      {{1, 2}, {1, 5}, {{"A1", "A3", "A4", "A5", "A2", "A6", "A7"}, kRow2}},
  };
  for (const Case& c : cases) {
    TZAFrontPage page = Page({kRow1, kRow2});
    ASSERT_TRUE(page.MoveCell(c.from.row, c.from.column, c.to.row, c.to.column).ok());
    const TZAFrontPage saved = OpenPage(page_path_);
    EXPECT_EQ(ReadLabels(saved), c.expected) << c.from.row << "," << c.from.column;
    // Each icon travels with its label.
    for (int row = 1; row <= 2; ++row) {
      for (int column = 1; column <= 7; ++column) {
        EXPECT_EQ(saved.CellAddress(row, column), CellAddressFor(saved.LabelText(row, column)));
      }
    }
  }
}

TEST_F(FrontPageTest, AMoveToACellThatIsNotThereIsRefused) {
  TZAFrontPage page = Page({kRow1, kRow2});
  const std::string before = ReadFile(page_path_);
  // A target row past the last row is refused with this message, and so is a source column past
  // the seventh.
  EXPECT_EQ(page.MoveCell(1, 1, 3, 1).message(), "There is no cell in row 3 and column 1");
  EXPECT_FALSE(page.MoveCell(1, 8, 1, 1).ok());
  EXPECT_EQ(ReadFile(page_path_), before);
}

TEST_F(FrontPageTest, UndoRestoresThePageBeforeTheLastChangeAndUndoAgainChangesNothing) {
  TZAFrontPage page = Page({kRow1});
  const std::string original = ReadFile(page_path_);
  ASSERT_TRUE(page.ClearCell(1, 1).ok());
  ASSERT_TRUE(page.ClearCell(1, 2).ok());
  const std::string after_first = GridPageText({{"", "A2", "A3", "A4", "A5", "A6", "A7"}});
  // After two changes, the backup holds the page as it was before the second change only: one
  // level of undo.
  EXPECT_EQ(ReadFile(page.BackupPath()), after_first);
  // The backup sits beside the page, named after it with a .bak extension.
  EXPECT_EQ(page.BackupPath(), dir_.File("web/front.bak"));

  ASSERT_TRUE(page.Undo().ok());
  EXPECT_EQ(ReadFile(page_path_), after_first);
  EXPECT_EQ(ReadLabels(page)[0][0], "");  // the object reads the page again
  EXPECT_EQ(ReadLabels(page)[0][1], "A2");
  // A second undo leaves the once-undone page, so the original before the first clear cannot be
  // reached.
  ASSERT_TRUE(page.Undo().ok());
  EXPECT_EQ(ReadFile(page_path_), after_first);
  EXPECT_NE(ReadFile(page_path_), original);
}

TEST_F(FrontPageTest, SavingKeepsTheLineEndsAndLeavesNoTemporaryFile) {
  std::string text = GridPageText({{"A1", "A2"}});
  // Puts a \r before every \n. The search resumes at at + 2 to step over the inserted \r and its
  // \n: in "ab\ncd" the \n at 2 becomes \r\n at 2-3, and the next search starts at 4.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
    text.insert(at, "\r");
  }
  TZAFrontPage page = OpenPage(WritePage(text));
  ASSERT_TRUE(page.ClearCell(1, 2).ok());
  const std::string saved = ReadFile(page_path_);
  // The rewritten line of the cleared cell keeps the page's \r\n ending.
  EXPECT_NE(saved.find("<td class=\"size7w\"></td>\r\n"), std::string::npos);
  // The first "\n<" must belong to the first "\r\n<", so no bare \n was written before it.
  EXPECT_EQ(saved.find("\n<"), saved.find("\r\n<") + 1);
  int files = 0;
  // Any temporary file left by saving would add to this count.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_.File("web"))) ++files;
  EXPECT_EQ(files, 2);  // the page and its .bak
}

TEST_F(FrontPageTest, FillLabelLeavesALabelThatHoldsTextAlone) {
  TZAFrontPage page = Page({{"A1", ""}});
  const int filled = page.CellLine(1, 1, CellPart::kLabel);
  const int empty = page.CellLine(1, 2, CellPart::kLabel);
  page.FillLabel(filled, "NEW");
  // A label that holds text is left alone, while an empty one filled with "" becomes a single
  // blank.
  page.FillLabel(empty, "");
  EXPECT_EQ(page.LabelText(1, 1), "A1");
  EXPECT_EQ(page.Lines()[empty], "<td class=\"size7w\"> </td>");
}

TEST_F(FrontPageTest, TypedLabelsAndAddressesAreEscapedForThePage) {
  TZAFrontPage page = Page({{"TD", "A2"}});
  // The typed label and address contain quotes, < and &, which must be stored escaped.
  ASSERT_TRUE(page.SetCellTexts(1, 1, "Say \"hi\" <b>", "http://example.org/?a=\"1\"&b=2").ok());
  const TZAFrontPage saved = OpenPage(page_path_);
  EXPECT_EQ(saved.Lines()[saved.CellLine(1, 1, CellPart::kLabel)],
            "<td class=\"size7w\">Say &quot;hi&quot; &lt;b&gt;</td>");
  const CellView view = ReadCellView(saved, {1, 1});
  EXPECT_EQ(view.label, "Say \"hi\" <b>");
  EXPECT_EQ(view.address, "http://example.org/?a=\"1\"&b=2");
  // Changing the texts leaves the icon in place, and the typed markup adds no column to the grid.
  EXPECT_EQ(saved.CellImagePath(1, 1), dir_.File("web") + "/images/TD.jpg");
  EXPECT_EQ(saved.ColumnCount(), 2);

  // A script address links nowhere; an empty label is one blank.
  TZAFrontPage again = OpenPage(page_path_);
  ASSERT_TRUE(again.SetCellTexts(1, 2, "", "javascript:alert(1)").ok());
  // An address with a script scheme is stored as "#".
  EXPECT_EQ(again.CellAddress(1, 2), "#");
  EXPECT_EQ(again.LabelText(1, 2), "");
  EXPECT_NE(again.Lines()[again.CellLine(1, 2, CellPart::kLabel)].find("> </td>"), std::string::npos);
}

TEST_F(FrontPageTest, TextsThatDoNotChangeAreNotSavedAndKeepTheUndo) {
  TZAFrontPage page = Page({{"A1", "A2"}});
  ASSERT_TRUE(page.ClearCell(1, 2).ok());
  const std::string backup = ReadFile(page.BackupPath());
  // These are the cell's current texts, so nothing is saved and the backup still holds the page
  // from before ClearCell.
  ASSERT_TRUE(page.SetCellTexts(1, 1, "A1", CellAddressFor("A1")).ok());
  EXPECT_EQ(ReadFile(page.BackupPath()), backup);
}

// A page edited by hand, or received from someone else, can name any path as
// an icon. Only plain names inside the page's own "images" folder are deleted.
TEST_F(FrontPageTest, ClearingAndDeletingDeleteOnlyIconsInsideTheImagesFolder) {
  TempDir outside;
  const std::string secret = outside.File("secret.jpg");
  WriteFile(secret, "keep");
  const std::string web = dir_.File("web");
  WriteFile(web + "/keep.jpg", "keep");
  WriteFile(web + "/images/ok.jpg", "ours");
  WriteFile(web + "/images/shared.jpg", "shared");
  fs::create_symlink(secret, web + "/images/link.jpg");
  // Icon sources that point out of the images folder: a relative path and an absolute path to the
  // outside file, a ".." climb, a link, an escaped climb, a plain local name, and a name with an
  // escaped zero byte.
  const std::vector<std::string> sources = {
      fs::relative(secret, web).string(), secret, "images/../keep.jpg", "images/link.jpg",
      "images%2F..%2Fkeep.jpg", "images/ok.jpg", "images/shared.jpg%00z"};
  std::string text = GridPageText({{"C1", "C2", "C3", "C4", "C5", "C6", "C7"}, {"S1", "S2", "", "", "", "", ""}});
  // Cell C(i+1) gets source i.
  for (int i = 0; i < 7; ++i) {
    const std::string from = "images/C" + std::to_string(i + 1) + ".jpg";
    text.replace(text.find(from), from.size(), sources[i]);
  }
  // Row 2's S1 also uses shared.jpg, so the icon stays in use after row 1 is gone.
  text.replace(text.find("images/S1.jpg"), 13, "images/shared.jpg");
  WritePage(text);

  TZAFrontPage page = OpenPage(page_path_);
  // Clears C1-C4, and the row delete takes C5-C7; ok.jpg belongs to C6.
  for (int column = 1; column <= 4; ++column) ASSERT_TRUE(page.ClearCell(1, column).ok());
  ASSERT_TRUE(page.DeleteRow(1).ok());
  EXPECT_TRUE(fs::exists(web + "/images/ok.jpg"));  // undo can still bring it back
  // The old row 2 is now row 1. This next change pushes the delete past undo, and only then is
  // ok.jpg deleted.
  ASSERT_TRUE(page.ClearCell(1, 2).ok());
  EXPECT_FALSE(fs::exists(web + "/images/ok.jpg"));
  // None of the other sources' targets were touched, whether outside the folder, a link, or
  // reached by a climb or an escape.
  EXPECT_EQ(ReadFile(secret), "keep");
  EXPECT_TRUE(fs::is_symlink(web + "/images/link.jpg"));
  EXPECT_EQ(ReadFile(web + "/keep.jpg"), "keep");
  // Row 2 still shows it.
  EXPECT_EQ(ReadFile(web + "/images/shared.jpg"), "shared");
  // Only S1 is left after clearing S2.
  EXPECT_EQ(ReadLabels(OpenPage(page_path_)), (GridLabels{{"S1", "", "", "", "", "", ""}}));

  // Nor is an icon deleted through an "images" folder that is a link.
  fs::remove_all(web + "/images");
  // The images folder is now a link to the outside folder, and the label "secret" makes the icon
  // images/secret.jpg.
  fs::create_directory_symlink(outside.path(), web + "/images");
  WritePage(GridPageText({{"secret"}}));
  TZAFrontPage linked = OpenPage(page_path_);
  ASSERT_TRUE(linked.ClearCell(1, 1).ok());
  // A second change pushes the first clear past undo, the point at which an icon inside a real
  // images folder would be deleted.
  ASSERT_TRUE(linked.ClearCell(1, 1).ok());
  ASSERT_TRUE(linked.Undo().ok());
  EXPECT_EQ(ReadFile(secret), "keep");
}

// The icons of a deleted row stay as long as undo can bring the row back.
TEST_F(FrontPageTest, DeletingARowTakesItsTableAndLaterItsIcons) {
  // Icons are created only for A1 and B1, so the test can see which ones disappear.
  WriteFile(dir_.File("web/images/A1.jpg"), "icon");
  WriteFile(dir_.File("web/images/B1.jpg"), "icon");
  TZAFrontPage page = Page({kRow1, kRow2});
  ASSERT_TRUE(page.DeleteRow(1).ok());
  // Deleting row 1 leaves exactly the page of row 2 alone.
  EXPECT_EQ(ReadFile(page_path_), GridPageText({kRow2}));
  ASSERT_TRUE(page.Undo().ok());
  EXPECT_EQ(ReadFile(page_path_), GridPageText({kRow1, kRow2}));
  // The icon survives while undo can still bring its row back.
  EXPECT_TRUE(fs::exists(dir_.File("web/images/A1.jpg")));

  ASSERT_TRUE(page.DeleteRow(1).ok());
  // This change moves the second delete past undo, which removes row 1's icon A1 but not row 2's
  // B1.
  ASSERT_TRUE(page.ClearCell(1, 7).ok());
  EXPECT_FALSE(fs::exists(dir_.File("web/images/A1.jpg")));
  EXPECT_TRUE(fs::exists(dir_.File("web/images/B1.jpg")));
  const std::string before = ReadFile(page_path_);
  ASSERT_TRUE(page.DeleteRow(5).ok());  // no such row: nothing
  EXPECT_EQ(ReadFile(page_path_), before);
}

// Undoing the add removes the icon it copied, along with the row it made.
TEST_F(FrontPageTest, UndoingAnAddedAlbumTakesItsIcon) {
  TZAFrontPage page = OpenPage(MakeTemplatePage(page_path_));
  ASSERT_TRUE(Add(page, "Trip").ok());
  const std::string icon = page.CellImagePath(1, 1);
  ASSERT_TRUE(fs::exists(icon));
  ASSERT_TRUE(page.Undo().ok());
  EXPECT_FALSE(fs::exists(icon));
  EXPECT_EQ(page.RowCount(), 0);
}

TEST_F(FrontPageTest, APageThatIsGoneIsToldAndNotMadeAgain) {
  const Result<TZAFrontPage> page = TZAFrontPage::Open(dir_.File("gone/front.htm"), ShippedTemplatesDir());
  // Opening a missing page fails with the path in the message and creates no folder.
  EXPECT_EQ(page.status().message(), "Can not find front page file " + dir_.File("gone/front.htm"));
  EXPECT_FALSE(fs::exists(dir_.File("gone")));
}

TEST_F(FrontPageTest, IconNamesComeBackFromTheirEscapedSource) {
  TZAFrontPage page = OpenPage(MakeTemplatePage(page_path_));
  const std::string album_file = Album("Trip");
  WriteFile(TAlbum(album_file).ThumbnailsDir() + "/my pic.jpg", testing::PhotoJpeg(30, 20));
  ASSERT_TRUE(page.AddAlbum(TAlbum(album_file), "my pic.jpg", nullptr).ok());
  // A space in the name is written into the page as %20, and ImageFileNames decodes it back to the
  // file's name.
  EXPECT_NE(ReadFile(page_path_).find("src=\"images/my%20pic.jpg\""), std::string::npos);
  EXPECT_EQ(page.ImageFileNames(), (std::vector<std::string>{"my pic.jpg"}));
  EXPECT_TRUE(fs::exists(page.CellImagePath(1, 1)));
}

}  // namespace
}  // namespace zarvenna
