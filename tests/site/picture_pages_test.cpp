// The picture pages, the thumbnail frame and the pages worker.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "document/album_group.h"
#include "document/album_keys.h"
#include "pictures/stamp.h"
#include "site/album_links.h"
#include "site/album_site.h"
#include "site/nav_bar.h"
#include "site/picture_pages.h"
#include "site/thread_alb_html_gen.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::FixturePicture;
using testing::LandscapePictures;
using testing::MakeAlbum;
using testing::ReadFile;
using testing::ReadLines;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShippedTemplatesDir;
using testing::TempDir;
using testing::WriteFile;
using testing::WriteTemplates;

// Every page token on a line of its own, in the order of the page table.
constexpr char kPageTemplate[] =
    "~~IMG_SHORT_NAME~~\n~~CCS~~\n~~ALBUM_TITLE~~\n~~charset~~\n~~UPDATE_DATE~~\n~~META_DATA~~\n"
    "~~IMG_CAPTION~~\n~~IMG_LEGEND~~\n~~IMG_FILE~~\n~~ALBUM_LINKS~~\n~~PICTURE_COUNT~~\n"
    "~~LEGEND_WIDTH~~\n~~NAV~~\n~~HALIGN~~\n~~VALIGN~~\n~~SIGNMAP~~\n~~USEMAP~~\n~~COLORPIC~~\n"
    "~~COLORTEXT~~\n";
// The thumbnail token sits between "before" and "after" inside a table, so a test can see what the
// generator puts on the token's own line and what it adds on the lines after it.
constexpr char kThumbnailTemplate[] =
    "~~ALBUM_TITLE~~\n~~charset~~\n~~CCS~~\n~~COLORTHUMB~~\n~~COLORTEXT~~\n~~IMG_FIRST~~\n~~IFRAME~~\n"
    "<table>\nbefore ~~IMG_THUM_HTML~~ after\n</table>\n";

// Zero-based line numbers of the tokens in kPageTemplate, so page[kNav] is the line the nav bar
// replaced. There are nineteen here and nineteen in the template; adding a token to one and not
// the other shifts every later check.
enum Line { kShortName, kCss, kTitle, kCharset, kDate, kMeta, kCaption, kLegend, kFile, kLinks,
            kCount, kLegendWidth, kNav, kHAlign, kVAlign, kSignMap, kUseMap, kColorPic, kColorText };

// Each test gets a fresh home, temporary folder, scripted user interface and settings that point
// at a small template set written by SetUp.
class PicturePagesTest : public ::testing::Test {
 protected:
  // Both page templates get the same content, so either layout gives one token per line. The
  // thumbnail cell prints IMG_FILE and img_short_name joined by "|".
  // FailuresEndTheRunAndKeepTheFlags calls this again to restore templates that an earlier case
  // deleted.
  void SetUp() override {
    settings_.templates_dir = WriteTemplates(dir_.File("templates"),
                                             {{"TmpPicture.htm", kPageTemplate},
                                              {"TmpPictureV.htm", kPageTemplate},
                                              {"TmpThumbnailImg.htm", "<td>~~IMG_FILE~~|~~img_short_name~~</td>\n"},
                                              {"TmpThumbnail.htm", kThumbnailTemplate}});
  }
  // Both change flags are set, so a run has pages to write and a test can see whether they were
  // cleared. ThumbLoc defaults to "V", the layout that reads TmpPictureV.htm.
  TAlbum Album(const std::vector<FixturePicture>& pictures, const char* thumb_loc = "V") {
    TAlbum album(MakeAlbum(dir_.File("albums"), "Trip", pictures));
    album.WriteOption(album::kThumbLoc, thumb_loc);
    album.SetPicChanged(true);
    album.SetPicDescChanged(true);
    return album;
  }
  // Calls the generator directly, without the worker thread. It passes no group and an empty
  // progress callback unless the test supplies them.
  PagesResult Run(TAlbum& album, const TINI* group = nullptr, PagesProgress progress = {}) {
    return WritePicturePages(album, group, settings_, progress);
  }
  // Pages live in PagesDir as base name plus ".htm"; the lines that come back are indexed by Line.
  std::vector<std::string> Page(const TAlbum& album, const std::string& base) {
    return ReadLines(album.PagesDir() + "/" + base + ".htm");
  }

  ScopedHome home_;
  TempDir dir_;
  // Only FailuresEndTheRunAndKeepTheFlags reads its messages, to show that failures go into the
  // result and not to the user.
  ScriptedUi ui_;
  PicturePagesSettings settings_;
};

TEST_F(PicturePagesTest, PageTokensOfAPicture) {
  TAlbum album = Album({{"DSC_0001.JPG", 60, 40}, {"tall.jpg", 40, 60}});
  album.WriteValues({{"DSC_0001.JPG", album::kShortName, "Lake"},
                     {"DSC_0001.JPG", album::kDateTaken, "07/14/2024"},
                     {"DSC_0001.JPG", album::kMetaData, "f/8 1/250s ISO 100"},
                     {album::kOptions, album::kColorPic, "000000"}});
  // The legend is plain text: what looks like markup is shown as typed.
  album.WriteSectionText(LegendSection("DSC_0001.JPG"), "Morning <b>mist</b>");
  // The short name, date, metadata and ColorPic written above should each come back on their own
  // line.
  ASSERT_EQ(Run(album).outcome, PagesOutcome::kCompleted);

  const auto page = Page(album, "DSC_0001");
  // The first twelve lines, kShortName to kLegendWidth. The stylesheet is "../Trip.css" because
  // pages sit one folder below the album. The charset falls back to iso-8859-1, the links line is
  // empty without a group, and the 60x40 landscape picture gets the legend width "200".
  const std::vector<std::string> expected_head = {"Lake", "../Trip.css", "Trip", "iso-8859-1",
                                                  "07/14/2024", "f/8 1/250s ISO 100", "Lake",
                                                  "Morning &lt;b&gt;mist&lt;/b&gt;", "DSC_0001", "",
                                                  "Pictures: 2", "200"};
  EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + kNav), expected_head);
  // The nav line is checked against the builder's own output for this album and position, not
  // against a literal.
  EXPECT_EQ(page[kNav], BuildNavBar(album, 1));
  // The six lines after the nav bar. The alignments fall back to center and middle. The sign map
  // and usemap are empty without a signature. ColorPic is the stored "000000" and ColorText falls
  // back to FFFFFF.
  EXPECT_EQ(std::vector<std::string>(page.begin() + kHAlign, page.end()),
            (std::vector<std::string>{"center", "middle", "", "", "000000", "FFFFFF"}));
  // A picture higher than wide has the wide legend; its caption is its base name.
  EXPECT_EQ(Page(album, "tall")[kLegendWidth], "100%");
  EXPECT_EQ(Page(album, "tall")[kCaption], "tall");
}

// Only a picture strictly wider than high counts as wide: 61x60 gets "200", while the square 50x50
// gets "100%" like the tall one. The group holds seven albums, Trip and six more, so the links
// line is long enough to show the grid width.
TEST_F(PicturePagesTest, OrientationDecidesTheWidthsOfLegendAndLinks) {
  TAlbum album = Album({{"wide.jpg", 61, 60}, {"square.jpg", 50, 50}, {"tall.jpg", 40, 41}}, "H");
  TINI group(dir_.File("Group.galb"));
  AppendAlbumToGroup(group, "Trip", album.FileName());
  for (const char* name : {"Alps", "Beach", "City", "Desert", "Europe2005", "Fjords"}) {
    AppendAlbumToGroup(group, name, MakeAlbum(dir_.File("albums"), name, {}));
  }
  ASSERT_EQ(Run(album, &group).outcome, PagesOutcome::kCompleted);
  const std::string wide_links = Page(album, "wide")[kLinks];
  const std::string square_links = Page(album, "square")[kLinks];
  EXPECT_EQ(Page(album, "wide")[kLegendWidth], "200");
  EXPECT_EQ(Page(album, "square")[kLegendWidth], "100%");
  EXPECT_EQ(Page(album, "tall")[kLegendWidth], "100%");
  // Width 20 makes a grid of four columns, 70 puts all seven names in one row.
  std::vector<std::string> narrow, broad;
  // BuildAlbumLinks fills a vector of lines. Joined together and followed by "<br>", they must
  // equal the single links line of the page: width 20 for the wide picture, 70 for the square one.
  BuildAlbumLinks(&group, album, 20, narrow);
  BuildAlbumLinks(&group, album, 70, broad);
  std::string narrow_text, broad_text;
  for (const auto& line : narrow) narrow_text += line;
  for (const auto& line : broad) broad_text += line;
  EXPECT_EQ(wide_links, narrow_text + "<br>");
  EXPECT_EQ(square_links, broad_text + "<br>");
  EXPECT_NE(wide_links, square_links);
}

// A lowercase "<br>" depends on the layout: the vertical one shows it as a space, the horizontal
// one keeps it. Every other spelling is normalised to "<br>". Any other markup and a bare "&" are
// escaped.
TEST_F(PicturePagesTest, LegendsInBothLayouts) {
  struct Case {
    const char* thumb_loc;
    const char* legend;
    const char* shown;
  } cases[] = {
      // Every stored break of another spelling is a line break in both.
      {"V", "a<br>b", "a b"},    {"H", "a<br>b", "a<br>b"},
      {"V", "A<BR>B", "A<br>B"}, {"H", "A<BR>B", "A<br>B"},
      {"H", "a<br />b & <i>", "a<br>b &amp; &lt;i&gt;"},
  };
  for (const Case& c : cases) {
    TAlbum album = Album({{"p.jpg", 60, 40}}, c.thumb_loc);
    album.WriteSectionText(LegendSection("p.jpg"), c.legend);
    ASSERT_EQ(Run(album).outcome, PagesOutcome::kCompleted);
    EXPECT_EQ(Page(album, "p")[kLegend], c.shown) << c.thumb_loc << " " << c.legend;
    // The next case builds an album of the same name in the same folder, so this one is removed
    // first.
    fs::remove_all(album.AlbumDir());
  }
}

// PicLocH "Left" comes out lowercase, and an empty PicLocV falls back to "middle".
TEST_F(PicturePagesTest, SignatureGivesTheMapOverTheStamp) {
  TAlbum album = Album({{"p.jpg", 60, 40}});
  album.WriteSignature("www.example.org");
  album.WriteOption(album::kPicLocH, "Left");
  album.WriteOption(album::kPicLocV, "");
  ASSERT_EQ(Run(album).outcome, PagesOutcome::kCompleted);
  const TextExtent stamp = StampExtent("www.example.org");
  // A stamp of zero width would make the expected coordinates "0,0,0,..." and hide a broken
  // measurement.
  ASSERT_GT(stamp.width, 0);
  const auto page = Page(album, "p");
  // The clickable area runs from 0,0 to the width and height that StampExtent measures for the
  // signature text.
  EXPECT_EQ(page[kSignMap], "<MAP NAME=sign><AREA HREF=\"www.example.org\" ALT=\"Signature\" COORDS=\"0,0," +
                                std::to_string(stamp.width) + "," + std::to_string(stamp.height) +
                                "\" target=\"_blank\"></MAP>");
  EXPECT_EQ(page[kUseMap], "USEMAP=\"#sign\"");
  EXPECT_EQ(page[kHAlign], "left");
  EXPECT_EQ(page[kVAlign], "middle");
}

// The expected frame lines are: the title, the charset, the stylesheet "TripThumb.css", the
// thumbnail colour 584939 and the text colour FFFFFF when none is stored, then IMG_FIRST as the
// first picture's base name and IFRAME, which is 0 for "V" and 1 for either case of "H". "a" has
// no short name, so its cell shows its base name twice.
TEST_F(PicturePagesTest, ThumbnailFrameInEachLayout) {
  struct Case {
    const char* thumb_loc;
    std::vector<std::string> block;
    const char* frame;
  } cases[] = {
      // A row per thumbnail beside the picture, one row of them all below it,
      // whatever the spelling of the horizontal layout: a cell stands in a row.
      {"V", {"before <tr><td>a|a</td></tr> after", "<tr><td>b|Bee</td></tr>"}, "0"},
      {"H", {"before <tr> after", "<td>a|a</td>", "<td>b|Bee</td>", "</tr>"}, "1"},
      {"h", {"before <tr> after", "<td>a|a</td>", "<td>b|Bee</td>", "</tr>"}, "1"},
  };
  for (const Case& c : cases) {
    TAlbum album = Album({{"a.jpg", 60, 40}, {"b.jpg", 60, 40}}, c.thumb_loc);
    album.WriteValue("b.jpg", album::kShortName, "Bee");
    ASSERT_EQ(Run(album).outcome, PagesOutcome::kCompleted);
    std::vector<std::string> expected = {"Trip", "iso-8859-1", "TripThumb.css", "584939", "FFFFFF",
                                         "a", c.frame, "<table>"};
    // The block replaces the single template line that holds the token, together with any lines
    // the generator adds after it, between "<table>" and "</table>".
    expected.insert(expected.end(), c.block.begin(), c.block.end());
    expected.push_back("</table>");
    EXPECT_EQ(ReadLines(album.AlbumDir() + "/ThumbnailFrame.htm"), expected) << c.thumb_loc;
    fs::remove_all(album.AlbumDir());
  }
}

// A thumbnail template without the thumbnail token is still written out, with its other tokens
// replaced.
TEST_F(PicturePagesTest, ThumbnailFrameWithoutItsTokenOrWithoutPictures) {
  WriteFile(settings_.templates_dir + "/TmpThumbnail.htm", "<p>~~ALBUM_TITLE~~</p>\n");
  TAlbum album = Album({{"a.jpg", 60, 40}});
  ASSERT_EQ(Run(album).outcome, PagesOutcome::kCompleted);
  EXPECT_EQ(ReadLines(album.AlbumDir() + "/ThumbnailFrame.htm"), std::vector<std::string>{"<p>Trip</p>"});

  // An album with no pictures completes without writing a frame or a pages folder, yet its change
  // flag is still cleared.
  TAlbum empty(MakeAlbum(dir_.File("albums"), "Empty", {}));
  empty.SetPicChanged(true);
  ASSERT_EQ(Run(empty).outcome, PagesOutcome::kCompleted);
  EXPECT_FALSE(fs::exists(empty.AlbumDir() + "/ThumbnailFrame.htm"));
  EXPECT_FALSE(fs::exists(empty.PagesDir()));
  EXPECT_FALSE(empty.PicChanged());
}

// An existing page made read-only must not stop the run: it is replaced. The flags are then read
// back from the album file as "off".
TEST_F(PicturePagesTest, CompletedRunClearsTheChangeFlagsAndOverwritesReadOnlyPages) {
  TAlbum album = Album(LandscapePictures(2));
  fs::create_directories(album.PagesDir());
  WriteFile(album.PagesDir() + "/p1.htm", "old");
  fs::permissions(album.PagesDir() + "/p1.htm", fs::perms::owner_read);
  ASSERT_EQ(Run(album).outcome, PagesOutcome::kCompleted);
  EXPECT_EQ(Page(album, "p1")[kFile], "p1");
  EXPECT_EQ(album.ReadValue(album::kAlbum, album::kPicChanged), "off");
  EXPECT_EQ(album.ReadValue(album::kAlbum, album::kPicDescChanged), "off");
}

// Each case spoils a fresh album of four landscape pictures. The pages count shows where the run
// stopped: 0 when the vertical page template is missing, 2 before the unreadable p3, 1 before the
// name that leaves the album, and all 4 when only the thumbnail template is missing. An empty
// expected failure means any non-empty message will do.
TEST_F(PicturePagesTest, FailuresEndTheRunAndKeepTheFlags) {
  struct Case {
    const char* name;
    std::function<void(TAlbum&)> spoil;
    int pages;
    std::string failure;
  } cases[] = {
      {"missing page template",
       [&](TAlbum&) { fs::remove(settings_.templates_dir + "/TmpPictureV.htm"); }, 0,
       "Cannot open file \"" + settings_.templates_dir + "/TmpPictureV.htm\". No such file or directory"},
      {"not a picture", [](TAlbum& a) { WriteFile(a.ImagesDir() + "/p3.jpg", "text"); }, 2, ""},
      {"name outside the album",
       [](TAlbum& a) { a.WriteList(album::kImages, album::kImagePrefix, {"p1.jpg", "../p2.jpg"}, 1); }, 1,
       "Picture name outside the album: ../p2.jpg"},
      {"missing thumbnail page template",
       [&](TAlbum&) { fs::remove(settings_.templates_dir + "/TmpThumbnail.htm"); }, 4,
       "Cannot open file \"" + settings_.templates_dir + "/TmpThumbnail.htm\". No such file or directory"},
  };
  for (const Case& c : cases) {
    // Rewrites all four templates, since an earlier case may have deleted one.
    SetUp();
    TAlbum album = Album(LandscapePictures(4));
    c.spoil(album);
    const PagesResult result = Run(album);
    EXPECT_EQ(result.outcome, PagesOutcome::kFailed) << c.name;
    EXPECT_EQ(result.pages_written, c.pages) << c.name;
    if (!c.failure.empty()) EXPECT_EQ(result.failure, c.failure) << c.name;
    else EXPECT_FALSE(result.failure.empty()) << c.name;
    // Whatever the failure, no thumbnail frame is written and PicChanged stays set, so the next
    // run writes the pages again.
    EXPECT_FALSE(fs::exists(album.AlbumDir() + "/ThumbnailFrame.htm")) << c.name;
    EXPECT_TRUE(album.PicChanged()) << c.name;
    // The page of "../p2.jpg" would resolve to pages/../p2.htm, which is this path in the album
    // folder, so its absence shows that the escaping name wrote nothing.
    EXPECT_FALSE(fs::exists(album.AlbumDir() + "/p2.htm")) << c.name;
    fs::remove_all(album.AlbumDir());
  }
  EXPECT_TRUE(ui_.Messages().empty());
}

// The album page drops a picture whose display file is gone; the site leaves
// it out too, and the run goes on to the end.
TEST_F(PicturePagesTest, AMissingDisplayFileLeavesItsPictureOut) {
  TAlbum album = Album(LandscapePictures(3));
  // Only p2's display file is removed; its thumbnail and its list entry stay.
  fs::remove(album.ImagesDir() + "/p2.jpg");
  const PagesResult result = Run(album);
  EXPECT_EQ(result.outcome, PagesOutcome::kCompleted);
  EXPECT_EQ(result.pages_written, 2);
  EXPECT_EQ(result.missing_pictures, std::vector<std::string>{album.ImagesDir() + "/p2.jpg"});
  EXPECT_FALSE(fs::exists(album.PagesDir() + "/p2.htm"));
  // The nav bar and the picture count are built from the two pictures that remain, as if p2 had
  // never been listed.
  EXPECT_EQ(Page(album, "p1")[kNav], BuildNavBar({"p1.jpg", "p3.jpg"}, 1, true));
  EXPECT_EQ(Page(album, "p1")[kCount], "Pictures: 2");
  const std::string thumbnails = ReadFile(album.AlbumDir() + "/ThumbnailFrame.htm");
  EXPECT_NE(thumbnails.find("p3|p3"), std::string::npos);
  EXPECT_EQ(thumbnails.find("p2"), std::string::npos);
  EXPECT_FALSE(album.PicChanged());
  // The index page's PAGES token lists only the remaining base names, each quoted as &quot;.
  for (const TokenValue& token : IndexPageTokens(album)) {
    if (token.token == "~~PAGES~~") {
      EXPECT_EQ(token.value, "&quot;p1&quot;, &quot;p3&quot;");
    }
  }
  // The same list of missing paths is turned into the text the user sees, one path per line after
  // the heading.
  EXPECT_EQ(MissingDisplayFilesText(result.missing_pictures),
            "Image files not found; the site leaves out their pictures:\n" + album.ImagesDir() + "/p2.jpg");
}

TEST_F(PicturePagesTest, OrientationComesFromTheHeaderAlone) {
  TAlbum album = Album({{"cut.jpg", 40, 60}});
  // Cut the picture data off: a decoder would fail, the header still tells the size.
  const std::string path = album.ImagesDir() + "/cut.jpg";
  const std::string bytes = ReadFile(path);
  // Finds the marker that ends the header, so the cut below keeps the whole header.
  const std::size_t scan = bytes.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  // Keeps the file up to 20 bytes past the marker and drops the rest of the picture data.
  WriteFile(path, bytes.substr(0, scan + 20));
  // Makes the run take its sizes from ReadPictureSize. With the 40x60 picture read as tall, the
  // legend width must be "100%".
  settings_.read_size = ReadPictureSize;
  ASSERT_EQ(Run(album).outcome, PagesOutcome::kCompleted);
  EXPECT_EQ(Page(album, "cut")[kLegendWidth], "100%");
}

// Shows nothing; asks the worker to stop when a given progress message shows.
class CancellingDisplay final : public ProgressDisplay {
 public:
  explicit CancellingDisplay(std::string cancel_at) : cancel_at_(std::move(cancel_at)) {}
  // The worker hands over the callback that stands for a click on Cancel.
  void Setup(std::function<void()> cancel_click) override { cancel_click_ = std::move(cancel_click); }
  void Show(const ProgressState& state) override {
    // The cancel request is raised from within the progress report whose message matches.
    if (state.message == cancel_at_) cancel_click_();
  }
  void TearDown() override {}

 private:
  std::string cancel_at_;
  std::function<void()> cancel_click_;
};

// The cancel is raised at the report "Creating p2.htm", yet three pages exist afterwards: the
// request takes effect only after p3.htm is written.
TEST_F(PicturePagesTest, CancelAfterTheThirdOfTenPages) {
  TAlbum album = Album(LandscapePictures(10));
  // A frame from an earlier run; it must still hold "earlier" afterwards, because a cancelled run
  // writes no frame.
  WriteFile(album.AlbumDir() + "/ThumbnailFrame.htm", "earlier");
  EventLoop main;
  bool ended = false;
  PagesResult result;
  // The user clicks Cancel while the third page is being written.
  TThreadProg::Launch(std::make_unique<TThreadAlbHtmlGen>(main, std::make_unique<CancellingDisplay>("Creating p2.htm"),
                                                          album.FileName(), "", settings_),
                      [&](TThreadProg& worker) {
                        // The completion callback copies the result before the worker object can
                        // go away.
                        result = static_cast<TThreadAlbHtmlGen&>(worker).Result();
                        ended = true;
                      });
  // Runs the main loop until the completion callback sets ended, giving up after 60 seconds.
  ASSERT_TRUE(main.ProcessUntil([&] { return ended; }, std::chrono::seconds(60)));
  // Also waits until no worker is running, so none still holds the album when the checks and the
  // folder cleanup run.
  main.ProcessUntil([] { return TThreadProg::RunningCount() == 0; }, std::chrono::seconds(10));
  EXPECT_EQ(result.outcome, PagesOutcome::kCancelled);
  EXPECT_EQ(result.pages_written, 3);
  // Exactly three files in the pages folder: nothing past p3.htm was started.
  EXPECT_EQ(std::distance(fs::directory_iterator(album.PagesDir()), fs::directory_iterator()), 3);
  EXPECT_TRUE(fs::exists(album.PagesDir() + "/p3.htm"));
  EXPECT_EQ(ReadFile(album.AlbumDir() + "/ThumbnailFrame.htm"), "earlier");
  EXPECT_TRUE(album.PicChanged());
  EXPECT_TRUE(album.PicDescChanged());
}

TEST_F(PicturePagesTest, ProgressNamesEachPage) {
  TAlbum album = Album(LandscapePictures(2));
  std::vector<std::string> reports;
  PagesProgress progress;
  // Each report carries the zero-based index of the page, the total count and a message naming the
  // page file.
  progress.report = [&](int index, int count, const std::string& message) {
    reports.push_back(std::to_string(index) + "/" + std::to_string(count) + " " + message);
  };
  ASSERT_EQ(Run(album, nullptr, progress).outcome, PagesOutcome::kCompleted);
  // One report per page, made before that page is written.
  EXPECT_EQ(reports, (std::vector<std::string>{"0/2 Creating p1.htm", "1/2 Creating p2.htm"}));
}

// The shipped templates with text outside ASCII: each page declares the
// album's set and is written in it.
TEST_F(PicturePagesTest, AccentsAndCyrillicInEitherCharacterSet) {
  const std::string title = "\xC3\x89t\xC3\xA9 \xD0\x9B\xD0\xB5\xD1\x82\xD0\xBE";   // Été Лето
  const std::string legend = "Caf\xC3\xA9 \xD0\xBD\xD0\xB0 \xD0\xBC\xD0\xBE\xD1\x80\xD0\xB5";  // Café на море
  struct Case {
    const char* charset;
    std::string title;
    std::string legend;
  } cases[] = {
      {"", "\xC9t\xE9 &#1051;&#1077;&#1090;&#1086;", "Caf\xE9 &#1085;&#1072; &#1084;&#1086;&#1088;&#1077;"},
      {"UTF-8", title, legend},
  };
  // The shipped templates are used here, not the ones SetUp wrote, so this checks the real pages.
  settings_.templates_dir = ShippedTemplatesDir();
  // With no charset stored, pages declare iso-8859-1: characters that set can hold become single
  // bytes and the rest become numeric character references. With UTF-8 the stored bytes go out
  // unchanged.
  for (const Case& c : cases) {
    TAlbum album = Album({{"p.jpg", 60, 40}});
    album.WriteValue(album::kAlbum, album::kTitle, title);
    album.WriteCharSet(c.charset);
    album.WriteSectionText(LegendSection("p.jpg"), legend);
    // Writes the album's index.htm, which is checked below along with the frame and the page.
    ASSERT_TRUE(WriteSiteRootFiles(album, settings_.templates_dir).ok());
    ASSERT_EQ(Run(album).outcome, PagesOutcome::kCompleted);
    const std::string declared = std::string("charset=") + (*c.charset ? c.charset : "iso-8859-1");
    // All three files must declare the set and carry the title in the encoding that set gives.
    for (const std::string file : {"index.htm", "ThumbnailFrame.htm", "pages/p.htm"}) {
      const std::string bytes = ReadFile(album.AlbumDir() + "/" + file);
      EXPECT_NE(bytes.find(declared), std::string::npos) << file;
      EXPECT_NE(bytes.find(c.title), std::string::npos) << c.charset << " " << file;
    }
    EXPECT_NE(ReadFile(album.PagesDir() + "/p.htm").find(c.legend), std::string::npos) << c.charset;
    fs::remove_all(album.AlbumDir());
  }
}

}  // namespace
}  // namespace zarvenna
