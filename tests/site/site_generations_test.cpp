// The album and group commands of site generation, with their workers.
#include <filesystem>
#include <iterator>

#include <gtest/gtest.h>

#include "document/album_group.h"
#include "document/album_keys.h"
#include "site/site_generations.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::LandscapePictures;
using testing::MakeAlbum;
using testing::ReadFile;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShippedTemplatesDir;
using testing::ShownMessage;
using testing::TempDir;

// Each test gets its own home folder, temporary album folder and scripted user interface, and a
// SiteGenerations whose workers report through main_. generations_ is declared last, so it is
// built after main_ and the other members and destroyed before them.
class SiteGenerationsTest : public ::testing::Test {
 protected:
  // The second argument is the show handler. It only counts calls in shown_, so a show requested
  // through it is told apart from a direct open, which ScriptedUi records in Opened().
  SiteGenerationsTest() : generations_(main_, [this] { ++shown_; }) {
    PicturePagesSettings settings;
    settings.templates_dir = ShippedTemplatesDir();
    generations_.SetPagesSettings(settings);
    // Each finished run is recorded as "<album file stem>:<outcome as int>", e.g.
    // .../Trip/Trip.palb gives "Trip:0". Tests compare these strings to count the runs and check
    // how they ended.
    generations_.SetFinishedHandler([this](const std::string& album, const PagesResult& result) {
      finished_.push_back(fs::path(album).stem().string() + ":" +
                          std::to_string(static_cast<int>(result.outcome)));
    });
  }
  // Waits for every worker before the members go away, since a running worker can still report
  // into finished_, shown_ and ui_.
  ~SiteGenerationsTest() override { WaitForWorkers(); }

  // Runs main_ until no TThreadProg worker is left, failing after 60 seconds. finished_ and shown_
  // are only complete once this returns. ASSERT_TRUE here leaves only this helper, not the calling
  // test.
  void WaitForWorkers() {
    ASSERT_TRUE(main_.ProcessUntil([] { return TThreadProg::RunningCount() == 0; },
                                   std::chrono::seconds(60)));
  }
  // Builds albums/<name>/<name>.palb under dir_ with `pictures` landscape JPEGs named p1.jpg
  // upward, and returns the album file path.
  std::string Album(const std::string& name, int pictures = 2) {
    return MakeAlbum(dir_.File("albums"), name, LandscapePictures(pictures));
  }

  ScopedHome home_;
  TempDir dir_;
  ScriptedUi ui_;
  EventLoop main_;
  int shown_ = 0;
  std::vector<std::string> finished_;
  SiteGenerations generations_;
};

// One GenerateAlbumSite call writes the index, both style sheets, the script, the thumbnail frame
// and one page per picture. It also clears the picture-changed flag. It never triggers a show or a
// message.
TEST_F(SiteGenerationsTest, GenerateAlbumWritesTheWholeSiteAndCountsItsWorker) {
  const std::string file = Album("Trip", 3);
  // Each TAlbum(file) is a short-lived object over the album file; the later check through a fresh
  // object expects the run to have cleared this flag.
  TAlbum(file).SetPicChanged(true);
  EXPECT_EQ(generations_.GenerateAlbumSite(file, "", nullptr), GenerationStart::kStarted);
  EXPECT_EQ(generations_.RunningGenerations(), 1);
  WaitForWorkers();
  EXPECT_EQ(generations_.RunningGenerations(), 0);
  const fs::path dir = fs::path(file).parent_path();
  for (const char* name : {"index.htm", "Trip.css", "TripThumb.css", "Zarvenna.js", "ThumbnailFrame.htm",
                           "pages/p1.htm", "pages/p2.htm", "pages/p3.htm"}) {
    EXPECT_TRUE(fs::exists(dir / name)) << name;
  }
  EXPECT_FALSE(TAlbum(file).PicChanged());
  EXPECT_EQ(finished_, std::vector<std::string>{"Trip:0"});
  EXPECT_EQ(shown_, 0);
  EXPECT_TRUE(ui_.Messages().empty());
}

// With 20 pictures the first worker is still busy when the album is asked for again. Both later
// requests report kQueued, yet only two runs finish, so further requests made while one run waits
// fold into that single follow-up run.
TEST_F(SiteGenerationsTest, ASecondRunOfTheSameAlbumWaitsForTheFirst) {
  const std::string file = Album("Trip", 20);
  EXPECT_EQ(generations_.GenerateAlbumSite(file, "", nullptr), GenerationStart::kStarted);
  EXPECT_EQ(generations_.GenerateAlbumSite(file, "", nullptr), GenerationStart::kQueued);
  EXPECT_EQ(generations_.GenerateAlbumSite(file, "", nullptr), GenerationStart::kQueued);
  EXPECT_EQ(generations_.RunningGenerations(), 1);
  WaitForWorkers();
  EXPECT_EQ(finished_, (std::vector<std::string>{"Trip:0", "Trip:0"}));
  EXPECT_EQ(generations_.RunningGenerations(), 0);
}

// With both change flags off and an index.htm already there, ShowAlbum opens the existing index at
// once. It starts no worker and leaves the file's content as it was.
TEST_F(SiteGenerationsTest, ShowAlbumShowsAtOnceWhenNothingChanged) {
  const std::string file = Album("Trip");
  TAlbum(file).SetPicChanged(false);
  TAlbum(file).SetPicDescChanged(false);
  zarvenna::testing::WriteFile(fs::path(file).parent_path() / "index.htm", "earlier site");
  generations_.ShowAlbum(file, "", nullptr);
  EXPECT_EQ(generations_.RunningGenerations(), 0);
  ASSERT_EQ(ui_.Opened().size(), 1u);
  EXPECT_NE(ui_.Opened()[0].find("/Trip/index.htm"), std::string::npos);
  EXPECT_EQ(ReadFile(fs::path(file).parent_path() / "index.htm"), "earlier site");
}

// Even with no changes flagged, a missing index.htm makes ShowAlbum generate first. It sets
// ShowWhenGenerated instead of opening, and the show handler fires once the worker ends.
TEST_F(SiteGenerationsTest, ShowAlbumGeneratesASiteNeverGenerated) {
  const std::string file = Album("Trip");
  TAlbum(file).SetPicChanged(false);
  TAlbum(file).SetPicDescChanged(false);
  generations_.ShowAlbum(file, "", nullptr);
  EXPECT_TRUE(ui_.Opened().empty());
  EXPECT_TRUE(generations_.ShowWhenGenerated());
  WaitForWorkers();
  EXPECT_EQ(shown_, 1);
  EXPECT_TRUE(fs::exists(fs::path(file).parent_path() / "index.htm"));
}

// Trip needs regenerating because of its description change, while Other already runs, so two
// workers run. The show waits for the last of them, fires exactly once, then clears
// ShowWhenGenerated.
TEST_F(SiteGenerationsTest, ShowAlbumWithChangesShowsWhenTheLastWorkerEnds) {
  const std::string trip = Album("Trip", 10);
  const std::string other = Album("Other", 30);
  TAlbum(trip).SetPicDescChanged(true);
  generations_.GenerateAlbumSite(other, "", nullptr);
  generations_.ShowAlbum(trip, "", nullptr);
  EXPECT_TRUE(generations_.ShowWhenGenerated());
  EXPECT_EQ(generations_.RunningGenerations(), 2);
  EXPECT_EQ(shown_, 0);
  WaitForWorkers();
  EXPECT_EQ(shown_, 1);
  EXPECT_FALSE(generations_.ShowWhenGenerated());
  EXPECT_TRUE(ui_.Opened().empty());  // the face's handler opens it
}

// Without a templates folder the run stops before any worker starts. The system's reason for the
// missing TmpIndex.htm is shown, and the pending show is dropped.
TEST_F(SiteGenerationsTest, AStoppedRunStartsNoWorkerAndForgetsTheShow) {
  PicturePagesSettings settings;
  settings.templates_dir = dir_.File("no-templates");
  generations_.SetPagesSettings(settings);
  const std::string file = Album("Trip");
  TAlbum(file).SetPicChanged(true);
  generations_.ShowAlbum(file, "", nullptr);
  EXPECT_EQ(generations_.RunningGenerations(), 0);
  EXPECT_FALSE(generations_.ShowWhenGenerated());
  ASSERT_EQ(ui_.Messages().size(), 1u);
  EXPECT_EQ(ui_.Messages()[0].text,
            "Cannot open file \"" + settings.templates_dir + "/TmpIndex.htm\". No such file or directory");
}

// Without a group file name only the plain message is shown. With a group listing Alps, Beach and
// a never-created Gone, two workers start, one per existing album. Alps's page still links to all
// three index pages, so the links follow the group's list rather than which albums exist.
TEST_F(SiteGenerationsTest, GenerateAllSitesRegeneratesEveryAlbumWithItsLinks) {
  generations_.GenerateAllSites("", nullptr);
  EXPECT_EQ(ui_.Messages(), (std::vector<ShownMessage>{{MessageKind::kPlain, "There is no group opened."}}));

  TINI group(dir_.File("albums/Trips.galb"));
  for (const char* name : {"Alps", "Beach"}) AppendAlbumToGroup(group, name, Album(name));
  AppendAlbumToGroup(group, "Gone", dir_.File("albums/Gone/Gone.palb"));
  generations_.GenerateAllSites(group.FileName(), nullptr);
  EXPECT_EQ(generations_.RunningGenerations(), 2);
  WaitForWorkers();
  const std::string page = ReadFile(dir_.File("albums/Alps/pages/p1.htm"));
  for (const char* link : {"../../Alps/index.htm", "../../Beach/index.htm", "../../Gone/index.htm"}) {
    EXPECT_NE(page.find(link), std::string::npos) << link;
  }
  EXPECT_EQ(finished_.size(), 2u);
}

// A stranger's group: entries naming a missing album, a text file, the group
// file itself (which holds an [Album] section, its entry being named "Album")
// and a folder. Each is told and skipped; no file is made or changed.
TEST_F(SiteGenerationsTest, GenerateAllSitesSkipsEveryEntryThatIsNotAnAlbum) {
  const std::string alps = Album("Alps");
  const std::string group_file = dir_.File("albums/Trips.galb");
  const std::string notes = dir_.File("notes/notes.palb");
  testing::WriteFile(notes, "shopping list\n");
  const std::string folder = dir_.File("albums/Alps");
  const std::string gone = dir_.File("albums/Gone/Gone.palb");
  {
    TINI group(group_file);
    const std::pair<const char*, std::string> entries[] = {
        {"Gone", gone}, {"Notes", notes}, {"Album", group_file}, {"Folder", folder}, {"Alps", alps}};
    for (const auto& [name, file] : entries) AppendAlbumToGroup(group, name, file);
  }
  const std::string group_before = ReadFile(group_file);
  generations_.GenerateAllSites(group_file, nullptr);
  WaitForWorkers();
  EXPECT_EQ(finished_.size(), 1u);
  std::string told;
  // The expected single error message quotes each skipped entry in group order and joins them with
  // newlines, e.g. two entries give "\"a\" is not an album\n\"b\" is not an album".
  for (const std::string& entry : {gone, notes, group_file, folder}) {
    told += (told.empty() ? "\"" : "\n\"") + entry + "\" is not an album";
  }
  EXPECT_EQ(ui_.Messages(), (std::vector<ShownMessage>{{MessageKind::kError, told}}));
  EXPECT_FALSE(fs::exists(dir_.File("albums/Gone")));
  EXPECT_EQ(ReadFile(notes), "shopping list\n");
  // The notes folder must still hold only notes.palb, which shows no site file was written beside
  // the text file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("notes")), fs::directory_iterator()), 1)
      << "nothing beside it";
  EXPECT_EQ(ReadFile(group_file), group_before);
  EXPECT_FALSE(fs::exists(dir_.File("albums/index.htm"))) << "no site beside the group";
  EXPECT_FALSE(fs::exists(dir_.File("index.htm")));
  EXPECT_TRUE(fs::exists(dir_.File("albums/Alps/pages/p1.htm")));
}

// A group's album regenerated alone (no group open: the album commands, the
// thumbnails view's regeneration, the command line without --group) keeps the
// links to the group's other albums, while the group still lists it.
TEST_F(SiteGenerationsTest, AGroupAlbumRegeneratedAloneKeepsItsLinks) {
  // Generating with the group open stores the group path as kLastGroup in the album file. Later
  // runs without a group use that stored path to find the links.
  TINI group(dir_.File("albums/Trips.galb"));
  for (const char* name : {"Alps", "Beach"}) AppendAlbumToGroup(group, name, Album(name));
  const std::string alps = dir_.File("albums/Alps/Alps.palb");
  const std::string page = dir_.File("albums/Alps/pages/p1.htm");
  generations_.GenerateAlbumSite(alps, group.FileName(), nullptr);
  WaitForWorkers();
  EXPECT_EQ(TAlbum(alps).ReadValue(album::kAlbum, album::kLastGroup), group.FileName());
  ASSERT_NE(ReadFile(page).find("../../Beach/index.htm"), std::string::npos);

  // No group open: the Beach link survives because the remembered group still lists Alps.
  generations_.GenerateAlbumSite(alps, "", nullptr);
  WaitForWorkers();
  EXPECT_NE(ReadFile(page).find("../../Beach/index.htm"), std::string::npos);

  // Another group open, one that does not list the album, changes nothing.
  TINI other(dir_.File("albums/Others.galb"));
  AppendAlbumToGroup(other, "Beach", dir_.File("albums/Beach/Beach.palb"));
  // An open group that does not list Alps neither replaces the remembered group nor removes the
  // links.
  generations_.GenerateAlbumSite(alps, other.FileName(), nullptr);
  WaitForWorkers();
  EXPECT_NE(ReadFile(page).find("../../Beach/index.htm"), std::string::npos);
  EXPECT_EQ(TAlbum(alps).ReadValue(album::kAlbum, album::kLastGroup), group.FileName());

  // Taken out of the group, the album's pages lose the links.
  ASSERT_TRUE(RemoveAlbumFromGroup(group, 1));
  // Once the remembered group no longer lists Alps, a run without a group writes pages without the
  // links and shows no message.
  generations_.GenerateAlbumSite(alps, "", nullptr);
  WaitForWorkers();
  EXPECT_EQ(ReadFile(page).find("../../Beach/index.htm"), std::string::npos);
  EXPECT_TRUE(ui_.Messages().empty());
}

// The remembered group is the album file's text: a path to anything but a
// group file that lists the album gives no links, and the file is left alone.
TEST_F(SiteGenerationsTest, ARememberedGroupCountsOnlyWhenItIsAGroupListingTheAlbum) {
  const std::string alps = Album("Alps");
  const std::string beach = Album("Beach");
  const std::string listing = "[Albums]\nAlbum1=Alps\nAlbum2=Beach\n[Alps]\nPAlbFileName=" + alps +
                              "\n[Beach]\nPAlbFileName=" + beach + "\n";
  const std::string group_file = dir_.File("groups/Trips.galb");
  zarvenna::testing::WriteFile(group_file, listing);
  zarvenna::testing::WriteFile(dir_.File("groups/notes.txt"), listing);
  zarvenna::testing::WriteFile(dir_.File("groups/Beach only.galb"),
                               "[Albums]\nAlbum1=Beach\n[Beach]\nPAlbFileName=" + beach + "\n");
  fs::create_directories(dir_.File("groups/folder.galb"));
  fs::create_symlink(group_file, dir_.File("groups/link.galb"));
  // notes.txt is made read-only so the final checks can show the runs left its permissions alone,
  // created no missing.galb and kept the group file's text.
  fs::permissions(dir_.File("groups/notes.txt"), fs::perms::owner_read);
  // Each case stores a kLastGroup value and checks whether Alps's page gets the Beach link. Only
  // the relative path to the real listing group counts. An empty value, a text file, a group
  // without Alps, a folder, a symbolic link to the real group and a missing path all give no
  // links.
  struct Case {
    const char* stored;
    bool links;
  } cases[] = {
      {"../../groups/Trips.galb", true},  // relative to the album folder
      {"", false},
      {"../../groups/notes.txt", false},
      {"../../groups/Beach only.galb", false},
      {"../../groups/folder.galb", false},
      {"../../groups/link.galb", false},
      {"../../groups/missing.galb", false},
  };
  for (const Case& c : cases) {
    TAlbum(alps).WriteValue(album::kAlbum, album::kLastGroup, c.stored);
    generations_.GenerateAlbumSite(alps, "", nullptr);
    WaitForWorkers();
    const std::string page = ReadFile(dir_.File("albums/Alps/pages/p1.htm"));
    EXPECT_EQ(page.find("../../Beach/index.htm") != std::string::npos, c.links) << c.stored;
  }
  EXPECT_EQ(fs::status(dir_.File("groups/notes.txt")).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_FALSE(fs::exists(dir_.File("groups/missing.galb")));
  EXPECT_EQ(ReadFile(group_file), listing);
}

TEST_F(SiteGenerationsTest, AMissingDisplayFileIsToldAsAWarning) {
  const std::string file = Album("Trip", 3);
  // Removing one display image still lets the run succeed. A single warning names the missing
  // file's full path, and later pages such as p3.htm are still written.
  fs::remove(dir_.File("albums/Trip/images/p2.jpg"));
  generations_.GenerateAlbumSite(file, "", nullptr);
  WaitForWorkers();
  EXPECT_EQ(finished_, std::vector<std::string>{"Trip:0"});
  EXPECT_EQ(ui_.Messages(), (std::vector<ShownMessage>{
                                {MessageKind::kWarning, "Image files not found; the site leaves out their pictures:\n" +
                                                            dir_.File("albums/Trip/images") + "/p2.jpg"}}));
  EXPECT_TRUE(fs::exists(dir_.File("albums/Trip/pages/p3.htm")));
}

// The commands object is destroyed right after starting a 20-picture run with a show pending. The
// worker still finishes the whole site, yet shown_ stays 0, so the destroyed object's show is
// never delivered.
TEST_F(SiteGenerationsTest, WorkersOutliveTheCommandsObject) {
  const std::string file = Album("Trip", 20);
  {
    SiteGenerations short_lived(main_, [this] { ++shown_; });
    PicturePagesSettings settings;
    settings.templates_dir = ShippedTemplatesDir();
    short_lived.SetPagesSettings(settings);
    short_lived.SetShowWhenGenerated(true);
    short_lived.GenerateAlbumSite(file, "", nullptr);
  }
  WaitForWorkers();
  EXPECT_EQ(shown_, 0);
  EXPECT_TRUE(fs::exists(fs::path(file).parent_path() / "ThumbnailFrame.htm"));
}

}  // namespace
}  // namespace zarvenna
