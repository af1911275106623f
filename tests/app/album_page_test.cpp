/*
 * Exercises AlbumPage against real album files in a temporary folder, with a scripted UI standing
 * in for dialogs, questions, messages and the clipboard. Each test builds an album with
 * MakeTestAlbum, drives the page through its commands, then checks both the page's rows and what
 * was written, reading the file afresh through a new TAlbum. Answers and chosen files must be
 * queued on the scripted UI before the command that asks for them. Table-driven tests make a fresh
 * TempDir per case, so no case sees files left by another.
 */
#include "app/album_page.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "app/picture_cells.h"
#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/album_keys.h"
#include "tests/app/test_pictures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::MakeTestAlbum;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShownMessage;
using testing::TempDir;
using testing::WriteFile;
using List = std::vector<std::string>;

// An album of pictures A.jpg, B.jpg, ... opened on a fresh page.
class AlbumPageTest : public ::testing::Test {
 protected:
  // Makes an album titled "Trip" holding the named pictures and opens it, replacing whatever the
  // page had open.
  void Open(const List& pictures) {
    file_ = MakeTestAlbum(dir_.path().string(), "Trip", pictures);
    page_.OpenAlbum(file_);
  }
  // Reads the picture list from the file, not from the page, so it shows what a command actually
  // stored.
  List Stored() const { return TAlbum(file_).Pictures(); }
  List RowNames() const {
    List names;
    for (const PictureRow& row : page_.Rows()) names.push_back(row.name());
    return names;
  }
  std::string Value(const std::string& section, const std::string& key) const {
    return TAlbum(file_).ReadValue(section, key);
  }
  // Checks every row whose name is in the list; names with no row are ignored and rows already
  // checked stay checked.
  void Check(const List& names) {
    for (std::size_t row = 0; row < page_.Rows().size(); ++row) {
      for (const std::string& name : names) {
        if (page_.Rows()[row].name() == name) page_.SetChecked(static_cast<int>(row), true);
      }
    }
  }
  std::string AlbumDir() const { return fs::path(file_).parent_path().string(); }

  // Members are destroyed in reverse order, so page_ goes before the temporary folder, the
  // scripted UI and the home.
  ScopedHome home_;
  ScriptedUi ui_;
  TempDir dir_;
  AlbumPage page_;
  std::string file_;
};

TEST_F(AlbumPageTest, OpeningListsPicturesSelectsTheFirstAndRecordsTheFile) {
  Open({"A.jpg", "B.jpg"});
  EXPECT_EQ(RowNames(), (List{"A.jpg", "B.jpg"}));
  EXPECT_EQ(page_.SelectedRow(), 0);
  EXPECT_EQ(page_.CurrentPicture(), "A.jpg");
  EXPECT_EQ(page_.NameField(), "A.jpg");
  EXPECT_EQ(page_.PositionText(), "1 of 2");
  EXPECT_EQ(page_.TitleText(), "Trip");
  EXPECT_EQ(page_.GroupBoxCaption(), file_ + " (Trip)");
  EXPECT_EQ(page_.PreviewFile(), AlbumDir() + "/images/A.jpg");
  // PicNum is written on opening and matches the two listed pictures.
  EXPECT_EQ(Value("Album", "PicNum"), "2");
  EXPECT_EQ(RecentFiles(SettingsFilePath()), List{file_});

  const PictureRow& row = page_.Rows()[0];
  EXPECT_EQ(row.cells[kColName], "A.jpg");
  EXPECT_EQ(row.cells[kColDimensions], "40 x 30");  // read from the picture and stored
  EXPECT_EQ(Value("A.jpg", "ImgWidth"), "40");
  EXPECT_FALSE(row.cells[kColSize].empty());
  EXPECT_GT(ui_.BusyScopesSeen(), 0);
}

// Starting from B and a removed gone.jpg, with A.jpg and c.JPG added and a text file and an
// outside entry present, the list becomes B, A, c.JPG: the listed picture keeps its place, the two
// new pictures follow, and PicNum counts 3.
TEST_F(AlbumPageTest, PicturesCopiedIntoImagesJoinAtTheEndAndMissingOnesLeave) {
  file_ = MakeTestAlbum(dir_.path().string(), "Trip", {"B.jpg", "gone.jpg"});
  fs::remove(AlbumDir() + "/images/gone.jpg");
  testing::WriteTestJpeg(AlbumDir() + "/images/c.JPG", 64, 48);
  testing::WriteTestJpeg(AlbumDir() + "/images/A.jpg", 30, 40);
  WriteFile(AlbumDir() + "/images/notes.txt", "not a picture");
  // A hand-edited entry that would point outside the album never becomes a row.
  WriteFile(dir_.path() / "outside.jpg", "x");
  // The entry is added straight to the file, bypassing the page.
  TINI(file_).AppendToList("Images", "img", "../../outside.jpg");

  page_.OpenAlbum(file_);
  EXPECT_EQ(RowNames(), (List{"B.jpg", "A.jpg", "c.JPG"}));
  EXPECT_EQ(Stored(), (List{"B.jpg", "A.jpg", "c.JPG"}));
  EXPECT_EQ(page_.Rows()[2].cells[kColDimensions], "64 x 48");
  EXPECT_EQ(Value("Album", "PicNum"), "3");
}

TEST_F(AlbumPageTest, CellsShowTheAlbumsData) {
  file_ = MakeTestAlbum(dir_.path().string(), "Trip", {"A.jpg"});
  TAlbum album(file_);
  album.WriteValues({{"A.jpg", "ShortName", "Beach"}, {"A.jpg", "ImgQuality", "90"},
                     {"A.jpg", "DateTaken", "05/06/2023"}, {"A.jpg", "ISO", "200"},
                     {"A.jpg", "Refresh", "on"}});
  // An upper-case <BR> in the stored legend shows as a blank in the list and as a line break in
  // the field.
  album.WriteSectionText("A.jpg_Legend", "Sun<BR>and sea");
  page_.OpenAlbum(file_);
  const PictureRow& row = page_.Rows()[0];
  EXPECT_EQ(row.cells[kColName], "Beach");
  EXPECT_EQ(row.cells[kColQuality], "90");
  EXPECT_EQ(row.cells[kColDateTaken], "05/06/2023");
  EXPECT_EQ(row.cells[kColISO], "200");
  EXPECT_EQ(row.cells[kColDescription], "Sun and sea");
  EXPECT_FALSE(row.refreshed);  // opening clears the marks
  EXPECT_EQ(page_.DescriptionField(), "Sun\nand sea");
}

// Sizes round to the nearest kilobyte: 511 bytes is 0.499K and gives 0K, while 512 bytes is
// exactly 0.5K and gives 1K.
TEST(PictureCellsTest, SizeIsKilobytesWithThousandsSeparators) {
  struct Case {
    std::uintmax_t bytes;
    const char* text;
  };
  const Case cases[] = {{0, "0K"}, {511, "0K"}, {512, "1K"}, {1024 * 999, "999K"},
                        {1024 * 1024, "1,024K"}, {1024ull * 1234567, "1,234,567K"}};
  for (const Case& c : cases) EXPECT_EQ(SizeText(c.bytes, ","), c.text) << c.bytes;
  // The separator is the caller's, so "." gives 1.024K.
  EXPECT_EQ(SizeText(1024 * 1024, "."), "1.024K");
}

TEST(PictureCellsTest, DescriptionColumnTakesTheRestOfTheList) {
  // The other columns take 820 pixels.
  EXPECT_EQ(DescriptionColumnWidth(1200), 1200 - 820 - 21);
  // 500 - 820 - 21 would be negative, so the width falls back to the minimum.
  EXPECT_EQ(DescriptionColumnWidth(500), kMinDescriptionWidth);
}

// The cases fix where a chosen name leads: Albums/Trip.palb gains a Trip folder,
// Albums/Trip/Trip.palb and MyTrip/Trip.palb are kept as chosen, and Albums/Walk becomes
// Albums/Walk/Walk.palb.
TEST_F(AlbumPageTest, NewAlbumGetsAFolderOfItsOwnUnlessTheFolderIsNamedAfterIt) {
  struct Case {
    const char* chosen;
    const char* album_file;
  };
  const Case cases[] = {
      {"Albums/Trip.palb", "Albums/Trip/Trip.palb"},
      {"Albums/Trip/Trip.palb", "Albums/Trip/Trip.palb"},
      {"MyTrip/Trip.palb", "MyTrip/Trip.palb"},
      {"Albums/Walk", "Albums/Walk/Walk.palb"},  // the default extension is added
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    TempDir root;
    const std::string expected = root.File(c.album_file);
    // The save dialog's answer and the yes to the question are queued before NewAlbum, which takes
    // them in that order.
    ui_.QueueSaveFile(root.File(c.chosen));
    ui_.QueueAnswer(Answer::kYes);
    page_.NewAlbum();
    // The question already names the final path, folder and extension included.
    EXPECT_EQ(ui_.Questions().back(), "Do you want to create album " + expected + "?");
    ASSERT_TRUE(page_.HasAlbum());
    EXPECT_EQ(page_.Album()->FileName(), expected);
    const fs::path folder = fs::path(expected).parent_path();
    EXPECT_TRUE(fs::is_directory(folder / "images"));
    EXPECT_TRUE(fs::is_directory(folder / "thumbnails"));
    const std::string title = fs::path(expected).stem().string();
    EXPECT_EQ(page_.Album()->AlbumTitle(), title);
    EXPECT_EQ(page_.Album()->ReadValue("Album", "Name"), title);
    EXPECT_EQ(page_.Album()->ReadValue("Album", "Dir"), folder.string());
    EXPECT_EQ(RecentFiles(SettingsFilePath()).front(), expected);
  }
  // front() is the dialog opened for the first case; every case asks through the same dialog
  // settings.
  const FileDialogRequest dialog = ui_.FileDialogs().front();
  EXPECT_EQ(dialog.title, "New Album");
  EXPECT_EQ(dialog.filter_name, "DODeroz Files");
  EXPECT_EQ(dialog.filter_pattern, "*.palb");
  EXPECT_FALSE(dialog.must_exist);
}

// A no to opening an existing album opens nothing and leaves its file as it was.
TEST_F(AlbumPageTest, NewAlbumOnAnExistingFileOffersToOpenItAndNeverOverwritesIt) {
  file_ = MakeTestAlbum(dir_.path().string(), "Trip", {"A.jpg"});
  TAlbum(file_).WriteValue("Album", "Title", "My holidays");

  ui_.QueueSaveFile(file_);
  ui_.QueueAnswer(Answer::kNo);
  page_.NewAlbum();
  EXPECT_EQ(ui_.Questions().back(), "Album " + file_ + " already exists. Do you want to open it?");
  EXPECT_FALSE(page_.HasAlbum());

  // Chosen beside its folder, the album file it leads to exists too.
  ui_.QueueSaveFile(dir_.File("Trip.palb"));
  ui_.QueueAnswer(Answer::kYes);
  page_.NewAlbum();
  EXPECT_EQ(ui_.Questions().back(), "Album " + file_ + " already exists. Do you want to open it?");
  ASSERT_TRUE(page_.HasAlbum());
  EXPECT_EQ(page_.TitleText(), "My holidays");

  // A no to a new album creates no folder and keeps the album that is already open.
  ui_.QueueSaveFile(dir_.File("Other.palb"));
  ui_.QueueAnswer(Answer::kNo);
  page_.NewAlbum();
  EXPECT_FALSE(fs::exists(dir_.File("Other")));
  EXPECT_EQ(page_.Album()->FileName(), file_);
}

TEST_F(AlbumPageTest, OpenAlbumDialogStartsInTheAlbumsFolderAndOpensTheChoice) {
  file_ = MakeTestAlbum(dir_.path().string(), "Trip", {"A.jpg"});
  // A cancelled open dialog returns no files and leaves the page without an album.
  ui_.QueueOpenFiles({});
  page_.OpenAlbumDialog();
  EXPECT_FALSE(page_.HasAlbum());
  ui_.QueueOpenFiles({file_});
  page_.OpenAlbumDialog();
  EXPECT_TRUE(page_.HasAlbum());
  const FileDialogRequest dialog = ui_.FileDialogs().front();
  EXPECT_EQ(dialog.title, "Open album");
  EXPECT_TRUE(dialog.must_exist);
  EXPECT_EQ(dialog.start_folder, DefaultAlbumsDir());
}

// With B and D checked and D selected, both are removed together: the list is renumbered img1 to
// img3, so img4 and img5 disappear from the file, and each removed picture's sections, image,
// thumbnail and page are deleted.
TEST_F(AlbumPageTest, RemovingPictures2And4Of5RenumbersTheRestAndDeletesTheirFiles) {
  Open({"A.jpg", "B.jpg", "C.jpg", "D.jpg", "E.jpg"});
  TAlbum(file_).WriteSectionText("B.jpg_Legend", "legend of B");
  WriteFile(AlbumDir() + "/pages/B.htm", "<html>");
  page_.SelectRow(3);
  Check({"B.jpg", "D.jpg"});
  // kOk confirms the removal question.
  ui_.QueueAnswer(Answer::kOk);
  page_.RemovePictures();

  EXPECT_EQ(ui_.Questions().back(), "Do you want to remove 2 checked pictures from the album?");
  EXPECT_EQ(Stored(), (List{"A.jpg", "C.jpg", "E.jpg"}));
  EXPECT_EQ(RowNames(), Stored());
  const std::string text = testing::ReadFile(file_);
  EXPECT_EQ(text.find("img4"), std::string::npos);
  EXPECT_EQ(text.find("img5"), std::string::npos);
  EXPECT_EQ(text.find("[B.jpg"), std::string::npos);  // picture and legend sections
  EXPECT_FALSE(fs::exists(AlbumDir() + "/images/B.jpg"));
  EXPECT_FALSE(fs::exists(AlbumDir() + "/thumbnails/D.jpg"));
  EXPECT_FALSE(fs::exists(AlbumDir() + "/pages/B.htm"));
  EXPECT_TRUE(fs::exists(AlbumDir() + "/images/C.jpg"));
  EXPECT_TRUE(TAlbum(file_).PicChanged());
  EXPECT_EQ(Value("Album", "PicNum"), "3");
  // D was selected: the selection stays at its place, now E.
  EXPECT_EQ(page_.SelectedRow(), 2);
  EXPECT_EQ(page_.CurrentPicture(), "E.jpg");
}

// With nothing checked the selected picture alone is offered for removal, by name.
TEST_F(AlbumPageTest, RemovingTheSelectedPictureAsksByNameAndNeverStoresItsEdits) {
  Open({"A.jpg", "B.jpg"});
  page_.SelectRow(1);
  page_.EditName("Edited");
  // Cancel removes nothing and leaves no check mark behind.
  ui_.QueueAnswer(Answer::kCancel);
  page_.RemovePictures();
  EXPECT_EQ(ui_.Questions().back(), "Do you want to remove picture B.jpg from the album?");
  EXPECT_EQ(Stored(), (List{"A.jpg", "B.jpg"}));
  EXPECT_FALSE(page_.Rows()[1].checked);

  ui_.QueueAnswer(Answer::kOk);
  page_.RemovePictures();
  EXPECT_EQ(Stored(), List{"A.jpg"});
  // Row 1 is gone, so the selection moves to the last remaining row, 0.
  EXPECT_EQ(page_.SelectedRow(), 0);  // past the end: the last row
  EXPECT_EQ(page_.CurrentPicture(), "A.jpg");
  // The name typed into the removed row never reaches the file.
  EXPECT_EQ(testing::ReadFile(file_).find("Edited"), std::string::npos);

  ui_.QueueAnswer(Answer::kOk);
  page_.RemovePictures();
  EXPECT_TRUE(page_.Rows().empty());
  EXPECT_EQ(page_.PreviewFile(), "");
  EXPECT_EQ(page_.SelectedRow(), -1);

  // With no rows left, a removal is refused with a warning instead of a question.
  page_.RemovePictures();
  EXPECT_EQ(ui_.Messages().back(),
            (ShownMessage{MessageKind::kWarning, "There is no picture selected to remove."}));
}

// MovePicture takes the picture at from out and inserts it at to; a row outside 0..3 on either
// side returns false, leaves the order alone and sets no change flag.
TEST_F(AlbumPageTest, MovePictureReordersTheListAndRefusesRowsOutside) {
  struct Case {
    int from, to;
    bool moved;
    List expected;
  };
  // {0, 2}: A leaves row 0, B and C move up, and A lands at index 2 in front of D.
  const Case cases[] = {
      {0, 2, true, {"B.jpg", "C.jpg", "A.jpg", "D.jpg"}},
      {3, 0, true, {"D.jpg", "A.jpg", "B.jpg", "C.jpg"}},
      {1, 2, true, {"A.jpg", "C.jpg", "B.jpg", "D.jpg"}},
      {0, -1, false, {"A.jpg", "B.jpg", "C.jpg", "D.jpg"}},
      {-1, 2, false, {"A.jpg", "B.jpg", "C.jpg", "D.jpg"}},
      {3, 4, false, {"A.jpg", "B.jpg", "C.jpg", "D.jpg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
    TempDir root;
    file_ = MakeTestAlbum(root.path().string(), "Trip", {"A.jpg", "B.jpg", "C.jpg", "D.jpg"});
    page_.OpenAlbum(file_);
    // A negative from is not a row, so row 0 is checked instead.
    page_.SetChecked(c.from < 0 ? 0 : c.from, true);
    EXPECT_EQ(page_.MovePicture(c.from, c.to), c.moved);
    EXPECT_EQ(Stored(), c.expected);
    EXPECT_EQ(RowNames(), c.expected);
    EXPECT_EQ(TAlbum(file_).PicChanged(), c.moved);
    if (c.moved) {
      EXPECT_TRUE(page_.Rows()[c.to].checked);  // the check mark moves along
    }
  }
}

// Shift with Up or Down moves the selected picture by one row and the selection moves with it; at
// either end the key is still taken but nothing moves.
TEST_F(AlbumPageTest, ShiftUpAndDownMoveTheSelectedPicture) {
  Open({"A.jpg", "B.jpg", "C.jpg"});
  EXPECT_TRUE(page_.ListKey(PageKey::kUp, true));  // on the first row: nothing
  EXPECT_EQ(Stored(), (List{"A.jpg", "B.jpg", "C.jpg"}));
  EXPECT_TRUE(page_.ListKey(PageKey::kDown, true));
  EXPECT_EQ(Stored(), (List{"B.jpg", "A.jpg", "C.jpg"}));
  EXPECT_EQ(page_.SelectedRow(), 1);
  EXPECT_EQ(page_.CurrentPicture(), "A.jpg");
  EXPECT_TRUE(page_.ListKey(PageKey::kDown, true));
  EXPECT_TRUE(page_.ListKey(PageKey::kDown, true));  // on the last row: nothing
  EXPECT_EQ(Stored(), (List{"B.jpg", "C.jpg", "A.jpg"}));
  EXPECT_EQ(page_.SelectedRow(), 2);
  EXPECT_FALSE(page_.ListKey(PageKey::kDown, false));  // a plain key keeps its meaning
}

// Every checked picture is moved together, keeping its order, in front of the row the drop
// resolves to; a missing target means the end of the list.
TEST_F(AlbumPageTest, DroppingCheckedPicturesPutsThemInFrontOfTheTarget) {
  struct Case {
    const char* what;
    List checked;
    std::optional<int> target;
    List expected;
  };
  const Case cases[] = {
      {"onto the first row", {"B.jpg", "D.jpg"}, 0, {"B.jpg", "D.jpg", "A.jpg", "C.jpg"}},
      {"below the last row", {"B.jpg", "D.jpg"}, std::nullopt, {"A.jpg", "C.jpg", "B.jpg", "D.jpg"}},
      {"onto a checked row", {"C.jpg", "D.jpg"}, 3, {"A.jpg", "C.jpg", "D.jpg", "B.jpg"}},
      {"first rows onto the last", {"A.jpg", "B.jpg"}, 3, {"C.jpg", "A.jpg", "B.jpg", "D.jpg"}},
      // The walk for an unchecked row never goes above the second row.
      {"the second row onto itself", {"B.jpg"}, 1, {"A.jpg", "B.jpg", "C.jpg", "D.jpg"}},
      {"every row checked", {"A.jpg", "B.jpg", "C.jpg", "D.jpg"}, 2, {"A.jpg", "B.jpg", "C.jpg", "D.jpg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir root;
    file_ = MakeTestAlbum(root.path().string(), "Trip", {"A.jpg", "B.jpg", "C.jpg", "D.jpg"});
    page_.OpenAlbum(file_);
    Check(c.checked);
    page_.DropPictures(c.target);
    EXPECT_EQ(Stored(), c.expected);
    EXPECT_EQ(RowNames(), c.expected);
  }
}

// With no check marks the selected picture is what gets dropped, and the selection follows it to
// row 2.
TEST_F(AlbumPageTest, DroppingWithNothingCheckedMovesTheSelectedPicture) {
  Open({"A.jpg", "B.jpg", "C.jpg", "D.jpg"});
  page_.SelectRow(0);
  page_.DropPictures(2);
  EXPECT_EQ(Stored(), (List{"B.jpg", "C.jpg", "A.jpg", "D.jpg"}));
  EXPECT_EQ(page_.SelectedRow(), 2);
  // No target moves it to the end of the list.
  page_.DropPictures(std::nullopt);
  EXPECT_EQ(Stored(), (List{"B.jpg", "C.jpg", "D.jpg", "A.jpg"}));

  // "Paste Selection" drops the checked pictures onto the selected row.
  page_.SelectRow(1);
  Check({"A.jpg"});
  page_.PasteSelection();
  EXPECT_EQ(Stored(), (List{"B.jpg", "A.jpg", "C.jpg", "D.jpg"}));
  // A paste clears every check mark afterwards.
  for (const PictureRow& row : page_.Rows()) EXPECT_FALSE(row.checked);
}

// Cells are compared as text without regard to ASCII case, not as numbers.
TEST_F(AlbumPageTest, SortingComparesCellsAsTextIgnoringCase) {
  file_ = MakeTestAlbum(dir_.path().string(), "Trip", {});
  // Sizes of 999 and 1,024 kilobytes: as text "1,024K" comes first.
  WriteFile(AlbumDir() + "/images/small.jpg", std::string(999 * 1024, 'x'));
  WriteFile(AlbumDir() + "/images/big.jpg", std::string(1024 * 1024, 'x'));
  // Ten bytes round to 0K, which sorts first.
  WriteFile(AlbumDir() + "/images/tiny.jpg", std::string(10, 'x'));
  TAlbum(file_).WriteValues({{"small.jpg", "ShortName", "beta"}, {"big.jpg", "ShortName", "Gamma"},
                             {"tiny.jpg", "ShortName", "Alpha"}});
  page_.OpenAlbum(file_);
  EXPECT_EQ(AlbumPage::SortQuestion(kColSize), "Do you want to sort pictures by column Size?");

  page_.SortPictures(kColSize, false);
  EXPECT_EQ(Stored(), (List{"tiny.jpg", "big.jpg", "small.jpg"}));  // 0K, 1,024K, 999K
  EXPECT_TRUE(TAlbum(file_).PicChanged());
  page_.SortPictures(kColName, false);
  // Ignoring case, Alpha < beta < Gamma; compared by byte value, Gamma's upper-case G would come
  // before beta.
  EXPECT_EQ(Stored(), (List{"tiny.jpg", "small.jpg", "big.jpg"}));  // Alpha, beta, Gamma
  // Sorting by the picture column with the flag set leaves this order as it is.
  page_.SortPictures(kColPicture, true);
  EXPECT_EQ(Stored(), (List{"tiny.jpg", "small.jpg", "big.jpg"}));
  EXPECT_EQ(RowNames(), Stored());
}

// Each name is 35 characters, 37 with its CRLF, so 200 checked names make 7,400 characters; the
// clipboard text is cut to 1,023.
TEST_F(AlbumPageTest, CopyPutsCheckedNamesOnTheClipboardCutTo1023Characters) {
  List names;
  for (int i = 0; i < 200; ++i) names.push_back("a-rather-long-picture-name-" + std::to_string(1000 + i) + ".jpg");
  Open(names);
  // -1 clears the selection, and with nothing checked the copy is refused with a warning.
  page_.SelectRow(-1);
  page_.CopyPictures();
  EXPECT_EQ(ui_.Messages().back(),
            (ShownMessage{MessageKind::kWarning, "There is no picture(s) selected to copy."}));

  page_.SelectRow(3);
  page_.CopyPictures();
  // A selection with no check marks copies that one name, ended by CRLF.
  EXPECT_EQ(ui_.ClipboardText(), names[3] + "\r\n");

  page_.CheckAll();
  page_.CopyPictures();
  const std::string text = ui_.ClipboardText();
  EXPECT_EQ(text.size(), 1023u);
  EXPECT_EQ(text.substr(0, names[0].size() + 2), names[0] + "\r\n");

  // Paste only reads the clipboard.
  const List before = Stored();
  // PastePictures only returns the names it reads from the clipboard; the album's list stays
  // unchanged.
  EXPECT_EQ(page_.PastePictures().front(), names[0]);
  EXPECT_EQ(Stored(), before);
}

// The typed name shows in the row at once but is written only when the selection moves on; typing
// the file name itself or clearing the field leaves the stored ShortName "Old" and sets no change
// flag.
TEST_F(AlbumPageTest, NameFieldStoresANewNameWhenAnotherRowIsSelected) {
  struct Case {
    const char* typed;
    const char* stored;  // ShortName afterwards
  };
  const Case cases[] = {
      {"Sunset", "Sunset"},
      {"A.jpg", "Old"},  // the file name itself
      {"", "Old"},       // a cleared field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir root;
    file_ = MakeTestAlbum(root.path().string(), "Trip", {"A.jpg", "B.jpg"});
    TAlbum(file_).WriteValue("A.jpg", "ShortName", "Old");
    page_.OpenAlbum(file_);
    page_.EditName(c.typed);
    EXPECT_EQ(page_.Rows()[0].cells[kColName], c.typed);  // the cell follows at once
    EXPECT_EQ(Value("A.jpg", "ShortName"), "Old");        // the file not yet
    // Enter commits the typed name and selects the next row, B.
    EXPECT_TRUE(page_.NameFieldKey(PageKey::kEnter));
    EXPECT_EQ(page_.CurrentPicture(), "B.jpg");
    EXPECT_EQ(Value("A.jpg", "ShortName"), c.stored);
    EXPECT_EQ(TAlbum(file_).PicDescChanged(), std::string(c.stored) != "Old");
  }
}

// Line breaks are stored as lower-case <br> in the legend section and shown as blanks in the list;
// reselecting the row brings them back as line breaks in the field.
TEST_F(AlbumPageTest, DescriptionLinesAreStoredWithBrAndListedWithBlanks) {
  Open({"A.jpg", "B.jpg"});
  page_.EditDescription("First line\nsecond line");
  EXPECT_EQ(page_.Rows()[0].cells[kColDescription], "First line second line");
  page_.CommitPictureEdits();
  EXPECT_EQ(TAlbum(file_).ReadSectionText("A.jpg_Legend"), "First line<br>second line");
  EXPECT_TRUE(TAlbum(file_).PicDescChanged());

  page_.SelectRow(1);
  page_.SelectRow(0);
  EXPECT_EQ(page_.DescriptionField(), "First line\nsecond line");
}

// Up and Down in the name field move the selection, Enter moves down like Down, at either end the
// key is taken but the row stays, and other keys are left to the field.
TEST_F(AlbumPageTest, NameFieldKeysWalkTheRows) {
  Open({"A.jpg", "B.jpg", "C.jpg"});
  EXPECT_TRUE(page_.NameFieldKey(PageKey::kUp));  // first row: stays
  EXPECT_EQ(page_.SelectedRow(), 0);
  EXPECT_TRUE(page_.NameFieldKey(PageKey::kDown));
  EXPECT_TRUE(page_.NameFieldKey(PageKey::kEnter));
  EXPECT_TRUE(page_.NameFieldKey(PageKey::kDown));  // last row: stays
  EXPECT_EQ(page_.SelectedRow(), 2);
  EXPECT_TRUE(page_.NameFieldKey(PageKey::kUp));
  EXPECT_EQ(page_.SelectedRow(), 1);
  EXPECT_EQ(page_.PositionText(), "2 of 3");
  EXPECT_FALSE(page_.NameFieldKey(PageKey::kOther));
}

// A shift-click gives the clicked row its new state and carries it up row by row until a row
// already has that state.
TEST_F(AlbumPageTest, ShiftClickCarriesTheCheckMarkUpwardUntilARowHasItAlready) {
  Open({"A.jpg", "B.jpg", "C.jpg", "D.jpg", "E.jpg"});
  auto marks = [&] {
    std::string text;
    for (const PictureRow& row : page_.Rows()) text += row.checked ? 'x' : '.';
    return text;
  };
  page_.ClickCheckBox(1, false);
  EXPECT_EQ(marks(), ".x...");
  // Row 4 becomes checked, and so do rows 3 and 2; row 1 is checked already, so the walk stops
  // there.
  page_.ClickCheckBox(4, true);
  EXPECT_EQ(marks(), ".xxxx");
  page_.ClickCheckBox(3, true);  // unchecks 3, 2 and 1 and stops at 0
  EXPECT_EQ(marks(), "....x");
  page_.ClickCheckBox(2, false);
  page_.ClickCheckBox(3, true);  // checks 3 and stops at 2, which is checked
  EXPECT_EQ(marks(), "..xxx");
  page_.UncheckAll();
  EXPECT_EQ(marks(), ".....");
  page_.CheckAll();
  EXPECT_EQ(marks(), "xxxxx");
  EXPECT_EQ(page_.CheckedPictures().size(), 5u);
}

// Without an album the check warns and returns false.
TEST_F(AlbumPageTest, AlbumPropertiesNeedAnOpenAlbum) {
  EXPECT_FALSE(page_.CheckAlbumOpen());
  EXPECT_EQ(ui_.Messages().back(), (ShownMessage{MessageKind::kWarning, "Open album first"}));
  Open({"A.jpg"});
  EXPECT_TRUE(page_.CheckAlbumOpen());
}

// ImportFinished reloads the rows, and a picture stored with Refresh on shows as refreshed; the
// next ImportStarting clears that mark in the row and writes Refresh off to the file, and paired
// calls bring the import count back to 0.
TEST_F(AlbumPageTest, ImportsMarkNewRowsUntilTheNextImportStarts) {
  Open({"A.jpg"});
  // What an import leaves behind: a new picture marked Refresh.
  testing::WriteTestJpeg(AlbumDir() + "/images/N.jpg", 40, 30);
  TAlbum album(file_);
  album.AppendToList("Images", "img", "N.jpg");
  album.WriteValue("N.jpg", "Refresh", "on");
  page_.ImportStarting();
  page_.ImportFinished();
  EXPECT_EQ(RowNames(), (List{"A.jpg", "N.jpg"}));
  EXPECT_TRUE(page_.Rows()[1].refreshed);
  EXPECT_EQ(page_.RunningImports(), 0);

  page_.ImportStarting();
  EXPECT_FALSE(page_.Rows()[1].refreshed);
  EXPECT_EQ(Value("N.jpg", "Refresh"), "off");
}

// A picture without a thumbnail file gets no place in the view, so removing B leaves two
// thumbnails, and C takes the second place at x 20 in a 200-pixel box.
TEST_F(AlbumPageTest, ThumbnailsViewPlacesEveryThumbnailAndGeneratesAChangedSiteFirst) {
  Open({"A.jpg", "B.jpg", "C.jpg"});
  fs::remove(AlbumDir() + "/thumbnails/B.jpg");
  int generated = 0;
  page_.SetSiteGenerator([&](TAlbum&) { ++generated; });
  page_.SetThumbnailBoxWidth(200);
  page_.ShowThumbnails();
  // No change flag is on yet, so showing the thumbnails generates nothing.
  EXPECT_EQ(generated, 0);
  ASSERT_EQ(page_.Thumbnails().size(), 2u);
  EXPECT_EQ(page_.Thumbnails()[1].name, "C.jpg");
  EXPECT_EQ(page_.Thumbnails()[1].x, 20);
  EXPECT_EQ(page_.Thumbnails()[1].width, 16);

  page_.ShowDetails();
  // Moving a picture sets the change flag, so the next switch to thumbnails calls the site
  // generator once before showing them.
  page_.MovePicture(0, 1);
  page_.ShowThumbnails();
  EXPECT_EQ(generated, 1);
  EXPECT_EQ(page_.View(), AlbumView::kThumbnails);
}

}  // namespace
}  // namespace zarvenna
