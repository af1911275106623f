// Decoding and encoding through libjpeg: the colour spaces cameras and editors
// write, the header-only size, and what an encoded file holds.
#include "pictures/jpeg_codec.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/picture_error.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::PixelAt;
using testing::Rgb;
using testing::TempDir;
using testing::WriteFile;

// The largest of the three per-channel absolute differences, so one tolerance bounds every channel
// at once: (10,20,30) against (12,15,30) gives max(2,5,0) = 5.
int Distance(Rgb a, Rgb b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The largest channel difference over the whole picture.
int MaxDistance(const Bitmap& a, const Bitmap& b) {
  // Only `a` sets the loop bounds, so `b` must be at least as wide and as tall as `a`.
  int worst = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      worst = std::max(worst, Distance(PixelAt(a, x, y), PixelAt(b, x, y)));
    }
  }
  return worst;
}

TEST(JpegCodec, AnEncodedPictureDecodesToTheSameSizeAndNearlyTheSamePixels) {
  TempDir dir;
  // JPEG codes whole 8×8 blocks. The partial blocks on the right and bottom edges must be cropped
  // back, and this checks that they are, down to the exact 67×45 size.
  const Bitmap picture = testing::NoisyGradient(67, 45);  // sides that are no multiple of 8
  // Quality 100 keeps the loss small. Even so, the seeded noise does not survive exactly, which is
  // why the tolerance below is 24 and not 0.
  WriteJpegFile(picture, 100, dir.File("a.jpg"));
  const Bitmap decoded = DecodeJpegFile(dir.File("a.jpg"));
  ASSERT_EQ(decoded.width(), 67);
  ASSERT_EQ(decoded.height(), 45);
  EXPECT_LE(MaxDistance(decoded, picture), 24);
}

TEST(JpegCodec, GrayscaleFilesAreExpandedToThreeEqualChannels) {
  TempDir dir;
  // The sample values are i·2 for i from 0 to 127, so they run 0, 2, … 254 and none of them wraps
  // past a byte.
  std::vector<std::uint8_t> gray(16 * 8);
  for (std::size_t i = 0; i < gray.size(); ++i) gray[i] = static_cast<std::uint8_t>(i * 2);
  // The samples are fed in and stored as one-component grayscale, a colour space the codec itself
  // never writes.
  WriteFile(dir.File("gray.jpg"), testing::EncodeRaw(gray, 16, 8, JCS_GRAYSCALE, JCS_GRAYSCALE));
  const Bitmap decoded = DecodeJpegFile(dir.File("gray.jpg"));
  ASSERT_EQ(decoded.width(), 16);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Rgb p = PixelAt(decoded, x, y);
      ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
      // EncodeRaw's default quality is 95, so each gray value comes back only within 6 of what was
      // written.
      EXPECT_NEAR(p.r, gray[y * 16 + x], 6);
    }
  }
}

TEST(JpegCodec, AdobeCmykAndYcckFilesAreConvertedToRgb) {
  // Adobe's CMYK is stored inverted (255 = no ink), which libjpeg marks with
  // the Adobe segment it writes. Magenta ink only gives magenta; black ink
  // only gives black; half black ink over cyan ink gives a dark cyan.
  struct Case {
    // The stored values are inverted, so 255 means no ink. The expected RGB matches each of C, M
    // and Y times K over 255. For the third case that gives R = 0·128/255 = 0 and G = B =
    // 255·128/255 = 128.
    std::uint8_t c, m, y, k;  // as stored
    Rgb expected;
  } const inks[] = {
      {255, 0, 255, 255, {255, 0, 255}},
      {255, 255, 255, 0, {0, 0, 0}},
      {0, 255, 255, 128, {0, 128, 128}},
  };
  // The same CMYK samples are stored once as CMYK and once as YCCK, which libjpeg converts to
  // while compressing. The decoder must undo both to reach the same colours.
  for (J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
    for (const Case& ink : inks) {
      // A fresh directory for each case keeps one case's file from being read by another.
      TempDir dir;
      std::vector<std::uint8_t> samples;
      // 256 identical pixels, each four interleaved bytes C, M, Y, K.
      for (int i = 0; i < 16 * 16; ++i) samples.insert(samples.end(), {ink.c, ink.m, ink.y, ink.k});
      // Quality 100 keeps a flat colour within the tolerance of 3 checked below.
      WriteFile(dir.File("cmyk.jpg"), testing::EncodeRaw(samples, 16, 16, JCS_CMYK, stored, 100));
      const Bitmap decoded = DecodeJpegFile(dir.File("cmyk.jpg"));
      ASSERT_EQ(decoded.width(), 16);
      // Every pixel holds the same ink, so any one pixel stands for the picture. (5,5) is simply
      // an inside pixel.
      EXPECT_LE(Distance(PixelAt(decoded, 5, 5), ink.expected), 3)
          << (stored == JCS_CMYK ? "CMYK " : "YCCK ") << int(ink.c) << "," << int(ink.m) << ","
          << int(ink.y) << "," << int(ink.k);
    }
  }
}

TEST(JpegCodec, ReadPictureSizeAgreesWithAFullDecode) {
  TempDir dir;
  const std::string photo = EncodeJpeg(testing::NoisyGradient(123, 77), 80);
  WriteFile(dir.File("plain.jpg"), photo);
  // The camera copy has an APP1 EXIF segment in front of the JFIF segment, which a header reader
  // has to step over.
  WriteFile(dir.File("camera.jpg"), testing::WithExifSegment(photo));
  // A 9×31 grayscale file of all 7s covers odd sides and a single-component frame.
  WriteFile(dir.File("gray.jpg"), testing::EncodeRaw(std::vector<std::uint8_t>(9 * 31, 7), 9, 31,
                                                     JCS_GRAYSCALE, JCS_GRAYSCALE));
  for (const char* name : {"plain.jpg", "camera.jpg", "gray.jpg"}) {
    const Bitmap decoded = DecodeJpegFile(dir.File(name));
    EXPECT_EQ(ReadPictureSize(dir.File(name)).value(), (PictureSize{decoded.width(), decoded.height()}))
        << name;
  }
  // Checks the camera file against the size it was made with, not only against the decoder, so
  // both agreeing on a wrong size still fails.
  EXPECT_EQ(ReadPictureSize(dir.File("camera.jpg")).value(), (PictureSize{123, 77}));
}

TEST(JpegCodec, ReadPictureSizeNeedsOnlyTheHeaders) {
  // The compressed data is cut off: a decode fails, the size is still known.
  TempDir dir;
  const std::string photo = EncodeJpeg(testing::NoisyGradient(200, 100), 90);
  // The headers sit at the front and are small, so keeping half of the file keeps them whole and
  // cuts only the compressed data.
  WriteFile(dir.File("cut.jpg"), photo.substr(0, photo.size() / 2));
  EXPECT_EQ(ReadPictureSize(dir.File("cut.jpg")).value(), (PictureSize{200, 100}));
  EXPECT_THROW(DecodeJpegFile(dir.File("cut.jpg")), PictureError);
}

TEST(JpegCodec, QualityIsClampedToOneToHundred) {
  const Bitmap picture = testing::NoisyGradient(40, 30);
  // Out-of-range qualities must produce byte-for-byte the file of the nearest end. This holds only
  // because EncodeJpeg gives the same bytes for the same input and quality.
  EXPECT_EQ(EncodeJpeg(picture, 0), EncodeJpeg(picture, 1));
  EXPECT_EQ(EncodeJpeg(picture, -20), EncodeJpeg(picture, 1));
  EXPECT_EQ(EncodeJpeg(picture, 250), EncodeJpeg(picture, 100));
  // Quality really changes the output, so the equalities above are not true just because every
  // quality gives one file.
  EXPECT_NE(EncodeJpeg(picture, 1), EncodeJpeg(picture, 100));
  EXPECT_LT(EncodeJpeg(picture, 10).size(), EncodeJpeg(picture, 95).size());
}

// The markers of a JPEG file up to its first scan.
std::vector<int> MarkersBeforeScan(const std::string& jpeg) {
  std::vector<int> markers;
  // Skips the SOI marker FF D8 at bytes 0 and 1.
  std::size_t at = 2;  // after SOI
  // Each segment needs four bytes (FF, marker, two length bytes). Parsing stops on a truncated
  // file or on a byte that does not start a marker.
  while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
    const int marker = static_cast<unsigned char>(jpeg[at + 1]);
    markers.push_back(marker);
    // SOS is followed by entropy-coded data rather than length-delimited segments, so reading
    // stops once it is recorded.
    if (marker == 0xDA) break;
    // The big-endian length counts its own two bytes but not the marker. A JFIF APP0 of length 16
    // at offset 2 therefore moves `at` to 2 + 2 + 16 = 20.
    at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]));
  }
  return markers;
}

TEST(JpegCodec, WritesBaselineJfifWithNothingElse) {
  const std::string jpeg = EncodeJpeg(testing::NoisyGradient(300, 200), 95);
  ASSERT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
  // SOI (2 bytes), the APP0 marker (2) and its length (2) put the JFIF identifier at offset 6.
  EXPECT_EQ(jpeg.substr(6, 5), std::string("JFIF\0", 5));
  EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");
  const std::vector<int> markers = MarkersBeforeScan(jpeg);
  EXPECT_EQ(markers.front(), 0xE0);  // APP0 JFIF only
  for (int marker : markers) {
    // APP1 to APP15 would carry EXIF, ICC and similar data, and none may be written.
    EXPECT_FALSE(marker >= 0xE1 && marker <= 0xEF) << "application segment " << std::hex << marker;
    // SOF1 to SOF15 are non-baseline frames. C4 (DHT), C8 and CC (DAC) share that range without
    // being frames, so they are let through.
    EXPECT_FALSE(marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                 marker != 0xCC)
        << "not a baseline frame: " << std::hex << marker;
  }
  // A baseline frame (SOF0) must actually be present.
  EXPECT_NE(std::find(markers.begin(), markers.end(), 0xC0), markers.end());
}

}  // namespace
}  // namespace zarvenna
