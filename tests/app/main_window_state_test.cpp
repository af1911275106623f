/*
 * Drives MainWindowState through its page and file calls, using real album and group files made in
 * a temporary folder. ScriptedUi queues the answers to file dialogs and records the messages
 * shown. The recent-files list is read back from the file at SettingsFilePath(). The tests cover
 * the order of that list, which start parameters open, which tab buttons show, when picture edits
 * are stored, where dialogs start, the site generation started from the thumbnails view, and how
 * files that are not albums are refused.
 */
#include "app/main_window_state.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/album_group.h"
#include "tests/app/test_pictures.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::MakeTestAlbum;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::TempDir;
using List = std::vector<std::string>;

// Each test gets a temp folder, an event loop and a MainWindowState built with two
// progress-display factories. The first factory counts its calls in album_displays_, so a test can
// see when the album tab's display was asked for.
class MainWindowStateTest : public ::testing::Test {
 protected:
  // Each album gets its own folder under the temp folder, for example A/A.palb, holding the one
  // picture x.jpg.
  std::string Album(const std::string& name) {
    return MakeTestAlbum(dir_.path().string(), name, {"x.jpg"});
  }
  // Every call writes to the same G.galb, and each album is added under its file's stem, so
  // Album("A") appears as A.
  std::string Group(const std::vector<std::string>& albums) {
    const std::string file = dir_.File("G.galb");
    TINI group(file);
    for (const std::string& album : albums) {
      AppendAlbumToGroup(group, fs::path(album).stem().string(), album);
    }
    return file;
  }

  ScopedHome home_;
  ScriptedUi ui_;
  TempDir dir_;
  EventLoop loop_;
  int album_displays_ = 0;
  // Declared last because members are initialised in declaration order: loop_ and album_displays_
  // must exist before the state is built with them.
  MainWindowState state_{loop_,
                         [this] {
                           ++album_displays_;
                           // Both factories return an empty pointer; the tests look only at the
                           // counter.
                           return std::unique_ptr<ProgressDisplay>();
                         },
                         [] { return std::unique_ptr<ProgressDisplay>(); }};
};

TEST_F(MainWindowStateTest, RecentFilesListTheMostRecentFirst) {
  const std::string a = Album("A"), b = Album("B"), c = Album("C");
  EXPECT_TRUE(MainWindowState::RecentFileCaptions().empty());
  // Opening a again after b and c moves it back to the front rather than listing it twice, so the
  // list holds three numbered captions.
  for (const std::string& file : {a, b, c, a}) state_.OpenAlbum(file);
  EXPECT_EQ(MainWindowState::RecentFileCaptions(), (List{"&1 " + a, "&2 " + c, "&3 " + b}));

  const std::string group = Group({a, b});
  state_.OpenRecentFile("&1 " + group);  // not in the list yet: opens all the same
  EXPECT_EQ(state_.group_page().GroupFileName(), group);
  state_.OpenRecentFile("&3 " + b);
  EXPECT_EQ(state_.album_page().Album()->FileName(), b);
  // Opening b from its caption also moves it back to the front of the stored list.
  EXPECT_EQ(RecentFiles(SettingsFilePath()).front(), b);
}

TEST_F(MainWindowStateTest, TheStartParameterOpensOnlyExactExtensions) {
  const std::string a = Album("A");
  const std::string group = Group({a});
  struct Case {
    std::string parameter;
    bool album, group;
  };
  // Only the exact lower-case extensions open, so trip.PALB is refused. The check after the loop
  // shows that no file is created for it either.
  const Case cases[] = {
      {"", false, false},
      {dir_.File("trip.PALB"), false, false},
      {dir_.File("notes.txt"), false, false},
      {a, true, false},
      {group, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    state_.OpenStartParameter(c.parameter);
    EXPECT_EQ(state_.album_page().HasAlbum(), c.album);
    EXPECT_EQ(state_.group_page().HasGroup(), c.group);
  }
  EXPECT_FALSE(fs::exists(dir_.File("trip.PALB")));
}

TEST_F(MainWindowStateTest, ARelativeStartParameterIsRecordedAsAFullPath) {
  const std::string a = Album("A");
  const fs::path old = fs::current_path();
  // The working directory is changed only for this call and then restored, so A/A.palb is resolved
  // against the temp folder. The recent list must still hold the full path a.
  fs::current_path(dir_.path());
  state_.OpenStartParameter("A/A.palb");
  fs::current_path(old);
  EXPECT_EQ(RecentFiles(SettingsFilePath()), List{a});
  EXPECT_EQ(state_.album_page().Rows().size(), 1u);
}

TEST_F(MainWindowStateTest, TabButtonsShowOnlyWhenTwoThingsAreOpen) {
  // Builds one character per tab, in the order group, album, front page: x for a visible tab and .
  // for a hidden one.
  auto tabs = [&] {
    std::string text;
    for (WorkspacePage page : {WorkspacePage::kGroup, WorkspacePage::kAlbum, WorkspacePage::kFrontPage}) {
      text += state_.TabVisible(page) ? 'x' : '.';
    }
    return text;
  };
  EXPECT_FALSE(state_.PagesVisible());
  const std::string a = Album("A");
  const std::string b = Album("B");
  state_.OpenAlbum(a);
  EXPECT_TRUE(state_.PagesVisible());
  EXPECT_EQ(state_.ActivePage(), WorkspacePage::kAlbum);
  // With only one album open, the album page is active but no tab button shows.
  EXPECT_EQ(tabs(), "...");

  state_.OpenGroup(Group({a, b}));
  EXPECT_EQ(state_.ActivePage(), WorkspacePage::kGroup);
  // With an album and a group open, their two tabs show and the front page's does not.
  EXPECT_EQ(tabs(), "xx.");

  // Row 1 is the second row, b, because Group lists the albums in the order given.
  state_.group_page().SelectRow(1);
  state_.OpenGroupAlbum();
  EXPECT_EQ(state_.album_page().Album()->FileName(), b);
  EXPECT_EQ(state_.ActivePage(), WorkspacePage::kAlbum);

  // A front page file named in the settings brings its tab with the next album.
  testing::WriteFile(dir_.File("front.htm"), "<html>");
  TINI(SettingsFilePath()).WriteValue("FrontPage", "LocalName", dir_.File("front.htm"));
  state_.OpenAlbum(a);
  EXPECT_EQ(tabs(), "xxx");
}

TEST_F(MainWindowStateTest, ChangingPageOrClosingStoresThePicturesEdits) {
  const std::string a = Album("A");
  state_.OpenAlbum(a);
  state_.album_page().EditName("Morning");
  // Just switching away from the album page writes the edited name into the album file as the
  // picture's ShortName.
  state_.ChangePage(WorkspacePage::kGroup);
  EXPECT_EQ(TAlbum(a).ReadValue("x.jpg", "ShortName"), "Morning");
  state_.album_page().EditDescription("Late");
  // Close stores the pending description too, in the picture's own _Legend section rather than as
  // a key.
  state_.Close();
  EXPECT_EQ(TAlbum(a).ReadSectionText("x.jpg_Legend"), "Late");
}

TEST_F(MainWindowStateTest, AlbumDialogsStartInTheDefaultAlbumsFolderAtFirst) {
  // An empty file list answers the dialog with nothing chosen; only the start folder the dialog
  // recorded matters here.
  ui_.QueueOpenFiles({});
  state_.album_page().OpenAlbumDialog();
  // Before any album has been opened, the dialog starts in DefaultAlbumsDir, and that folder
  // exists by this point.
  EXPECT_EQ(ui_.FileDialogs().back().start_folder, DefaultAlbumsDir());
  EXPECT_TRUE(fs::is_directory(DefaultAlbumsDir()));
  const std::string a = Album("A");
  state_.OpenAlbum(a);
  ui_.QueueOpenFiles({});
  state_.OpenGroupDialog();
  // Once album A is open, the group dialog starts in dir_, the folder that holds A's own folder.
  EXPECT_EQ(ui_.FileDialogs().back().start_folder, dir_.path().string());
}

// The window's own wiring, not a test's: the thumbnails view of a changed
// album starts its site generation, shown in the album tab's progress display.
TEST_F(MainWindowStateTest, TheThumbnailsViewGeneratesAChangedSiteThroughTheAlbumsDisplay) {
  PicturePagesSettings settings;
  settings.templates_dir = testing::ShippedTemplatesDir();
  // Generation uses the shipped templates, so the settings point to them before the album is
  // opened.
  state_.generations().SetPagesSettings(settings);
  const std::string file = testing::MakeAlbum(dir_.File("albums"), "Trip", testing::LandscapePictures(2));
  state_.OpenAlbum(file);
  // The album is marked changed in its file after opening and before the thumbnails view is shown.
  TAlbum(file).SetPicChanged(true);

  state_.album_page().ShowThumbnails();
  // One generation is running, and the album display factory was called once for it.
  EXPECT_EQ(state_.generations().RunningGenerations(), 1);
  EXPECT_EQ(album_displays_, 1);
  // The event loop is pumped until no generation runs, for at most 60 seconds. The second
  // picture's page p2.htm is then expected under pages, with the changed flag cleared.
  ASSERT_TRUE(loop_.ProcessUntil([&] { return state_.generations().RunningGenerations() == 0; },
                                 std::chrono::seconds(60)));
  EXPECT_TRUE(fs::exists(fs::path(file).parent_path() / "pages" / "p2.htm"));
  EXPECT_FALSE(TAlbum(file).PicChanged());
}

// Whatever way a file that is not an album is opened, the user is told so and
// the file, the open album and the recent files stay as they were.
TEST_F(MainWindowStateTest, AFileThatIsNotAnAlbumIsRefusedAndLeftUntouched) {
  std::string random_bytes;
  // 512 bytes from a fixed arithmetic pattern, so the content is the same on every run.
  for (int i = 0; i < 512; ++i) random_bytes += static_cast<char>((i * 37 + 11) % 256);
  const std::pair<const char*, std::string> files[] = {
      {"notes.palb", "shopping list\nmilk\n"}, {"empty.palb", ""}, {"random.palb", random_bytes}};
  const std::string a = Album("A");
  state_.OpenAlbum(a);
  for (const auto& [name, content] : files) {
    const std::string path = dir_.File(name);
    testing::WriteFile(path, content);
    const std::string group = Group({path});
    // Five ways to open the file, each expected to give the same refusal: directly, from the
    // recent list, as a start parameter, through the open dialog, and as an album in a group.
    const std::function<void()> ways[] = {
        [&] { state_.OpenAlbum(path); },
        [&] { state_.OpenRecentFile("&1 " + path); },
        [&] { state_.OpenStartParameter(path); },
        [&] {
          ui_.QueueOpenFiles({path});
          state_.album_page().OpenAlbumDialog();
        },
        [&] {
          state_.OpenGroup(group);
          // The last row is selected because it holds the path that Group appended last.
          state_.group_page().SelectRow(static_cast<int>(state_.group_page().Rows().size()) - 1);
          state_.OpenGroupAlbum();
        },
    };
    for (std::size_t way = 0; way < std::size(ways); ++way) {
      SCOPED_TRACE(std::string(name) + ", way " + std::to_string(way));
      // Counting the messages before the call proves that each way shows exactly one new message.
      const std::size_t shown = ui_.Messages().size();
      ways[way]();
      ASSERT_EQ(ui_.Messages().size(), shown + 1);
      EXPECT_EQ(ui_.Messages().back().text, "\"" + path + "\" is not an album file");
      EXPECT_EQ(testing::ReadFile(path), content);
      // The album a, opened before the loop, stays open, and the refused path never enters the
      // recent list.
      EXPECT_EQ(state_.album_page().Album()->FileName(), a);
      const List recent = RecentFiles(SettingsFilePath());
      EXPECT_EQ(std::count(recent.begin(), recent.end(), path), 0);
    }
  }
}

}  // namespace
}  // namespace zarvenna
