// The picture operations on real pictures: rotation from the original,
// "Original Path", "Copy to Album" and the files a drag out of the preview
// carries.
#include <filesystem>

#include <gtest/gtest.h>

#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/album_keys.h"
#include "pictures/convert_picture.h"
#include "pictures/drag_out.h"
#include "pictures/jpeg_codec.h"
#include "pictures/original_path.h"
#include "pictures/rotate_picture.h"
#include "tests/pictures/album_page_fixture.h"
#include "tests/pictures/picture_fixtures.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::FolderRecordingUi;
using testing::Names;
using testing::ReadFile;
using testing::ShownMessage;
using testing::WriteFile;
using Messages = std::vector<ShownMessage>;

class PictureOpsTest : public testing::AlbumPageFixture {
 protected:
  // What a conversion of `original` turned by `angle` writes with the album's settings.
  std::string Expected(const std::string& original, int angle) {
    // Converts into a separate expected.jpg, with quality 95 and a 360 x 240 box. It passes the
    // album's UseDimension, defaulting to "H" when the key is absent. Comparing bytes against this
    // file checks that a display picture was converted afresh from the original with these
    // settings.
    const std::string target = dir_.File("expected.jpg");
    int width = 360, height = 240;
    const TAlbum album(file_);
    // A failed conversion only records a test failure; the helper still returns whatever
    // expected.jpg then holds.
    EXPECT_TRUE(ConvertPicture(original, target, "", false, "", angle, 95, width, height,
                   album.ReadOption("UseDimension", "H")).ok());
    return ReadFile(target);
  }
};

// Turning by 90 and then by 270 must give the bytes of a single 270 conversion of the original, so
// the angles are not added to each other.
TEST_F(PictureOpsTest, RotationAlwaysStartsFromTheOriginal) {
  NewAlbum();
  const std::string original = Original("a.jpg");
  Import({original});
  // Clearing PicChanged and setting Refresh to off first lets the test see that rotation sets the
  // one and leaves the other alone.
  TAlbum(file_).SetPicChanged(false);
  TAlbum(file_).WriteValue("a.jpg", "Refresh", "off");
  // The unturned thumbnail is kept so it can be compared after turning back to 0.
  const std::string thumbnail = ReadFile(Thumbnail("a.jpg"));
  page_.SelectRow(0);
  const int preview = page_.PreviewRevision();

  page_.Rotate(90);
  page_.Rotate(270);
  EXPECT_TRUE(ReadFile(DisplayPicture("a.jpg")) == Expected(original, 270)) << "270, not 90 + 270";
  // The turned original is 200 wide by 300 high. Fitting the height to 240 with "H" gives a width
  // of 240 x 200 / 300 = 160.
  EXPECT_EQ(Row("a.jpg").cells[kColDimensions], "160 x 240");
  EXPECT_EQ(Value("a.jpg", "ImgWidth"), "160");
  EXPECT_EQ(Value("a.jpg", "ImgHeight"), "240");
  EXPECT_EQ(Value("a.jpg", "ImgQuality"), "95");
  // The preview revision must have moved on, so the preview was reloaded after the turn.
  EXPECT_GT(page_.PreviewRevision(), preview);
  EXPECT_EQ(Value("a.jpg", "Angle"), "270");
  EXPECT_EQ(ReadPictureSize(Thumbnail("a.jpg")).value(), (PictureSize{33, 49}))
      << "the thumbnail stands like the picture";
  EXPECT_TRUE(TAlbum(file_).PicChanged());

  page_.Rotate(0);
  EXPECT_TRUE(ReadFile(DisplayPicture("a.jpg")) == Expected(original, 0)) << "0 undoes the turn";
  EXPECT_EQ(Row("a.jpg").cells[kColDimensions], "360 x 240");

  // The thumbnail is rebuilt with the picture, and the site must be made again.
  EXPECT_TRUE(ReadFile(Thumbnail("a.jpg")) == thumbnail) << "turned back to 0";
  EXPECT_TRUE(TAlbum(file_).PicChanged());
  EXPECT_EQ(Value("a.jpg", "Angle"), "0");
  EXPECT_EQ(Value("a.jpg", "Refresh"), "off");
  // No message was shown, and at least one busy scope was opened and every scope was closed again.
  EXPECT_TRUE(ui_.Messages().empty());
  EXPECT_EQ(ui_.BusyDepth(), 0);
  EXPECT_GT(ui_.BusyScopesSeen(), 0);
}

TEST_F(PictureOpsTest, AReimportKeepsTheRotation) {
  NewAlbum();
  const std::string original = Original("a.jpg");
  Import({original});
  page_.SelectRow(0);
  page_.Rotate(90);
  const std::string thumbnail = ReadFile(Thumbnail("a.jpg"));

  // The reimport asks a question first; answering OK lets it go ahead, and WaitForImports waits
  // for it to finish.
  ui_.QueueAnswer(Answer::kOk);
  page_.ReImport();
  WaitForImports();
  EXPECT_TRUE(ReadFile(DisplayPicture("a.jpg")) == Expected(original, 90));
  // The thumbnail still matches the one made by the 90 turn, so the reimport did not straighten
  // it.
  EXPECT_TRUE(ReadFile(Thumbnail("a.jpg")) == thumbnail);
  EXPECT_EQ(Value("a.jpg", "ImgWidth"), "160");
  EXPECT_EQ(Value("a.jpg", "Angle"), "90");
}

TEST_F(PictureOpsTest, AnAlbumWithoutAnglesOrWithABadOneReimportsUnturned) {
  NewAlbum();
  const std::string original = Original("a.jpg");
  Import({original});
  // An empty angle, one outside the accepted turns and one with trailing characters all reimport
  // the picture unturned.
  for (const char* stored : {"", "45", "90x"}) {
    TAlbum(file_).WriteValue("a.jpg", "Angle", stored);
    page_.SelectRow(0);
    ui_.QueueAnswer(Answer::kOk);
    page_.ReImport();
    WaitForImports();
    EXPECT_TRUE(ReadFile(DisplayPicture("a.jpg")) == Expected(original, 0)) << stored;
  }
}

TEST_F(PictureOpsTest, RotationFollowsTheUseDimensionOfTheAlbum) {
  struct Case {
    const char* use_dimension;  // nullptr: the key is absent
    PictureSize size;           // of a 300 x 200 original turned by 90
  };
  // An absent key behaves like "H", which fits the height: 160 x 240. "W" fits the width to 360,
  // so the height is 360 x 300 / 200 = 540. "B" gives 360 x 240.
  const Case cases[] = {{nullptr, {160, 240}}, {"H", {160, 240}}, {"W", {360, 540}}, {"B", {360, 240}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use_dimension ? c.use_dimension : "absent");
    // Removes the Trip folder left by the previous pass so that each case starts from a new album.
    fs::remove_all(dir_.File("Trip"));
    NewAlbum();
    // The key is written only when the case has a value, so the nullptr case tests the default.
    if (c.use_dimension) TAlbum(file_).WriteOption("UseDimension", c.use_dimension);
    Import({Original("a.jpg")});
    page_.SelectRow(0);
    page_.Rotate(90);
    EXPECT_EQ(ReadPictureSize(DisplayPicture("a.jpg")).value(), c.size);
  }
}

TEST_F(PictureOpsTest, RotationWithoutItsOriginalSaysSoAndChangesNothing) {
  NewAlbum();
  const std::string original = Original("a.jpg");
  Import({original});
  const std::string before = ReadFile(DisplayPicture("a.jpg"));
  page_.SelectRow(0);

  // With the original file gone, the message names its path. With OrgName cleared, the same
  // message comes without a path.
  fs::remove(original);
  page_.Rotate(90);
  TAlbum(file_).WriteValue("a.jpg", "OrgName", "");
  page_.Rotate(90);
  EXPECT_EQ(ui_.Messages(), (Messages{{MessageKind::kPlain, "Can not find original picture " + original},
                                      {MessageKind::kPlain, "Can not find original picture"}}));
  EXPECT_TRUE(ReadFile(DisplayPicture("a.jpg")) == before);
  // ImgWidth keeps the 360 of the unturned import, so the failed turns stored no new size.
  EXPECT_EQ(Value("a.jpg", "ImgWidth"), "360");
}

TEST_F(PictureOpsTest, ADamagedOriginalIsReportedAndKeepsTheDisplayPicture) {
  NewAlbum();
  const std::string original = Original("a.jpg");
  Import({original});
  const std::string before = ReadFile(DisplayPicture("a.jpg"));
  const std::string whole = ReadFile(original);
  // Keeping only the first third of the original leaves a file that exists but cannot be fully
  // decoded.
  WriteFile(original, whole.substr(0, whole.size() / 3));
  page_.SelectRow(0);

  page_.Rotate(180);
  ASSERT_EQ(ui_.Messages().size(), 1u);
  EXPECT_EQ(ui_.Messages()[0].kind, MessageKind::kError);
  EXPECT_TRUE(ReadFile(DisplayPicture("a.jpg")) == before);
  // The images folder holds only a.jpg, and the busy state is closed even though the conversion
  // failed.
  EXPECT_EQ(testing::FileNames(AlbumDir() + "/images"), Names{"a.jpg"}) << "no temporary file left";
  EXPECT_EQ(ui_.BusyDepth(), 0);
}

TEST_F(PictureOpsTest, RotationRefusesNamesThatLeaveTheFolderAndOddAngles) {
  NewAlbum();
  Import({Original("a.jpg")});
  TAlbum album(file_);
  // The name is refused even though its OrgName points to a real original, and no file is written
  // outside the album.
  album.WriteValue("../escape.jpg", "OrgName", Original("b.jpg"));
  EXPECT_FALSE(RotatePicture(album, "../escape.jpg", 90).ok());
  // An angle of 45 is refused just as the stored "45" is ignored on reimport.
  EXPECT_FALSE(RotatePicture(album, "a.jpg", 45).ok());
  EXPECT_FALSE(fs::exists(dir_.File("escape.jpg")));
  EXPECT_EQ(Value("a.jpg", "ImgWidth"), "360");
}

TEST_F(PictureOpsTest, OriginalPathChangesOnlyThePicturesTheNewFolderHolds) {
  NewAlbum();
  Import({Original("a.jpg"), Original("b.jpg"), Original("c.jpg")});
  const std::string moved = dir_.File("moved");
  // a.jpg and c.jpg exist in the new folder but b.jpg does not, and only a and b are checked. So
  // only a.jpg, both checked and present, gets the new path.
  testing::WritePhoto(moved + "/a.jpg", 30, 20);
  testing::WritePhoto(moved + "/c.jpg", 30, 20);
  Check({"a.jpg", "b.jpg"});
  page_.SelectRow(0);

  // Records the folder dialog's title and starting folder. The dialog starts in the originals
  // folder, where the import took place.
  FolderRecordingUi folders(ui_);
  ui_.QueueFolder(moved);
  ui_.QueueAnswer(Answer::kOk);
  page_.ChangeOriginalPath();

  ASSERT_EQ(folders.Requests().size(), 1u);
  EXPECT_EQ(folders.Requests()[0].title, "Find new original path for pictures");
  EXPECT_EQ(folders.Requests()[0].start, dir_.File("originals"));
  EXPECT_EQ(ui_.Questions(), Names{"Do you want to change original path for selected picture(s) to " + moved + "?"});
  EXPECT_EQ(Value("a.jpg", "OrgName"), moved + "/a.jpg");
  EXPECT_EQ(Value("b.jpg", "OrgName"), dir_.File("originals/b.jpg")) << "not in the new folder";
  EXPECT_EQ(Value("c.jpg", "OrgName"), dir_.File("originals/c.jpg")) << "not checked";
  // The chosen folder also becomes the album's LastImported, and the original path field shows the
  // new path of the selected picture.
  EXPECT_EQ(Value("Album", "LastImported"), moved);
  EXPECT_EQ(page_.OriginalPathField(), moved + "/a.jpg");
  EXPECT_TRUE(Row("a.jpg").checked) << "the checks stay as the user set them";
  EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(PictureOpsTest, OriginalPathWithTheSelectedPictureAndCancels) {
  NewAlbum();
  Import({Original("a.jpg"), Original("b.jpg")});
  // With the trailing separator, moved + "b.jpg" names the file directly, and the stored path must
  // equal it without a doubled separator.
  const std::string moved = dir_.File("moved/");  // a trailing separator is not doubled
  testing::WritePhoto(moved + "b.jpg", 30, 20);
  page_.SelectRow(1);

  // A dismissed folder dialog, and then a Cancel answer to the question, both leave LastImported
  // and OrgName as they were.
  ui_.QueueFolder(std::nullopt);
  page_.ChangeOriginalPath();
  ui_.QueueFolder(moved);
  ui_.QueueAnswer(Answer::kCancel);
  page_.ChangeOriginalPath();
  EXPECT_EQ(Value("Album", "LastImported"), dir_.File("originals"));
  EXPECT_EQ(Value("b.jpg", "OrgName"), dir_.File("originals/b.jpg"));

  ui_.QueueFolder(moved);
  ui_.QueueAnswer(Answer::kOk);
  page_.ChangeOriginalPath();
  EXPECT_EQ(Value("b.jpg", "OrgName"), moved + "b.jpg");
  // With nothing checked, the selected picture is the one changed, and it is not checked by that.
  EXPECT_FALSE(Row("b.jpg").checked);

  page_.SelectRow(-1);
  page_.ChangeOriginalPath();
  EXPECT_EQ(ui_.Messages(),
            (Messages{{MessageKind::kWarning, "There is no picture selected to change original path."}}));
}

TEST_F(PictureOpsTest, OriginalPathStartsInTheLastImportThenTheRootDirSettingThenTheRoot) {
  NewAlbum();
  const std::string existing = dir_.File("originals");
  fs::create_directories(existing);
  const std::string settings = SettingsFilePath();
  struct Case {
    std::string last_imported;
    std::string root_dir;
    std::string start;
  };
  // The first existing folder wins, in the order LastImported, then RootDir, then "/". The fourth
  // row shows that a LastImported folder that no longer exists goes straight to "/" even when
  // RootDir exists.
  const Case cases[] = {
      {existing, "/tmp", existing},
      {"", existing, existing},
      {"", "", "/"},
      {dir_.File("gone"), existing, "/"},  // a LastImported that is gone does not fall back to RootDir
      {"", dir_.File("gone"), "/"},
  };
  for (const Case& c : cases) {
    TAlbum album(file_);
    album.WriteValue("Album", "LastImported", c.last_imported);
    TINI(settings).WriteValue("Images", "RootDir", c.root_dir);
    EXPECT_EQ(OriginalPathStartFolder(album, settings), c.start) << c.last_imported << " | " << c.root_dir;
  }
}

class CopyToAlbumTest : public PictureOpsTest {
 protected:
  // A second album "Other" holding `pictures` (display pictures only).
  std::string OtherAlbum(const Names& pictures) {
    // Writes an album file named Other, with 20 x 10 display pictures in its images folder, each
    // appended to the Images list under "img".
    const std::string other = dir_.File("Other/Other.palb");
    TAlbum album(other);
    album.WriteValue("Album", "Name", "Other");
    for (const std::string& name : pictures) {
      testing::WritePhoto(dir_.File("Other/images/" + name), 20, 10);
      album.AppendToList("Images", "img", name);
    }
    return other;
  }
};

TEST_F(CopyToAlbumTest, CopiesFilesSectionsAndListAndSkipsWhatTheDestinationLists) {
  NewAlbum();
  // CameraOriginal gives a.jpg the camera keys compared below. a.jpg also gets a page, a legend
  // and a ShortName, so that every kind of copied data can be checked.
  Import({CameraOriginal("a.jpg"), Original("b.jpg"), Original("c.jpg")});
  WriteFile(AlbumDir() + "/pages/a.htm", "page of a");
  TAlbum(file_).WriteSectionText("a.jpg_Legend", "At the harbour<br>in the rain");
  TAlbum(file_).WriteValue("a.jpg", "ShortName", "Harbour");
  // The destination already lists B.JPG, so b.jpg is skipped: the names are matched without regard
  // to letter case.
  const std::string other = OtherAlbum({"B.JPG"});  // b.jpg in other letters
  WriteFile(dir_.File("Other/thumbnails/c.jpg"), "kept");
  // The stale value and the existing thumbnail of c.jpg show that the copied section replaces the
  // old one, while existing files are not overwritten.
  TAlbum(other).WriteValues({{"c.jpg", "Stale", "from an earlier picture"}});
  // PicChanged is cleared first so the copy can be seen to set it.
  TAlbum(other).SetPicChanged(false);
  Check({"a.jpg", "b.jpg", "c.jpg"});

  ui_.QueueOpenFiles({other});
  ui_.QueueAnswer(Answer::kOk);
  page_.SelectRow(0);
  // The description typed for the selected picture is not stored yet; the copy must store it first
  // so that the legend in the destination holds it.
  page_.EditDescription("Typed, not yet stored");
  const std::optional<CopyOutcome> outcome = page_.CopyToAlbum();
  ASSERT_TRUE(outcome);

  EXPECT_EQ(ui_.Questions(), Names{"Do you want to copy 3 checked pictures?"});
  const FileDialogRequest dialog = ui_.FileDialogs().back();
  EXPECT_EQ(dialog.title, "Select album");
  EXPECT_EQ(dialog.filter_name, "DODeroz Files");
  EXPECT_EQ(dialog.filter_pattern, "*.palb");
  EXPECT_TRUE(dialog.must_exist);
  EXPECT_EQ(dialog.start_folder, dir_.path().string());
  EXPECT_EQ(outcome->destination, other);
  EXPECT_EQ(outcome->result.copied, (Names{"a.jpg", "c.jpg"}));
  EXPECT_EQ(outcome->result.skipped, Names{"b.jpg"});

  const TAlbum destination(other);
  // The destination keeps its own entry first, then the copied pictures in the order they were
  // copied.
  EXPECT_EQ(destination.Pictures(), (Names{"B.JPG", "a.jpg", "c.jpg"}));
  EXPECT_TRUE(destination.PicChanged());
  EXPECT_TRUE(ReadFile(dir_.File("Other/images/a.jpg")) == ReadFile(DisplayPicture("a.jpg")));
  EXPECT_TRUE(ReadFile(dir_.File("Other/thumbnails/a.jpg")) == ReadFile(Thumbnail("a.jpg")));
  EXPECT_EQ(ReadFile(dir_.File("Other/pages/a.htm")), "page of a");
  EXPECT_EQ(ReadFile(dir_.File("Other/thumbnails/c.jpg")), "kept") << "never copied over a file";
  EXPECT_FALSE(fs::exists(dir_.File("Other/thumbnails/b.jpg"))) << "nothing of a skipped picture";
  for (const char* key : {"OrgName", "ImgWidth", "ImgHeight", "DateTaken", "ISO", "MetaData", "ShortName"}) {
    EXPECT_EQ(destination.ReadValue("a.jpg", key), Value("a.jpg", key)) << key;
  }
  EXPECT_EQ(destination.ReadValue("c.jpg", "Stale"), "");
  // The edit in the description field was stored before copying.
  EXPECT_EQ(destination.ReadSectionText("a.jpg_Legend"), "Typed, not yet stored");
  EXPECT_EQ(destination.ReadValue("b.jpg", "OrgName"), "");
}

TEST_F(CopyToAlbumTest, WithNoneCheckedTheSelectedPictureIsCopiedAndTheQuestionStillSaysChecked) {
  NewAlbum();
  Import({Original("a.jpg"), Original("b.jpg")});
  const std::string other = OtherAlbum({});
  page_.SelectRow(1);
  ui_.QueueOpenFiles({other});
  ui_.QueueAnswer(Answer::kOk);
  const std::optional<CopyOutcome> outcome = page_.CopyToAlbum();
  ASSERT_TRUE(outcome);
  EXPECT_EQ(ui_.Questions(), Names{"Do you want to copy 1 checked pictures?"});
  EXPECT_EQ(outcome->result.copied, Names{"b.jpg"});
  EXPECT_EQ(TAlbum(other).Pictures(), Names{"b.jpg"});

  // The dialog's boxes: remove (which asks its own question), then open.
  ui_.QueueAnswer(Answer::kOk);
  // Both closing boxes are ticked. The removal asks its own question, answered OK here, and then
  // the page opens the destination album.
  page_.CopyToAlbumClosed(*outcome, true, true);
  EXPECT_EQ(ui_.Questions().back(), "Do you want to remove picture b.jpg from the album?");
  EXPECT_EQ(TAlbum(file_).Pictures(), Names{"a.jpg"});
  EXPECT_EQ(page_.Album()->FileName(), other);
  EXPECT_EQ(RowNames(), Names{"b.jpg"});
}

TEST_F(CopyToAlbumTest, NothingSelectedOrCancelledCopiesNothing) {
  NewAlbum();
  Import({Original("a.jpg")});
  const std::string other = OtherAlbum({});
  page_.SelectRow(-1);
  // With no selection, there is a warning and no outcome.
  EXPECT_FALSE(page_.CopyToAlbum());
  EXPECT_EQ(ui_.Messages(), (Messages{{MessageKind::kWarning, "There is no picture(s) selected to copy."}}));

  page_.SelectRow(0);
  // An empty file list, meaning a cancelled dialog, and then a Cancel answer both return no
  // outcome and copy nothing.
  ui_.QueueOpenFiles({});
  EXPECT_FALSE(page_.CopyToAlbum());
  ui_.QueueOpenFiles({other});
  ui_.QueueAnswer(Answer::kCancel);
  EXPECT_FALSE(page_.CopyToAlbum());
  EXPECT_TRUE(TAlbum(other).Pictures().empty());
  EXPECT_FALSE(fs::exists(dir_.File("Other/images/a.jpg")));

  // A chosen file that is not an album is refused before the question.
  const std::string notes = dir_.File("notes.palb");
  WriteFile(notes, "shopping list\n");
  ui_.QueueOpenFiles({notes});
  EXPECT_FALSE(page_.CopyToAlbum());
  EXPECT_EQ(ui_.Messages().back(),
            (ShownMessage{MessageKind::kError, "\"" + notes + "\" is not an album file"}));
  EXPECT_EQ(ReadFile(notes), "shopping list\n");
  // No images folder appears next to the refused file, so nothing was copied toward it.
  EXPECT_FALSE(fs::exists(dir_.File("images")));
}

TEST_F(CopyToAlbumTest, NamesThatWouldLeaveTheFolderAreSkipped) {
  NewAlbum();
  Import({Original("a.jpg")});
  const std::string other = OtherAlbum({});
  TAlbum destination(other);
  // Names that step up out of the folder or into a subfolder are skipped, and only the plain name
  // is copied.
  const CopyResult result = CopyPicturesToAlbum(TAlbum(file_), destination, {"../Trip.palb", "a/b.jpg", "a.jpg"});
  EXPECT_EQ(result.copied, Names{"a.jpg"});
  EXPECT_EQ(result.skipped, (Names{"../Trip.palb", "a/b.jpg"}));
  EXPECT_EQ(destination.Pictures(), Names{"a.jpg"});
  EXPECT_FALSE(fs::exists(dir_.File("Trip.palb")));
}

TEST_F(PictureOpsTest, ADragOutCarriesTheCheckedOrTheSelectedDisplayPictures) {
  NewAlbum();
  Import({Original("a.jpg"), Original("b.jpg"), Original("c.jpg")});
  page_.SelectRow(1);
  // With nothing checked, the drag carries the selected picture; once any picture is checked, only
  // the checked ones count.
  EXPECT_EQ(page_.DragOutFiles(), Names{DisplayPicture("b.jpg")});
  Check({"a.jpg", "c.jpg"});
  fs::remove(DisplayPicture("c.jpg"));
  // c.jpg's display picture was removed, so only a.jpg, the one of the two checked files that
  // still exists, is carried.
  EXPECT_EQ(page_.DragOutFiles(), Names{DisplayPicture("a.jpg")}) << "only files that exist";
  EXPECT_FALSE(Row("b.jpg").checked);
  page_.UncheckAll();
  page_.SelectRow(-1);
  EXPECT_TRUE(page_.DragOutFiles().empty());

  struct Case {
    int dx, dy;
    bool one_button, starts;
  };
  // The limit holds on each axis separately. A move of 9,9 is about 12.7 pixels along the diagonal
  // but starts nothing, while 10 pixels along either axis starts a drag. Without exactly one
  // button held, nothing starts.
  const Case cases[] = {{9, 9, true, false},  {10, 0, true, true},  {0, -10, true, true},
                        {-12, 3, true, true}, {30, 30, false, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(DragOutStarts(c.dx, c.dy, c.one_button), c.starts) << c.dx << "," << c.dy;
  }
}

}  // namespace
}  // namespace zarvenna
