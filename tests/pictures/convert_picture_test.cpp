// ConvertPicture as import and rotation use it: the written size for each of
// the album's settings, the missing source, folders, replacement, and several
// outputs from one decode.
#include "pictures/convert_picture.h"

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "pictures/picture_error.h"
#include "pictures/rotate.h"
#include "pictures/stamp.h"
#include "tests/metadata/exif_writer.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::FileNames;
using testing::PixelAt;
using testing::Rgb;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Source photos of each size, made once for the whole suite.
class ConvertPictureTest : public ::testing::Test {
 protected:
  // One `TempDir` holds the source photos for the whole suite, made in the suite setup and deleted
  // in its teardown, so each size is encoded at most once.
  static void SetUpTestSuite() { photos_ = std::make_unique<TempDir>(); }
  static void TearDownTestSuite() { photos_.reset(); }

  // Returns the cached photo of this size. The file is named by its size, so a second request for
  // the same size finds it on disk and skips the encode.
  static std::string Photo(int width, int height) {
    const std::string path =
        photos_->File(std::to_string(width) + "x" + std::to_string(height) + ".jpg");
    if (!std::filesystem::exists(path)) testing::WritePhoto(path, width, height, 75);
    return path;
  }

  TempDir dir_;
  static std::unique_ptr<TempDir> photos_;
};

// Defined outside the class because it is a static data member; it stays null outside the suite's
// setup and teardown.
std::unique_ptr<TempDir> ConvertPictureTest::photos_;

// One row of the size table: the source photo, the album's cut and "use dimension" code, the
// widescreen flag and the user's turn, then the size asked for and the size `ConvertPicture` must
// write back into its width and height.
struct SizeCase {
  const char* what;
  int source_width, source_height;
  const char* cut;
  const char* use_dimension;
  bool widescreen;
  int angle;
  int width, height;                  // wanted
  int written_width, written_height;  // written
};

TEST_F(ConvertPictureTest, WritesTheSizeTheAlbumsSettingsAskFor) {
  // Worked rows: with "H", 3000 x 2000 keeps height 760 and gets width 760 * 3 / 2 = 1140, and a
  // 2:3 portrait gets 760 * 2 / 3, rounded to 507. With "W", width 1144 is kept: cut 43 gives 1144
  // * 3 / 4 = 858, and the portrait gives 1144 * 3 / 2 = 1716. Cut 169 gives 760 * 16 / 9, about
  // 1351. A quarter turn makes 3000 x 2000 stand as a portrait (507). Cut 43 then turned 270 gives
  // 760 * 3 / 4 = 570. An empty code writes exactly the wanted 1144 x 760.
  const SizeCase cases[] = {
      {"camera 3:2, album defaults", 3000, 2000, "", "H", false, 0, 1144, 760, 1140, 760},
      {"2:3 portrait keeps the height", 2000, 3000, "", "H", false, 0, 1144, 760, 507, 760},
      {"3:2 with cut 43 and W", 3000, 2000, "43", "W", false, 0, 1144, 760, 1144, 858},
      {"4:3 with W", 2048, 1536, "", "W", false, 0, 1144, 760, 1144, 858},
      {"2:3 portrait with W", 2000, 3000, "", "W", false, 0, 1144, 760, 1144, 1716},
      {"3:2 cut 32 is not cut", 3000, 2000, "32", "H", false, 0, 1144, 760, 1140, 760},
      {"3:2 cut 169", 3000, 2000, "169", "H", false, 0, 1144, 760, 1351, 760},
      {"4:3 cut 32", 2048, 1536, "32", "H", false, 0, 1144, 760, 1140, 760},
      {"3008x2000 cut 32 grows", 3008, 2000, "32", "H", false, 0, 1144, 760, 1140, 760},
      {"16:9 cut 32 grows", 1920, 1080, "32", "H", false, 0, 1144, 760, 1140, 760},
      {"3:4 portrait cut 32", 1536, 2048, "32", "H", false, 0, 1144, 760, 507, 760},
      {"turned a quarter", 3000, 2000, "", "H", false, 90, 1144, 760, 507, 760},
      {"turned half way", 3000, 2000, "", "H", false, 180, 1144, 760, 1140, 760},
      {"turned and cut 43", 3000, 2000, "43", "H", false, 270, 1144, 760, 570, 760},
      {"any other code keeps both", 3000, 2000, "", "", false, 0, 1144, 760, 1144, 760},
      {"widescreen", 3000, 2000, "", "H", true, 0, 1144, 760, 855, 760},
      {"thumbnail of 3:2", 3000, 2000, "", "H", false, 0, 75, 49, 74, 49},
      {"thumbnail of 3:2, widescreen", 3000, 2000, "", "H", true, 0, 75, 49, 56, 49},
      {"thumbnail of 4:3", 2048, 1536, "", "H", false, 0, 75, 49, 65, 49},
      {"thumbnail with W", 3000, 2000, "", "W", false, 0, 75, 49, 75, 50},
      {"same size", 300, 200, "", "H", false, 0, 999, 200, 300, 200},
  };
  // Each case writes to the same target, so every case also checks that a picture left by the case
  // before is replaced.
  for (const SizeCase& c : cases) {
    const std::string target = dir_.File("images/out.jpg");
    int width = c.width, height = c.height;
    // Width and height are passed by reference and come back holding the size actually written,
    // which is then checked against the size read from the file's header.
    ASSERT_TRUE(ConvertPicture(Photo(c.source_width, c.source_height), target, "", c.widescreen, c.cut,
                   c.angle, 95, width, height, c.use_dimension).ok());
    EXPECT_EQ(width, c.written_width) << c.what;
    EXPECT_EQ(height, c.written_height) << c.what;
    EXPECT_EQ(ReadPictureSize(target).value(), (PictureSize{width, height})) << c.what;
  }
}

// A missing source returns a `kNotFound` status naming the path. It shows no message, creates no
// target folder and leaves the passed width and height as they were.
TEST_F(ConvertPictureTest, AMissingSourceIsNotFoundAndWritesNothing) {
  testing::ScriptedUi ui;
  const std::string source = dir_.File("gone.jpg");
  int width = 1144, height = 760;
  const Status converted =
      ConvertPicture(source, dir_.File("images/gone.jpg"), "Sig", false, "", 0, 95, width, height, "H");
  EXPECT_EQ(converted.kind(), Status::Kind::kNotFound);
  EXPECT_EQ(converted.message(), "Source image file " + source + " is not found");
  EXPECT_TRUE(ui.Messages().empty()) << "the caller tells the user";
  EXPECT_FALSE(std::filesystem::exists(dir_.File("images")));
  EXPECT_EQ(width, 1144);
  EXPECT_EQ(height, 760);
}

// The target's missing folders are created, and an existing picture is replaced in place without
// disturbing other files in the folder.
TEST_F(ConvertPictureTest, CreatesTheTargetsFoldersAndReplacesAnOldPicture) {
  const std::string target = dir_.File("new album/images/p.jpg");
  WriteFile(dir_.File("new album/images/old.txt"), "");
  int width = 75, height = 49;
  ASSERT_TRUE(ConvertPicture(Photo(300, 200), target, "", false, "", 0, 95, width, height, "H").ok());
  const std::string first = ReadFile(target);
  ASSERT_FALSE(first.empty());

  // The second call asks for height 98, so the 300 x 200 photo comes out 98 * 3 / 2 = 147 wide.
  width = 150, height = 98;
  ASSERT_TRUE(ConvertPicture(Photo(300, 200), target, "", false, "", 0, 95, width, height, "H").ok());
  EXPECT_EQ(ReadPictureSize(target).value(), (PictureSize{147, 98}));
  // Only the old file and the picture remain, so no temporary file is left beside the replaced
  // picture.
  EXPECT_EQ(FileNames(dir_.File("new album/images")), (std::vector<std::string>{"old.txt", "p.jpg"}));
}

// The written picture carries none of the source's metadata: the text "Exif" appears nowhere in
// the output bytes.
TEST_F(ConvertPictureTest, CarriesNoMetadataOver) {
  const std::string camera = dir_.File("camera.jpg");
  WriteFile(camera, testing::WithExifSegment(ReadFile(Photo(300, 200))));
  int width = 150, height = 100;
  ASSERT_TRUE(ConvertPicture(camera, dir_.File("out.jpg"), "", false, "", 0, 95, width, height, "").ok());
  EXPECT_EQ(ReadFile(dir_.File("out.jpg")).find("Exif"), std::string::npos);
}

// Each case must return a failed status and leave no p.jpg: a target folder that would have to sit
// below a regular file, an angle that is not a quarter turn, a zero height with "H", no size at
// all, and a width above the 65535 pixels a JPEG can hold.
TEST_F(ConvertPictureTest, RaisesAnErrorForWhatItCannotDo) {
  const std::string source = Photo(300, 200);
  WriteFile(dir_.File("a file"), "x");
  struct Case {
    const char* what;
    std::string target;
    int angle;
    int width, height;
    const char* use_dimension;
  } const cases[] = {
      {"folder below a file", dir_.File("a file/images/p.jpg"), 0, 75, 49, "H"},
      {"angle of no quarter turn", dir_.File("p.jpg"), 45, 75, 49, "H"},
      {"no height to keep", dir_.File("p.jpg"), 0, 75, 0, "H"},
      {"no size at all", dir_.File("p.jpg"), 0, 0, 0, ""},
      {"larger than a JPEG", dir_.File("p.jpg"), 0, 70000, 49, ""},
  };
  for (const Case& c : cases) {
    int width = c.width, height = c.height;
    EXPECT_FALSE(
        ConvertPicture(source, c.target, "", false, "", c.angle, 95, width, height, c.use_dimension)
            .ok())
        << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir_.File("p.jpg"))) << c.what;
  }
}

// A picture of four even quarters, red, green / blue, white, for telling
// which way it stands.
Bitmap Quarters(int width, int height) {
  // Starts from all red, then paints every pixel by its quarter, so the test reads each quarter's
  // colour from its centre.
  Bitmap picture = testing::Filled(width, height, {255, 0, 0});
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2, bottom = y >= height / 2;
      const Rgb colour = bottom ? (right ? Rgb{255, 255, 255} : Rgb{0, 0, 255})
                                : (right ? Rgb{0, 255, 0} : Rgb{255, 0, 0});
      testing::SetPixel(picture, x, y, colour);
    }
  }
  return picture;
}

// Mirrors each row by copying pixel x to `width - 1 - x`. This stands for what a camera stores for
// EXIF orientation 2.
Bitmap MirroredLeftToRight(const Bitmap& picture) {
  Bitmap mirrored(picture.width(), picture.height());
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      testing::SetPixel(mirrored, picture.width() - 1 - x, y, PixelAt(picture, x, y));
    }
  }
  return mirrored;
}

// A JPEG of `stored` whose EXIF Orientation is `orientation`, as a camera writes it.
std::string WithOrientation(const Bitmap& stored, int orientation) {
  // Quality 100 keeps the four quarters' colours close to exact, so that the later `Near` checks
  // have room for the conversion's own JPEG loss.
  const std::string jpeg = EncodeJpeg(stored, 100);
  const std::string tiff =
      testing::TiffWriter(false).Add(testing::Short(0x0112, {static_cast<std::uint32_t>(orientation)})).Build();
  // The EXIF segment is inserted right after the first two bytes, the JPEG start-of-image marker,
  // which is where a camera places it.
  return jpeg.substr(0, 2) + testing::ExifSegment(tiff) + jpeg.substr(2);
}

// Allows up to 39 per channel, enough for JPEG loss at the edges of colour blocks while still
// telling red, green, blue and white apart.
bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

// Whatever way the camera stored it, the written picture must stand upright: red and green on top,
// blue and white below, at 240 x 160 proportions.
TEST_F(ConvertPictureTest, APictureStandsUprightByItsExifOrientation) {
  const Bitmap upright = Quarters(240, 160);
  struct Case {
    int orientation;
    Bitmap stored;  // what the camera stored for the upright picture
  };
  Case cases[] = {{1, upright.Clone()},
                  {3, Rotate180(upright)},
                  {6, Rotate90(upright)},  // the viewer turns it clockwise
                  {8, Rotate270(upright)},
                  {2, MirroredLeftToRight(upright)}};
  for (Case& c : cases) {
    // One size is smaller and one larger than the 240 x 160 source, so both reducing and enlarging
    // keep the orientation.
    for (const auto& [width, height] : {std::pair{120, 80}, std::pair{480, 320}}) {
      const std::string source = dir_.File("o" + std::to_string(c.orientation) + ".jpg");
      WriteFile(source, WithOrientation(c.stored, c.orientation));
      int w = width, h = height;
      ASSERT_TRUE(ConvertPicture(source, dir_.File("out.jpg"), "", false, "", 0, 95, w, h, "H").ok());
      ASSERT_EQ((PictureSize{w, h}), (PictureSize{width, height})) << c.orientation;
      const Bitmap written = DecodeJpegFile(dir_.File("out.jpg"));
      const Rgb expected[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
      for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
          // Samples the centre of each quarter: at 120 x 80, the columns are x = 30 and 90 and the
          // rows y = 20 and 60.
          const Rgb seen = PixelAt(written, w / 4 + column * w / 2, h / 4 + row * h / 2);
          EXPECT_TRUE(Near(seen, expected[row][column]))
              << "orientation " << c.orientation << " at " << width << ", quarter " << row << column;
        }
      }
    }
  }
}

// The user's angle applies to the picture after its EXIF orientation has made it upright: a 90
// turn of the 240 x 160 picture gives 80 x 120 at height 120.
TEST_F(ConvertPictureTest, TheUsersTurnTurnsTheUprightPicture) {
  const Bitmap upright = Quarters(240, 160);
  const std::string source = dir_.File("o6.jpg");
  WriteFile(source, WithOrientation(Rotate90(upright), 6));
  int w = 80, h = 120;
  ASSERT_TRUE(ConvertPicture(source, dir_.File("out.jpg"), "", false, "", 90, 95, w, h, "H").ok());
  EXPECT_EQ((PictureSize{w, h}), (PictureSize{80, 120}));
  const Bitmap written = DecodeJpegFile(dir_.File("out.jpg"));
  // Turned counter-clockwise: the green quarter is now top left.
  EXPECT_TRUE(Near(PixelAt(written, 20, 30), Rgb{0, 255, 0}));
  EXPECT_TRUE(Near(PixelAt(written, 60, 90), Rgb{0, 0, 255}));
}

// Stripes finer than the result's pixels must average out to an even grey: a
// scaler that samples a few source pixels per result pixel turns them into
// broad bands of light and dark (moire).
TEST_F(ConvertPictureTest, FineStripesReducedFiveTimesBecomeAnEvenGrey) {
  // For a period of 2, columns alternate white and black, so an even reduction averages to 255 / 2
  // = 127 in every pixel.
  for (int period : {2}) {
    Bitmap stripes(1000, 500);
    for (int y = 0; y < stripes.height(); ++y) {
      for (int x = 0; x < stripes.width(); ++x) {
        const std::uint8_t v = x % period == 0 ? 255 : 0;
        testing::SetPixel(stripes, x, y, {v, v, v});
      }
    }
    const int average = 255 / period;
    const std::string source = dir_.File("stripes.jpg");
    WriteFile(source, EncodeJpeg(stripes, 100));
    // 1000 x 500 is reduced five times, to 200 x 100.
    int w = 200, h = 100;
    // Quality 100 on the output keeps JPEG loss from hiding or causing bands, so the spread seen
    // is the scaler's.
    ASSERT_TRUE(ConvertPicture(source, dir_.File("out.jpg"), "", false, "", 0, 100, w, h, "H").ok());
    const Bitmap written = DecodeJpegFile(dir_.File("out.jpg"));
    int lowest = 255, highest = 0;
    // A 4-pixel border is skipped, so only the inner pixels must lie within 12 of the average. The
    // green channel stands for all three, since the stripes are grey.
    for (int y = 4; y < written.height() - 4; ++y) {
      for (int x = 4; x < written.width() - 4; ++x) {
        lowest = std::min<int>(lowest, PixelAt(written, x, y).g);
        highest = std::max<int>(highest, PixelAt(written, x, y).g);
      }
    }
    EXPECT_GE(lowest, average - 12) << "period " << period;
    EXPECT_LE(highest, average + 12) << "period " << period;
  }
}

// The thumbnail shares the display picture's decode, which may be larger than
// a decode for the thumbnail alone: its pixels may differ by a little, never
// its size.
TEST_F(ConvertPictureTest, OneDecodeWritesTheSameFilesAsSeparateCalls) {
  // Cut, turn, widescreen and "W" are varied together, so the shared decode is checked when the
  // picture is cropped, turned and sized by width.
  struct Case {
    const char* cut;
    int angle;
    bool widescreen;
    const char* use_dimension;
  } const cases[] = {{"", 0, false, "H"}, {"43", 90, false, "H"}, {"169", 270, true, "W"}};
  for (const Case& c : cases) {
    TempDir dir;
    const std::string source = Photo(900, 600);
    int display_width = 1144, display_height = 760;
    // Reference files from two separate calls: a display picture with a stamp, and a thumbnail
    // without one.
    ASSERT_TRUE(ConvertPicture(source, dir.File("one/images/p.jpg"), "Zarvenna ©", c.widescreen, c.cut,
                   c.angle, 90, display_width, display_height, c.use_dimension).ok());
    int thumb_width = 75, thumb_height = 49;
    ASSERT_TRUE(ConvertPicture(source, dir.File("one/thumbnails/p.jpg"), "", c.widescreen, c.cut, c.angle,
                   90, thumb_width, thumb_height, c.use_dimension).ok());

    PictureTarget targets[] = {
        {dir.File("both/images/p.jpg"), "Zarvenna ©", c.widescreen, 90, 1144, 760,
         c.use_dimension},
        {dir.File("both/thumbnails/p.jpg"), "", c.widescreen, 90, 75, 49, c.use_dimension},
    };
    // One call with both targets writes both files and updates each target's width and height to
    // what it wrote.
    ASSERT_TRUE(ConvertPictureToTargets(source, c.cut, c.angle, targets).ok());

    // The display picture must match the separate call byte for byte. The thumbnail is compared
    // only by size, since it may come from a larger decode.
    EXPECT_EQ(ReadFile(dir.File("both/images/p.jpg")), ReadFile(dir.File("one/images/p.jpg")))
        << c.cut << " " << c.angle;
    EXPECT_EQ(targets[0].width, display_width);
    EXPECT_EQ(targets[0].height, display_height);
    EXPECT_EQ(targets[1].width, thumb_width);
    EXPECT_EQ(targets[1].height, thumb_height);

    // Rendered in memory, the files are the same bytes, and nothing is written.
    PictureTarget in_memory[] = {
        {dir.File("memory/images/p.jpg"), "Zarvenna ©", c.widescreen, 90, 1144, 760,
         c.use_dimension},
        {dir.File("memory/thumbnails/p.jpg"), "", c.widescreen, 90, 75, 49, c.use_dimension},
    };
    // `RenderPictureTargets` returns the encoded files in target order and writes nothing. Its
    // second file matches the shared-decode thumbnail, not the thumbnail made on its own.
    const std::vector<std::string> files = RenderPictureTargets(source, c.cut, c.angle, in_memory);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], ReadFile(dir.File("one/images/p.jpg")));
    EXPECT_EQ(files[1], ReadFile(dir.File("both/thumbnails/p.jpg")));
    EXPECT_EQ(in_memory[1].width, thumb_width);
    EXPECT_FALSE(std::filesystem::exists(dir.File("memory")));
  }
}

TEST_F(ConvertPictureTest, TheStampIsABlackTextOnAWhiteBoxInTheTopLeftCorner) {
  // A dark grey source at quality 100: the box shows up white, the text black
  // inside it, and the picture goes on unchanged outside it.
  const std::string source = dir_.File("grey.jpg");
  // The 60-grey source at quality 100 makes the white box and black text stand apart from the
  // rest, which stays below 70.
  WriteFile(source, EncodeJpeg(testing::Filled(400, 200, {60, 60, 60}), 100));
  int width = 400, height = 200;
  ASSERT_TRUE(ConvertPicture(source, dir_.File("stamped.jpg"), "Ann Example", false, "", 0, 100, width,
                 height, "").ok());
  const Bitmap stamped = DecodeJpegFile(dir_.File("stamped.jpg"));
  // `StampExtent` gives the box's size in pixels from the top left corner, and the asserts make
  // sure the box is large enough for the samples below.
  const TextExtent box = StampExtent("Ann Example");
  ASSERT_GT(box.width, 40);
  ASSERT_GT(box.height, 8);

  int ink = 0;
  for (int y = 0; y < box.height; ++y) {
    // Counts pixels inside the box whose red is below 100; more than 20 of them means text was
    // drawn into the white box.
    for (int x = 0; x < box.width; ++x) ink += testing::PixelAt(stamped, x, y).r < 100;
  }
  EXPECT_GT(ink, 20) << "the text is drawn";
  EXPECT_GT(testing::PixelAt(stamped, 1, box.height / 2).r, 230) << "the leading blank is white";
  // Three pixels right of the box and three below it, the source's dark grey must show, so the box
  // covers no more than its extent.
  EXPECT_LT(testing::PixelAt(stamped, box.width + 3, box.height / 2).r, 70) << "right of the box";
  EXPECT_LT(testing::PixelAt(stamped, box.width / 2, box.height + 3).r, 70) << "below the box";
}

}  // namespace
}  // namespace zarvenna
