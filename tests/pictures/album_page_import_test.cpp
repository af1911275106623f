// The album page's import commands on real pictures: "Import Pictures",
// dropped files, the blue marks, and "Re-Import pictures".
#include <filesystem>

#include <gtest/gtest.h>

#include "document/settings_locations.h"
#include "document/album_keys.h"
#include "pictures/jpeg_codec.h"
#include "tests/pictures/album_page_fixture.h"
#include "tests/pictures/picture_fixtures.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::Names;
using testing::ReadFile;
using testing::ShownMessage;

// Adds to the shared fixture a way to read the blue marks of the page's rows, which the import
// tests compare against row names.
class AlbumPageImportTest : public testing::AlbumPageFixture {
 protected:
  // Collects the names of the rows whose `refreshed` flag is set, in the page's row order, so a
  // result can be compared directly with `RowNames()` or a literal list.
  Names Blue() const {
    Names blue;
    for (const PictureRow& row : page_.Rows()) {
      if (row.refreshed) blue.push_back(row.name());
    }
    return blue;
  }
};

// The import dialog's start folder comes from the album's "LastImported" value, but only when that
// folder exists; otherwise it falls back to `AppDir()`.
TEST_F(AlbumPageImportTest, TheImportDialogStartsInTheLastImportFolderOrTheProgramFolder) {
  NewAlbum();
  struct Case {
    std::string last_imported;
    std::string start;
  };
  const std::string existing = dir_.File("originals");
  fs::create_directories(existing);
  // Three cases: an existing folder is used as it is, an empty value falls back to `AppDir()`, and
  // a folder that does not exist falls back too.
  const Case cases[] = {{existing, existing}, {"", AppDir()}, {dir_.File("gone"), AppDir()}};
  for (const Case& c : cases) {
    TAlbum(file_).WriteValue("Album", "LastImported", c.last_imported);
    // An empty answer to the file dialog acts as Cancel, so no worker starts and no rows appear;
    // the assertions after the loop check exactly that.
    ui_.QueueOpenFiles({});  // Cancel
    page_.ImportPicturesDialog();
    // `back()` is the request made by this round's dialog, since each round adds one request.
    const FileDialogRequest request = ui_.FileDialogs().back();
    EXPECT_EQ(request.start_folder, c.start) << c.last_imported;
    EXPECT_EQ(request.title, "Import Picture");
    EXPECT_EQ(request.filter_name, "JPEG Files");
    EXPECT_EQ(request.filter_pattern, "*.jpg");
    EXPECT_TRUE(request.multiple);
    EXPECT_TRUE(request.must_exist);
  }
  EXPECT_EQ(page_.RunningImports(), 0);
  EXPECT_TRUE(page_.Rows().empty());
}

// Imports three files through the dialog. The ".jpeg" file is dropped, because the list below
// holds only the two other names.
TEST_F(AlbumPageImportTest, ImportAddsBlueRowsWithKeysAndTheNextImportClearsTheMarks) {
  NewAlbum();
  ui_.QueueOpenFiles({CameraOriginal("DSC_0001.jpg"), Original("b.JPG", 200, 300), Original("c.jpeg")});
  page_.ImportPicturesDialog();
  // The dialog returns while the worker still runs, so one import is counted until
  // `WaitForImports` returns.
  EXPECT_EQ(page_.RunningImports(), 1);
  WaitForImports();

  EXPECT_EQ(RowNames(), (Names{"DSC_0001.jpg", "b.JPG"})) << "a .jpeg file is not imported";
  EXPECT_EQ(Blue(), RowNames());
  // At the fixture's display height of 240, a 300 x 200 original grows to 240 * 3 / 2 = 360 wide,
  // and the 200 x 300 portrait becomes 240 * 2 / 3 = 160 wide.
  EXPECT_EQ(Row("DSC_0001.jpg").cells[kColDimensions], "360 x 240");
  EXPECT_EQ(Row("b.JPG").cells[kColDimensions], "160 x 240");
  // The ISO and the date taken come from the EXIF block that `CameraOriginal` writes, and the date
  // cell shows the same text that is stored under the picture's section.
  EXPECT_EQ(Row("DSC_0001.jpg").cells[kColISO], "200");
  EXPECT_EQ(Row("DSC_0001.jpg").cells[kColDateTaken], Value("DSC_0001.jpg", "DateTaken"));
  EXPECT_FALSE(Row("DSC_0001.jpg").cells[kColDateTaken].empty());
  EXPECT_TRUE(fs::is_regular_file(Thumbnail("b.JPG")));
  EXPECT_TRUE(TAlbum(file_).PicChanged());
  // After an import, "LastImported" holds the folder of the imported originals.
  EXPECT_EQ(Value("Album", "LastImported"), dir_.File("originals"));

  // Dropped files keep the marks of the import before; a new import clears them.
  page_.ImportDroppedFiles({Original("d.jpg")});
  // Dropped files add to the blue marks of the import before them instead of replacing them.
  WaitForImports();
  EXPECT_EQ(Blue(), (Names{"DSC_0001.jpg", "b.JPG", "d.jpg"}));
  // A new import clears the earlier marks both on the page and in the album file, where "Refresh"
  // of an earlier picture reads "off".
  Import({Original("e.jpg")});
  EXPECT_EQ(Blue(), Names{"e.jpg"});
  EXPECT_EQ(Value("b.JPG", "Refresh"), "off");
  EXPECT_EQ(RowNames(), (Names{"DSC_0001.jpg", "b.JPG", "d.jpg", "e.jpg"}));
  EXPECT_TRUE(ui_.Messages().empty());
}

// A source that does not exist gets no row and no entry in the album's picture list. It is warned
// about twice, once for the display picture and once for the thumbnail.
TEST_F(AlbumPageImportTest, AMissingSourceLeavesNoRowAndLeavesTheList) {
  NewAlbum();
  const std::string gone = dir_.File("originals/gone.jpg");
  Import({Original("a.jpg"), gone});
  EXPECT_EQ(RowNames(), Names{"a.jpg"});
  EXPECT_EQ(TAlbum(file_).Pictures(), Names{"a.jpg"});
  EXPECT_EQ(ui_.Messages().size(), 2u) << "warned for the display picture and the thumbnail";
}

// Files already inside the album's images or thumbnails folder are refused when dropped. The other
// files of the same drop are still imported.
TEST_F(AlbumPageImportTest, DroppedFilesOfTheAlbumsOwnFoldersAreRefused) {
  NewAlbum();
  const std::string original = Original("a.jpg");
  Import({original});
  const std::string display = ReadFile(DisplayPicture("a.jpg"));

  // The drop mixes two of the album's own files with one new original, so one warning lists both
  // refused paths and only b.jpg is added.
  page_.ImportDroppedFiles({DisplayPicture("a.jpg"), Thumbnail("a.jpg"), Original("b.jpg")});
  WaitForImports();
  EXPECT_EQ(ui_.Messages(),
            (std::vector<ShownMessage>{
                {MessageKind::kWarning, OwnPicturesDropText({DisplayPicture("a.jpg"), Thumbnail("a.jpg")})}}));
  EXPECT_EQ(RowNames(), (Names{"a.jpg", "b.jpg"})) << "the other files of the drop are imported";
  EXPECT_EQ(Value("a.jpg", "OrgName"), original);
  // The display picture's bytes are compared with the copy read before the drop, which shows that
  // a.jpg was not rebuilt from its own display file.
  EXPECT_EQ(ReadFile(DisplayPicture("a.jpg")), display) << "not made again from itself";

  // Reached by another way, the folder is still the album's own.
  const std::string alias = dir_.File("alias");
  // A directory symlink to the images folder gives another path to the same files; the drop
  // through it must also be refused, raising the warning count from 1 to 2.
  fs::create_directory_symlink(AlbumDir() + "/images", alias);
  page_.ImportDroppedFiles({alias + "/a.jpg"});
  WaitForImports();
  EXPECT_EQ(ui_.Messages().size(), 2u);
  EXPECT_EQ(Value("a.jpg", "OrgName"), original);
}

// Row 1 is b.jpg because rows keep import order. Cancel starts no worker and leaves the row
// unchecked; OK checks the row while the worker runs and clears the check when it ends.
TEST_F(AlbumPageImportTest, ReImportAsksAboutTheSelectedPictureAndRebuildsItWithTheNewSize) {
  NewAlbum();
  Import({Original("a.jpg"), Original("b.jpg")});
  // Lowering the import height to 120 after the import lets the test tell a rebuilt picture (180 x
  // 120 from the 300 x 200 original) from an untouched one (still 360 x 240).
  TAlbum(file_).WriteOption("ImpPicHeight", "120");
  page_.SelectRow(1);

  ui_.QueueAnswer(Answer::kCancel);
  page_.ReImport();
  EXPECT_EQ(page_.RunningImports(), 0);
  EXPECT_FALSE(Row("b.jpg").checked);

  ui_.QueueAnswer(Answer::kOk);
  const int preview = page_.PreviewRevision();
  page_.ReImport();
  EXPECT_TRUE(page_.ReimportRunning());
  EXPECT_TRUE(Row("b.jpg").checked);
  WaitForImports();
  EXPECT_FALSE(page_.ReimportRunning());
  // The question is asked on both tries, including the cancelled one, so the list holds the same
  // text twice.
  EXPECT_EQ(ui_.Questions(), (Names{"Do you want to re-import picture b.jpg?",
                                    "Do you want to re-import picture b.jpg?"}));
  EXPECT_EQ(ReadPictureSize(DisplayPicture("b.jpg")).value(), (PictureSize{180, 120}));
  EXPECT_EQ(ReadPictureSize(DisplayPicture("a.jpg")).value(), (PictureSize{360, 240}));
  EXPECT_EQ(Row("b.jpg").cells[kColDimensions], "180 x 120");
  EXPECT_FALSE(Row("b.jpg").checked);
  EXPECT_EQ(Blue(), Names{"b.jpg"}) << "the re-import cleared the marks of the import";
  EXPECT_GT(page_.PreviewRevision(), preview) << "the preview shows the rebuilt picture";
  EXPECT_TRUE(ui_.Messages().empty());
}

// `SelectRow(-1)` leaves no row selected, so `ReImport` warns and starts no worker.
TEST_F(AlbumPageImportTest, ReImportWithoutASelectionWarns) {
  NewAlbum();
  Import({Original("a.jpg")});
  page_.SelectRow(-1);
  page_.ReImport();
  EXPECT_EQ(ui_.Messages(),
            (std::vector<ShownMessage>{{MessageKind::kWarning, "There is no picture selected to re-import."}}));
  EXPECT_EQ(page_.RunningImports(), 0);
}

// With three rows checked, the question counts them. Originals that no longer exist are listed in
// one information message and are not rebuilt, but their rows stay.
TEST_F(AlbumPageImportTest, ReImportListsMovedOriginalsAndRebuildsTheOthers) {
  NewAlbum();
  const std::string a = Original("a.jpg"), b = Original("b.jpg"), c = Original("c.jpg");
  Import({a, b, c});
  fs::remove(a);
  fs::remove(c);
  TAlbum(file_).WriteOption("ImpPicHeight", "120");
  Check({"a.jpg", "b.jpg", "c.jpg"});

  ui_.QueueAnswer(Answer::kOk);
  page_.ReImport();
  WaitForImports();
  EXPECT_EQ(ui_.Questions(), Names{"Do you want to re-import 3 checked pictures?"});
  // The expected text puts "\r\n" after the heading and "\n\r" after each missing path, matching
  // exactly what the page shows.
  EXPECT_EQ(ui_.Messages(),
            (std::vector<ShownMessage>{
                {MessageKind::kInformation, "Can not find original pictures:\r\n" + a + "\n\r" + c + "\n\r"}}));
  // b.jpg has its original, so it is rebuilt at the new height of 120; a.jpg keeps the 240 of its
  // first import.
  EXPECT_EQ(ReadPictureSize(DisplayPicture("b.jpg")).value().height, 120);
  EXPECT_EQ(ReadPictureSize(DisplayPicture("a.jpg")).value().height, 240);
  EXPECT_EQ(RowNames(), (Names{"a.jpg", "b.jpg", "c.jpg"})) << "pictures whose original moved stay";
  for (const PictureRow& row : page_.Rows()) EXPECT_FALSE(row.checked) << row.name();
}

// Even when every checked original is missing, a worker is still started and counted. When it
// ends, it clears the checks and leaves the one information message.
TEST_F(AlbumPageImportTest, ReImportWithNoOriginalFoundStillRunsAnEmptyWorker) {
  NewAlbum();
  const std::string a = Original("a.jpg");
  Import({a});
  fs::remove(a);
  Check({"a.jpg"});
  ui_.QueueAnswer(Answer::kOk);
  page_.ReImport();
  EXPECT_EQ(page_.RunningImports(), 1);
  EXPECT_TRUE(page_.ReimportRunning());
  WaitForImports();
  EXPECT_FALSE(page_.ReimportRunning());
  EXPECT_FALSE(Row("a.jpg").checked);
  EXPECT_EQ(ui_.Messages().size(), 1u);
}

// The page is destroyed while its worker runs. The loop is pumped until no `TThreadProg` runs, for
// at most 60 seconds, and the album file still lists the picture the worker wrote.
TEST_F(AlbumPageImportTest, AWorkerEndingAfterItsPageIsGoneDoesNothing) {
  NewAlbum();
  auto page = std::make_unique<AlbumPage>();
  page->SetImportSeams(loop_, [] { return nullptr; });
  page->OpenAlbum(file_);
  page->StartImport({Original("a.jpg")});
  page.reset();
  // `ASSERT` stops the test if the worker has not ended within the limit, so the album file is
  // never read while the worker may still write it.
  ASSERT_TRUE(loop_.ProcessUntil([] { return TThreadProg::RunningCount() == 0; }, std::chrono::seconds(60)));
  EXPECT_EQ(TAlbum(file_).Pictures(), Names{"a.jpg"});
}

}  // namespace
}  // namespace zarvenna
