// The engine's one file-name guard, its line splitters and its trims.
#include "platform/text_helpers.h"

#include <gtest/gtest.h>

namespace zarvenna {
namespace {

using List = std::vector<std::string>;

TEST(PlainFileNameTest, RefusesEveryNameThatCouldLeaveItsFolder) {
  using namespace std::string_literals;
  for (const std::string& bad : {""s, "."s, ".."s, "../x.jpg"s, "a/b.jpg"s, "/etc/passwd"s,
                                "..\\x.jpg"s, "a\\b.jpg"s, "a\nb.jpg"s, "a\rb.jpg"s,
                                "a\0b.jpg"s}) {
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
  }
  for (const char* good : {"DSC_0001.JPG", "..jpg", "a..b.jpg", "caf\xC3\xA9.jpg", " x.jpg",
                           "x<img>.jpg"}) {
    EXPECT_TRUE(IsPlainFileName(good)) << good;
  }
}

// The two splitters differ on purpose: a file's last line break ends its last
// line, a stored text keeps every piece it was given.
TEST(SplitLinesTest, FileLinesAndStoredPiecesDifferOnlyAtTheEnd) {
  struct Case {
    const char* text;
    List lines;
    List pieces;
  };
  const Case cases[] = {
      {"", {}, {""}},
      {"a", {"a"}, {"a"}},
      {"a\n", {"a"}, {"a", ""}},
      {"a\r\n", {"a"}, {"a", ""}},
      {"a\r", {"a"}, {"a", ""}},
      {"a\n\nb", {"a", "", "b"}, {"a", "", "b"}},
      {"\n", {""}, {"", ""}},
      {"a\r\nb\rc\nd", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitLines(c.text), c.lines);
    EXPECT_EQ(SplitAtLineBreaks(c.text), c.pieces);
  }
}

TEST(TrimTest, EachTrimStripsWhatItsNameSays) {
  const std::string text = "\r\t x\xC3\xA9 \t\r";
  EXPECT_EQ(TrimSpaces(" \tx\t "), "\tx\t");
  EXPECT_EQ(TrimBlanks(text), "\r\t x\xC3\xA9 \t\r");
  EXPECT_EQ(TrimBlanks(" \tx\t "), "x");
  EXPECT_EQ(TrimBlanksAndCr(text), "x\xC3\xA9");
  EXPECT_EQ(TrimControlsAndBlanks("\x01\x1F x \x7F"), "x \x7F");
  EXPECT_EQ(TrimControlsAndBlanks("\xA0x\xA0"), "\xA0x\xA0") << "UTF-8 bytes stay";
}

TEST(TextBetweenTest, TakesTheTrimmedTextBetweenTheMarkers) {
  struct Case {
    const char* text;
    const char* start;
    const char* end;
    const char* expected;
  };
  const Case cases[] = {
      {"<a href=\"x.htm\">label</a>", "\">", "</a>", "label"},
      {"a[ one ]b[ two ]", "[", "]", "one"},            // first start, next end
      {"]x[ y ", "[", "]", "y"},                        // end before start is not used
      {"<b>\t open to the end \r\n", "<b>", "</b>", "open to the end"},  // no end marker
      {"no start here", "<b>", "</b>", ""},
      {"<B>upper</B>", "<b>", "</b>", ""},              // markers match with exact case
      {"<b></b>", "<b>", "</b>", ""},
      {"<b> caf\xC3\xA9 </b>", "<b>", "</b>", "caf\xC3\xA9"},
      {"text", "", "x", ""},                            // an empty start marker marks nothing
      {"<b> all </b>", "<b>", "", "all </b>"},          // nor does an empty end marker
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextBetween(c.text, c.start, c.end), c.expected);
  }
}

TEST(SplitLinesTest, BreaksAtTheSeparatorAndAtLineEnds) {
  struct Case {
    const char* text;
    const char* separator;
    List expected;
  };
  const Case cases[] = {
      {"a<br>b<br>c", "<br>", {"a", "b", "c"}},
      {"a<BR>b", "<br>", {"a<BR>b"}},               // the separator matches with exact case
      {"a<br>", "<br>", {"a"}},                     // a final break adds no line
      {"<br>a<br><br>", "<br>", {"", "a", ""}},
      {"a\r\nb\nc\rd", "<br>", {"a", "b", "c", "d"}},
      {"a<br>\r\nb", "<br>", {"a", "", "b"}},
      {"", "<br>", {}},
      {"one line", "", {"one line"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitLines(c.text, c.separator), c.expected);
  }
}

}  // namespace
}  // namespace zarvenna
