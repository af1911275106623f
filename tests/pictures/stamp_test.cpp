// The signature stamp and the text measuring the picture pages share with it.
#include "pictures/stamp.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/pictures/picture_fixtures.h"

namespace zarvenna {
namespace {

using testing::Filled;
using testing::PixelAt;
using testing::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

TEST(Stamp, TheTextHasOneBlankBeforeAndAfterIt) {
  EXPECT_EQ(StampText("Ann"), " Ann ");
  EXPECT_EQ(StampText(""), "");
  EXPECT_EQ(StampExtent("Ann"), MeasureText(" Ann "));
  EXPECT_GT(StampExtent("Ann").width, MeasureText("Ann").width);
}

TEST(Stamp, AnEmptySignatureDrawsNothing) {
  Bitmap picture = Filled(50, 20, kBlack);
  DrawStamp(picture, "");
  EXPECT_TRUE(picture == Filled(50, 20, kBlack));
  EXPECT_EQ(StampExtent(""), (TextExtent{0, 0}));
}

TEST(Stamp, TheWhiteBoxCoversExactlyTheMeasuredExtent) {
  // A black picture shows the box: its outer edge is white blank space (the
  // leading blank on the left, the line's top above the capitals), and the
  // first pixel outside it on each side is still black.
  const TextExtent box = StampExtent("Stamp");
  Bitmap picture = Filled(200, 40, kBlack);
  DrawStamp(picture, "Stamp");
  for (int y = 0; y < box.height; ++y) {
    EXPECT_EQ(PixelAt(picture, 0, y), kWhite) << "left edge, row " << y;
    EXPECT_EQ(PixelAt(picture, box.width, y), kBlack) << "right of the box, row " << y;
  }
  for (int x = 0; x < box.width; ++x) {
    EXPECT_EQ(PixelAt(picture, x, 0), kWhite) << "top edge, column " << x;
    EXPECT_EQ(PixelAt(picture, x, box.height), kBlack) << "below the box, column " << x;
  }
}

TEST(Stamp, IsEightPointTextOfAReadableSize) {
  // 8 points at 96 dpi are 10.7 pixels: a line of about 12 to 14 pixels.
  const TextExtent line = MeasureText("Hxg");
  EXPECT_GE(line.height, 11);
  EXPECT_LE(line.height, 16);
  EXPECT_GT(line.width, 12);
  EXPECT_LT(line.width, 40);
}

TEST(Stamp, UnicodeTextIsMeasuredAndDrawnCharacterByCharacter) {
  const std::string text = "Zoë Ωμέγα Жук";  // Latin, Greek and Cyrillic
  const TextExtent extent = MeasureText(text);
  EXPECT_GT(extent.width, MeasureText("Zoe").width * 3);
  // Each character gets its own advance: three bytes of "ë" are not three glyphs.
  EXPECT_EQ(MeasureText("ë").width, MeasureText("e").width);
  Bitmap picture = Filled(300, 30, kWhite);
  DrawStamp(picture, text);
  int ink = 0;
  for (int y = 0; y < extent.height; ++y) {
    for (int x = 0; x < extent.width; ++x) ink += PixelAt(picture, x, y).r < 128;
  }
  EXPECT_GT(ink, 40);
}

TEST(Stamp, BrokenUtf8AndTinyPicturesAreHandled) {
  EXPECT_GT(MeasureText("a\xFF\xC3").width, MeasureText("a").width);  // replacement glyphs
  Bitmap tiny = Filled(3, 2, kBlack);
  DrawStamp(tiny, "A long signature that does not fit");
  EXPECT_EQ(PixelAt(tiny, 0, 0), kWhite);
  EXPECT_EQ(PixelAt(tiny, 2, 1), kWhite);
}

TEST(Stamp, MeasuringFromSeveralThreadsAgrees) {
  const TextExtent expected = MeasureText("Threads");
  std::vector<std::thread> threads;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        Bitmap picture = Filled(80, 20, kBlack);
        DrawStamp(picture, "Threads");
        if (MeasureText("Threads") != expected) ++mismatches;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace zarvenna
