/*
 * Checks four small helpers against tables of inputs: colour integers written as six hex digits
 * with red first, a box side kept in a picture's proportions, token replacement in one line of a
 * list regardless of letter case, and month/day/year date text. Each case is checked in a loop
 * under SCOPED_TRACE, so a failure names the case that broke.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/color_hex.h"
#include "document/date_text.h"
#include "app/proportional_side.h"
#include "site/replace_token.h"

namespace zarvenna {
namespace {

using List = std::vector<std::string>;

TEST(ColorHexTest, StoresRedGreenBlueFromALowRedValue) {
  struct Case {
    std::uint32_t color;
    const char* hex;
  };
  // Each case is checked both ways. ColorToHex must give the text, and HexToColor must read that
  // text back to the exact integer, so the table holds only values with nothing above the low
  // three bytes. For 0x5A6874 the low byte 0x74 is written first, then 0x68, then 0x5A.
  const Case cases[] = {
      {0x000000, "000000"}, {0x0000FF, "FF0000"},  // red is the low byte
      {0x00FF00, "00FF00"}, {0xFF0000, "0000FF"},
      {0x5A6874, "74685A"},  // the default picture background
      {0x0A0B0C, "0C0B0A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(ColorToHex(c.color), c.hex);
    EXPECT_EQ(HexToColor(c.hex), c.color);
  }
  // Only the low 24 bits are written, in the order 56, 34, 12; the top byte 0xFF drops out.
  EXPECT_EQ(ColorToHex(0xFF123456), "563412") << "bits above blue are ignored";
  EXPECT_EQ(HexToColor("ffcc00"), 0x00CCFFu) << "lower-case digits read too";
}

TEST(ColorHexTest, RefusesAnythingButSixHexDigits) {
  // Several bad inputs are exactly six characters long and fail for another reason: a '#', a sign,
  // a space, a non-hex digit or a "0x" prefix. So a length of six is not enough, and every one of
  // them must give std::nullopt.
  for (const char* bad : {"", "FFF", "FFFFFFF", "#FFFFF", "GG0000", "+FFFFF", " FFFFF", "0x1234"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(HexToColor(bad), std::nullopt);
  }
}

TEST(ProportionalSideTest, FitsThePictureAndRoundsTiesToEven) {
  struct Case {
    int picture_width, picture_height, width, height;
    int expected_width, expected_height;
  };
  // The side asked for follows the picture's ratio, and the box's other side is ignored. For
  // example, 1600x1200 in a box 800 wide gives 800 x 1200 / 1600 = 600 high, whatever the box's
  // 999. Halves go to the even neighbour, so 4x1 at widths 2, 6, 10 and 14 gives heights 0, 2, 2
  // and 4.
  const Case cases[] = {
      {1600, 1200, 800, 999, 800, 600},  // landscape: height follows width
      {1200, 1600, 999, 800, 600, 800},  // portrait: width follows height
      {1000, 1000, 300, 200, 200, 200},  // square counts as portrait
      {4, 1, 2, 99, 2, 0},               // 0.5 rounds to 0
      {4, 1, 6, 99, 6, 2},               // 1.5 rounds to 2
      {4, 1, 10, 99, 10, 2},             // 2.5 rounds to 2
      {4, 1, 14, 99, 14, 4},             // 3.5 rounds to 4
      {3, 1, 4, 99, 4, 1},               // 1.33 rounds down
      {3, 2, 1000, 99, 1000, 667},       // 666.67 rounds up
      {0, 100, 320, 240, 320, 240},      // no proportions: the box as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.picture_width << "x" << c.picture_height << " in "
                                      << c.width << "x" << c.height);
    // The last argument picks the side, so "w" and "h" are asked for separately on the same case.
    EXPECT_EQ(ProportionalSide(c.picture_width, c.picture_height, c.width, c.height, "w"),
              c.expected_width);
    EXPECT_EQ(ProportionalSide(c.picture_width, c.picture_height, c.width, c.height, "h"),
              c.expected_height);
  }
}

TEST(ReplaceTokenTest, ReplacesEveryOccurrenceIgnoringLetterCase) {
  struct Case {
    const char* line;
    const char* token;
    const char* replacement;
    const char* expected;
    bool changed;
  };
  const Case cases[] = {
      {"<title>~~ALBUM_TITLE~~</title>", "~~ALBUM_TITLE~~", "Trip", "<title>Trip</title>", true},
      {"~~charset~~ ~~CharSet~~ ~~CHARSET~~", "~~charset~~", "utf-8", "utf-8 utf-8 utf-8", true},
      {"no token", "~~X~~", "y", "no token", false},
      {"~~X~~", "~~X~~", "", "", true},
      {"~~X~~", "~~x~~", "~~X~~", "~~X~~", false},  // same text: not a change
      {"a~~X~~b", "~~X~~", "[~~X~~]", "a[~~X~~]b", true},  // the replacement is not rescanned
      {"~~X~~~~X~~", "~~X~~", "~~X~~~~X~~", "~~X~~~~X~~~~X~~~~X~~", true},
      {"\xC3\x89t\xC3\xA9 ~~T~~", "~~t~~", "\xC3\xA9", "\xC3\x89t\xC3\xA9 \xC3\xA9", true},
      {"aaaa", "aa", "b", "bb", true},               // occurrences do not overlap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The line to change sits between two others and index 1 is passed, so the check also shows
    // that no other line of the list is touched.
    List lines{"before", c.line, "after"};
    // The result tells whether the line's text ended up different, not whether the token was
    // found: replacing ~~X~~ with the same text returns false.
    EXPECT_EQ(ReplaceToken(c.token, c.replacement, lines, 1), c.changed);
    EXPECT_EQ(lines, (List{"before", c.expected, "after"}));
  }
}

TEST(ReplaceTokenTest, EmptyTokenOrMissingLineChangesNothing) {
  List lines{"~~X~~"};
  // An empty token is refused outright, even though the line holds text.
  EXPECT_FALSE(ReplaceToken("", "y", lines, 0));
  // Index 1 is one past the single line, so the call returns false and the list stays as it was.
  EXPECT_FALSE(ReplaceToken("~~X~~", "y", lines, 1));
  EXPECT_EQ(lines, List{"~~X~~"});
}

TEST(DateTextTest, WritesMonthDayYearWithSlashes) {
  // Month and day are padded to two digits and the year to four, so year 987 is written as 0987.
  EXPECT_EQ(DateText(2024, 3, 7), "03/07/2024");
  EXPECT_EQ(DateText(1999, 12, 31), "12/31/1999");
  EXPECT_EQ(DateText(987, 1, 1), "01/01/0987");
  // Today's date cannot be fixed in a test, so only its shape is checked: ten characters with
  // slashes at positions 2 and 5.
  const std::string today = TodayText();
  ASSERT_EQ(today.size(), 10u);
  EXPECT_EQ(today[2], '/');
  EXPECT_EQ(today[5], '/');
}

}  // namespace
}  // namespace zarvenna
