// Importing pictures into an album, on real JPEG files made by the test.
#include "pictures/pic_import.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "document/album_keys.h"
#include "pictures/jpeg_codec.h"
#include "tests/metadata/camera_fixture.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::FileNames;
using testing::ReadFile;
using testing::ScriptedUi;
using testing::TempDir;
using testing::WriteFile;
using Names = std::vector<std::string>;

// Shows progress as text, and clicks Cancel when a chosen counter appears.
class ProgressLog final : public ProgressDisplay {
 public:
  // `log` is held by reference, so the fixture's log_ must outlive the display.
  ProgressLog(Names& log, std::string cancel_at) : log_(log), cancel_at_(std::move(cancel_at)) {}
  // The import passes in its cancel action here, and Show calls it later when the chosen counter
  // appears.
  void Setup(std::function<void()> cancel_click) override { cancel_click_ = std::move(cancel_click); }
  void Show(const ProgressState& state) override {
    log_.push_back(state.counter + " " + state.message);
    // Clearing cancel_at_ before the click makes Cancel fire at most once, even if the same
    // counter is shown again.
    if (!cancel_at_.empty() && state.counter == cancel_at_) {
      cancel_at_.clear();
      cancel_click_();
    }
  }
  // "done" is always the last log entry, so tests can check that the display was torn down.
  void TearDown() override { log_.push_back("done"); }

 private:
  Names& log_;
  std::string cancel_at_;
  std::function<void()> cancel_click_;
};

class PicImportTest : public ::testing::Test {
 protected:
  // The album lives in Trip/, with its images/ and thumbnails/ folders beside the album file.
  std::string AlbumFile() const { return dir_.File("Trip/Trip.palb"); }

  // A camera picture: a photo-like JPEG carrying a camera's EXIF block.
  std::string Camera(const std::string& name, int width = 300, int height = 200) {
    const std::string photo = EncodeJpeg(testing::NoisyGradient(width, height), 90);
    const std::string exif = testing::ExifSegment(testing::CameraTiff(false));
    const std::string path = dir_.File("camera/" + name);
    // The EXIF segment is spliced in right after SOI (the first two bytes), ahead of the JFIF
    // segment, the same way WithExifSegment places it.
    WriteFile(path, photo.substr(0, 2) + exif + photo.substr(2));
    return path;
  }
  std::string Plain(const std::string& name, int width = 300, int height = 200) {
    const std::string path = dir_.File("camera/" + name);
    testing::WritePhoto(path, width, height);
    return path;
  }

  // Launch takes ownership of the import and its progress display. The completion callback copies
  // Result() into the local `result` by reference. ProcessUntil then pumps loop_ until no worker
  // runs, giving up after 60 seconds, which the EXPECT reports.
  ImportResult Import(const Names& sources, const std::string& cancel_at = "") {
    ImportResult result;
    TThreadProg::Launch(std::make_unique<TPicImport>(loop_, std::make_unique<ProgressLog>(log_, cancel_at),
                                                     sources, AlbumFile()),
                        [&](TThreadProg& worker) { result = static_cast<TPicImport&>(worker).Result(); });
    EXPECT_TRUE(loop_.ProcessUntil([] { return TThreadProg::RunningCount() == 0; },
                                   std::chrono::seconds(60)));
    return result;
  }

  Names Images() const { return FileNames(dir_.File("Trip/images")); }
  Names Thumbnails() const { return FileNames(dir_.File("Trip/thumbnails")); }

  TempDir dir_;
  ScriptedUi ui_;
  EventLoop loop_;
  Names log_;
  // dir_ is declared before album_ and so is constructed first, which lets AlbumFile() here use
  // it.
  TAlbum album_{AlbumFile()};
};

TEST_F(PicImportTest, WritesPicturesKeysAndListInOrder) {
  const Names sources = {Camera("DSC_0001.jpg"), Plain("b.JPG"), Plain("skipped.jpeg"),
                         Plain("c.jpg", 200, 300)};
  // "skipped.jpeg" is the one source left out, as the next two checks show.
  ImportResult result = Import(sources);

  EXPECT_EQ(result.imported, (Names{"DSC_0001.jpg", "b.JPG", "c.jpg"}));
  EXPECT_EQ(result.skipped, Names{sources[2]});
  // The skipped file gets no step but counts in the total.
  EXPECT_EQ(log_, (Names{"1 of 4 Importing DSC_0001.jpg", "2 of 4 Importing b.JPG",
                         "4 of 4 Importing c.jpg", "done"}));
  EXPECT_EQ(album_.Pictures(), (Names{"DSC_0001.jpg", "b.JPG", "c.jpg"}));
  EXPECT_EQ(Images(), (Names{"DSC_0001.jpg", "b.JPG", "c.jpg"}));
  EXPECT_EQ(Thumbnails(), Images());

  // Use-dimension "H": the album height stays, the width follows the picture.
  EXPECT_EQ(ReadPictureSize(dir_.File("Trip/images/DSC_0001.jpg")).value(), (PictureSize{1140, 760}));
  // The thumbnail keeps the same aspect: 74·200/300 = 49.3, stored as 49.
  EXPECT_EQ(ReadPictureSize(dir_.File("Trip/thumbnails/DSC_0001.jpg")).value(), (PictureSize{74, 49}));
  // A portrait 200×300 picture gives 760·200/300 = 506.7, stored as 507.
  EXPECT_EQ(ReadPictureSize(dir_.File("Trip/images/c.jpg")).value(), (PictureSize{507, 760}));
  EXPECT_EQ(album_.ReadValue("DSC_0001.jpg", "OrgName"), sources[0]);
  EXPECT_EQ(album_.ReadValue("DSC_0001.jpg", "ImgWidth"), "1140");
  EXPECT_EQ(album_.ReadValue("DSC_0001.jpg", "ImgHeight"), "760");
  EXPECT_EQ(album_.ReadValue("DSC_0001.jpg", "ImgQuality"), "95");
  EXPECT_EQ(album_.ReadValue("c.jpg", "Refresh"), "on");
  EXPECT_EQ(album_.ReadValue("DSC_0001.jpg", "ISO"), "200");
  EXPECT_FALSE(album_.ReadValue("DSC_0001.jpg", "MetaData").empty());
  // b.JPG was written without an EXIF segment, so no MetaData key is made for it.
  EXPECT_EQ(album_.ReadValue("b.JPG", "MetaData"), "") << "no metadata, no summary keys";
  // LastImported records the folder the sources came from, not a single file.
  EXPECT_EQ(album_.ReadValue("Album", "LastImported"), dir_.File("camera"));
  EXPECT_TRUE(album_.PicChanged());
  EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(PicImportTest, AFileAlreadyInTheAlbumIsRebuiltNotListedTwice) {
  const std::string source = Plain("a.jpg");
  Import({source});
  // Turning Refresh off and changing the height makes the second import visibly rewrite both the
  // key and the picture.
  album_.WriteValue("a.jpg", "Refresh", "off");
  album_.WriteOption("ImpPicHeight", "380");
  Import({source});
  EXPECT_EQ(album_.Pictures(), Names{"a.jpg"});
  EXPECT_EQ(album_.ReadValue("a.jpg", "ImgHeight"), "380");
  EXPECT_EQ(album_.ReadValue("a.jpg", "Refresh"), "on");
  // The rebuilt picture follows the new 380 height: 300·380/200 = 570 wide.
  EXPECT_EQ(ReadPictureSize(dir_.File("Trip/images/a.jpg")).value(), (PictureSize{570, 380}));
}

TEST_F(PicImportTest, CancelDuringTheThirdOfTenCompletesItAndAddsNoLaterOne) {
  Names sources;
  for (int i = 1; i <= 10; ++i) sources.push_back(Plain("p" + std::to_string(i) + ".jpg"));
  // ProgressLog clicks Cancel while "3 of 10" is shown. The third picture still finishes, and
  // nothing after it is started.
  ImportResult result = Import(sources, "3 of 10");
  EXPECT_EQ(album_.Pictures(), (Names{"p1.jpg", "p2.jpg", "p3.jpg"}));
  EXPECT_EQ(Images(), (Names{"p1.jpg", "p2.jpg", "p3.jpg"})) << "no file of abandoned work";
  EXPECT_EQ(Thumbnails(), Images());
  EXPECT_EQ(result.imported.size(), 3u);
}

TEST_F(PicImportTest, ADamagedPictureEndsTheImportWithTheEarlierOnesComplete) {
  const std::string damaged = dir_.File("camera/c.jpg");
  const std::string whole = ReadFile(Plain("c.jpg"));
  // Half a JPEG keeps its headers but not all its data, so the decode of c.jpg fails partway.
  WriteFile(damaged, whole.substr(0, whole.size() / 2));
  ImportResult result = Import({Plain("a.jpg"), Plain("b.jpg"), damaged, Plain("d.jpg")});

  // The import stops at the damaged file: a and b stay complete, and d, which comes later, is
  // never imported.
  EXPECT_EQ(album_.Pictures(), (Names{"a.jpg", "b.jpg"}));
  EXPECT_EQ(Images(), (Names{"a.jpg", "b.jpg"}));
  EXPECT_EQ(Thumbnails(), Images());
  EXPECT_EQ(result.failed_source, damaged);
  ASSERT_EQ(ui_.Messages().size(), 1u);
  EXPECT_EQ(ui_.Messages()[0].kind, MessageKind::kError);
  // The one error message names the damaged source by its full path.
  EXPECT_NE(ui_.Messages()[0].text.find(damaged), std::string::npos);
}

TEST_F(PicImportTest, AMissingSourceIsWarnedTwiceAndStillListed) {
  const std::string missing = dir_.File("camera/gone.jpg");
  // A missing source is not an error that stops the import. It is warned about and still gets an
  // album entry.
  Import({missing});
  const std::string warning = "Source image file " + missing + " is not found";
  EXPECT_EQ(ui_.Messages(), (std::vector<testing::ShownMessage>{{MessageKind::kWarning, warning},
                                                                 {MessageKind::kWarning, warning}}));
  EXPECT_EQ(album_.Pictures(), Names{"gone.jpg"}) << "the album page drops it: no display picture";
  // The entry gets its size keys even though no display picture was written for it.
  EXPECT_EQ(album_.ReadValue("gone.jpg", "ImgWidth"), "1144");
  EXPECT_TRUE(Images().empty());
}

TEST_F(PicImportTest, WidescreenWidthsAreTheSameForEveryPicture) {
  // Both options set to "W" make the width the fixed side.
  album_.WriteOption("UseDimension", "W");
  album_.WriteOption("PicScale", "W");
  Import({Plain("a.jpg"), Plain("b.jpg", 400, 300), Plain("c.jpg", 200, 300)});
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
    // Landscape, 4:3 and portrait sources all come out 858 wide.
    EXPECT_EQ(album_.ReadValue(name, "ImgWidth"), "858") << name;
    EXPECT_EQ(ReadPictureSize(dir_.File(std::string("Trip/images/") + name)).value().width, 858) << name;
  }
}

TEST_F(PicImportTest, NamesAsLongAsTheFileSystemAllowsAreImported) {
  for (const std::size_t length : {240u, 251u}) {
    // Names 240 and 251 characters long in total, ".jpg" included.
    const std::string name = std::string(length - 4, 'n') + ".jpg";
    const ImportResult result = Import({Plain(name)});
    EXPECT_EQ(result.imported, Names{name}) << length;
    EXPECT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(fs::is_regular_file(dir_.File("Trip/images/" + name))) << length;
    EXPECT_TRUE(fs::is_regular_file(dir_.File("Trip/thumbnails/" + name))) << length;
    EXPECT_EQ(album_.ReadValue(name, "ImgHeight"), "760") << length;
  }
  // Each round adds one picture, and nothing from one round is lost in the next.
  EXPECT_EQ(album_.Pictures().size(), 2u);
  EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(PicImportTest, ANameWithALineBreakIsRefusedAndNothingOfItIsWritten) {
  // "\n" and "\r" are both refused, and e.jpg after them shows that a refusal does not end the
  // import.
  const Names sources = {Plain("a\nb.jpg"), Plain("c\rd.jpg"), Plain("e.jpg")};
  const ImportResult result = Import(sources);
  EXPECT_EQ(result.imported, Names{"e.jpg"});
  EXPECT_EQ(result.refused, (Names{sources[0], sources[1]}));
  EXPECT_EQ(album_.Pictures(), Names{"e.jpg"});
  EXPECT_EQ(Images(), Names{"e.jpg"});
  EXPECT_EQ(Thumbnails(), Names{"e.jpg"});
  ASSERT_EQ(ui_.Messages().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(ui_.Messages()[i].kind, MessageKind::kError);
    // Messages come one per refused source, in source order, with the text ImportFailedText
    // builds.
    EXPECT_EQ(ui_.Messages()[i].text,
              ImportFailedText(sources[i], "a picture's file name cannot hold a line break"));
  }
}

TEST_F(PicImportTest, ANameListedInOtherLetterCaseIsWrittenUnderTheListedName) {
  // The first import lists the picture as "Port.JPG". The second source differs from it only in
  // letter case.
  Import({Plain("Port.JPG")});
  album_.WriteOption("ImpPicHeight", "380");
  const std::string source = Plain("port.jpg");
  const ImportResult result = Import({source});
  // The case-insensitive match reuses the listed name, while OrgName (below) follows the new
  // source.
  EXPECT_EQ(result.imported, Names{"Port.JPG"});
  EXPECT_EQ(album_.Pictures(), Names{"Port.JPG"});
  EXPECT_EQ(Images(), Names{"Port.JPG"}) << "no second file for the same picture";
  EXPECT_EQ(Thumbnails(), Names{"Port.JPG"});
  EXPECT_EQ(ReadPictureSize(dir_.File("Trip/images/Port.JPG")).value().height, 380);
  EXPECT_EQ(album_.ReadValue("Port.JPG", "OrgName"), source);
  EXPECT_EQ(album_.ReadValue("Port.JPG", "ImgHeight"), "380");
}

TEST_F(PicImportTest, AFailedWriteEndsTheImportAndNamesTheReason) {
  // "thumbnails" cannot be made: a file of that name is in the way.
  WriteFile(dir_.File("Trip/thumbnails"), "");
  const std::string source = Plain("a.jpg");
  const ImportResult result = Import({source, Plain("b.jpg")});
  EXPECT_EQ(result.failed_source, source);
  EXPECT_NE(result.error.find("thumbnails"), std::string::npos) << result.error;
  // The failure comes on the first source, so nothing counts as imported and b.jpg is never
  // reached.
  EXPECT_TRUE(result.imported.empty());
  ASSERT_EQ(ui_.Messages().size(), 1u);
  EXPECT_EQ(ui_.Messages()[0].text, ImportFailedText(source, result.error));
}

}  // namespace
}  // namespace zarvenna
