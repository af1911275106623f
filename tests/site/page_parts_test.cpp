// The navigation bar and the album links block of a picture page.
#include <filesystem>

#include <gtest/gtest.h>

#include "document/album_group.h"
#include "document/album_keys.h"
#include "site/album_links.h"
#include "site/nav_bar.h"
#include "tests/site/site_fixture.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::MakeAlbum;
using testing::ScopedHome;
using testing::TempDir;

const std::vector<std::string> kThree = {"a.jpg", "b.jpg", "c.jpg"};

std::string Link(const std::string& word_class, const std::string& name, const char* frame,
                 const std::string& word) {
  return "<a class=\"" + word_class + "\" href=\"javascript:turnPage('" + name + "'," + frame +
         ")\" data-page=\"" + name + "\">" + word + "</a>";
}

std::string Plain(const std::string& word_class, const std::string& word) {
  return "<span class=\"" + word_class + "\">" + word + "</span>";
}

// The four turns, then Start, the status and Stop, the same in both layouts.
std::string Bar(const std::string& turns) {
  return "<div class=\"navbar\"><span class=\"turns\">" + turns +
         "</span><span class=\"show\"><a class=\"start\" href=\"javascript:parent.startShow()\">Start</a>"
         "<span id=\"showStat\" class=\"status\"></span>"
         "<a class=\"stop\" href=\"javascript:parent.stopShow()\">Stop</a></span></div>";
}

TEST(NavBar, OnePictureHasPlainWordsOnly) {
  EXPECT_EQ(BuildNavBar({"only.jpg"}, 1, true),
            Bar(Plain("first", "First") + Plain("prev", "Prev") + Plain("next", "Next") + Plain("last", "Last")));
}

TEST(NavBar, SecondOfThreeLinksToItsNeighboursInBothLayouts) {
  // The second argument of turnPage is the thumbnail frame's position.
  for (const auto& [vertical, frame] : {std::pair{false, "1"}, std::pair{true, "0"}}) {
    EXPECT_EQ(BuildNavBar(kThree, 2, vertical),
              Bar(Link("first", "a", frame, "First") + Link("prev", "a", frame, "Prev") +
                  Link("next", "c", frame, "Next") + Link("last", "c", frame, "Last")));
  }
}

TEST(NavBar, EndsOfTheAlbumAndExtensionsOfTheAlbumsPictures) {
  const std::string first = BuildNavBar({"x.JPG", "y.jpg", "z.jpg"}, 1, true);
  EXPECT_NE(first.find(Plain("first", "First")), std::string::npos);
  EXPECT_NE(first.find(Link("last", "z", "0", "Last")), std::string::npos);
  const std::string last = BuildNavBar({"x.JPG", "y.jpg", "z.jpg"}, 3, true);
  EXPECT_NE(last.find(Link("first", "x", "0", "First")), std::string::npos);
  EXPECT_NE(last.find(Link("prev", "y", "0", "Prev")), std::string::npos);
  EXPECT_NE(last.find(Plain("next", "Next")), std::string::npos);
}

// A name that is no plain URL segment reaches the script whole: the address
// is percent-decoded once before it runs, the data attribute is read as it is.
TEST(NavBar, NamesOutsideAsciiInTheScriptAddress) {
  const std::string bar = BuildNavBar({"a.jpg", "Caf\xC3\xA9 'x'.jpg"}, 1, false);
  EXPECT_NE(bar.find("href=\"javascript:turnPage('Caf%5Cx25C3%5Cx25A9%5Cx2520%5Cx2527x%5Cx2527',1)\" "
                     "data-page=\"Caf%C3%A9%20%27x%27\">Next</a>"),
            std::string::npos)
      << bar;
}

// A group of albums side by side in one folder, as a user keeps them.
class AlbumLinksTest : public ::testing::Test {
 protected:
  TINI MakeGroup(const std::vector<std::string>& names) {
    TINI group(dir_.File("Trips" + std::to_string(++groups_) + ".galb"));
    for (const std::string& name : names) {
      AppendAlbumToGroup(group, name, MakeAlbum(dir_.path().string(), name, {}));
    }
    return group;
  }
  std::string Cell(const TINI& group, const std::string& name, int span) {
    return BuildAlbumLinkCell(group, name, span);
  }
  std::vector<std::string> Links(const TINI& group, const std::string& album, int width,
                                 const char* layout) {
    TAlbum member(dir_.File(album + "/" + album + ".palb"));
    member.WriteOption(album::kThumbLoc, layout);
    std::vector<std::string> lines = {"left over"};
    BuildAlbumLinks(&group, member, width, lines);
    return lines;
  }

  ScopedHome home_;
  TempDir dir_;
  int groups_ = 0;
};

constexpr char kTable[] = "<table class=\"BorderTopBottom\">";

TEST_F(AlbumLinksTest, CellLinksToTheSiblingAlbumsIndexPage) {
  TINI group = MakeGroup({"Alps"});
  EXPECT_EQ(Cell(group, "Alps", 1),
            "<td ><a href=\"../../Alps/index.htm\" target=\"_parent\">Alps</a></td>");
  EXPECT_EQ(Cell(group, "Alps", 3).substr(0, 14), "<td colspan=3>");
}

TEST_F(AlbumLinksTest, NamesFlowIntoTheGridOfTheFirstRow) {
  TINI group = MakeGroup({"Alps", "Beach", "City", "Desert", "Europe2005", "Fjords"});
  EXPECT_EQ(Links(group, "City", 20, "H"),
            (std::vector<std::string>{kTable, "<tr>", Cell(group, "Alps", 0), Cell(group, "Beach", 0),
                                      Cell(group, "City", 0), Cell(group, "Desert", 0), "</tr><tr>",
                                      Cell(group, "Europe2005", 3), Cell(group, "Fjords", 1),
                                      "</tr></table>"}));
  EXPECT_NE(Cell(group, "Europe2005", 3).find("<td colspan=3>"), std::string::npos);
}

TEST_F(AlbumLinksTest, OtherFlowsOfTheTable) {
  // All names within the limit: one row.
  TINI all = MakeGroup({"Alps", "Beach", "City"});
  EXPECT_EQ(Links(all, "Alps", 70, "H"),
            (std::vector<std::string>{kTable, "<tr>", Cell(all, "Alps", 0), Cell(all, "Beach", 0),
                                      Cell(all, "City", 0), "</tr></table>"}));
  // A first name longer than the limit: one column, every name in a row of its own.
  EXPECT_EQ(Links(all, "Alps", 3, "H"),
            (std::vector<std::string>{kTable, "<tr>", Cell(all, "Alps", 0), "</tr><tr>",
                                      Cell(all, "Beach", 0), "</tr><tr>", Cell(all, "City", 0),
                                      "</tr></table>"}));
}

TEST_F(AlbumLinksTest, ANameTooLongForTheRestOfItsRowStartsTheNext) {
  // Columns 2, 2, 2 (limit 7): a name wider than the columns it can grow over
  // takes the whole row.
  TINI group = MakeGroup({"aa", "bb", "cc", "eeeee", "ffffff"});
  EXPECT_EQ(Links(group, "aa", 7, "H"),
            (std::vector<std::string>{kTable, "<tr>", Cell(group, "aa", 0), Cell(group, "bb", 0),
                                      Cell(group, "cc", 0), "</tr><tr>", Cell(group, "eeeee", 3),
                                      "</tr><tr>", Cell(group, "ffffff", 3), "</tr></table>"}));
  TINI pushed = MakeGroup({"aaa", "bbb", "ccc", "dd", "eeeee"});
  // Limit 9: "dd" fits the first column; "eeeee" grows over the other two.
  EXPECT_EQ(Links(pushed, "aaa", 9, "H"),
            (std::vector<std::string>{kTable, "<tr>", Cell(pushed, "aaa", 0), Cell(pushed, "bbb", 0),
                                      Cell(pushed, "ccc", 0), "</tr><tr>", Cell(pushed, "dd", 1),
                                      Cell(pushed, "eeeee", 2), "</tr></table>"}));
}

TEST_F(AlbumLinksTest, EmptyCellsFillARowWhenTheNextNameDoesNotFit) {
  // Limit 10, columns 3+3+3: "xx" sits in the first column (used 3); "yyyyyyyy"
  // (8) would pass the limit beside it, so two empty cells close the row.
  TINI group = MakeGroup({"aaa", "bbb", "ccc", "xx", "yyyyyyyy"});
  EXPECT_EQ(Links(group, "aaa", 10, "H"),
            (std::vector<std::string>{kTable, "<tr>", Cell(group, "aaa", 0), Cell(group, "bbb", 0),
                                      Cell(group, "ccc", 0), "</tr><tr>", Cell(group, "xx", 1),
                                      "<td>&nbsp;</td>", "<td>&nbsp;</td>", "</tr><tr>",
                                      Cell(group, "yyyyyyyy", 3), "</tr></table>"}));
}

TEST_F(AlbumLinksTest, VerticalLayoutIsOneLineOfLinksSeparatedByBars) {
  TINI group = MakeGroup({"Alps", "Beach", "City"});
  const auto link = [&](const std::string& name) {
    return "<a href=\"../../" + name + "/index.htm\" target=\"_parent\">" + name + "</a>";
  };
  EXPECT_EQ(Links(group, "Beach", 20, "V"),
            (std::vector<std::string>{link("Alps") + " | ", link("Beach") + " | ", link("City")}));
}

TEST_F(AlbumLinksTest, NoLinksOutsideTheGroupOrWithoutOne) {
  TINI group = MakeGroup({"Alps", "Beach"});
  MakeAlbum(dir_.path().string(), "Outside", {});
  EXPECT_TRUE(Links(group, "Outside", 20, "H").empty());
  std::vector<std::string> lines = {"left over"};
  BuildAlbumLinks(nullptr, TAlbum(dir_.File("Alps/Alps.palb")), 20, lines);
  EXPECT_TRUE(lines.empty());
}

TEST_F(AlbumLinksTest, AMissingAlbumStillGetsItsCellAndNoFolderIsCreated) {
  TINI group = MakeGroup({"Alps"});
  AppendAlbumToGroup(group, "Gone", dir_.File("Gone/Gone.palb"));
  EXPECT_EQ(Cell(group, "Gone", 1),
            "<td ><a href=\"../../Gone/index.htm\" target=\"_parent\"></a></td>");
  EXPECT_FALSE(fs::exists(dir_.File("Gone")));
}

}  // namespace
}  // namespace zarvenna
