// "Album Properties": the fields as the dialog shows them, what OK and the
// buttons write, and moving an album, driven through the main window's state.
#include "pictures/album_properties.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/main_window_state.h"
#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/talbum.h"
#include "pictures/move_album.h"
#include "tests/app/test_pictures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::MakeTestAlbum;
using testing::ScopedHome;
using testing::ScriptedUi;
using testing::ShownMessage;
using testing::TempDir;

class AlbumPropertiesTest : public ::testing::Test {
 protected:
  AlbumPropertiesTest() {
    // The constructor body runs after every member is built, so dir_ already exists here; each
    // test starts from a fresh album "Trip" with two pictures and the title "Summer" on disk.
    file_ = MakeTestAlbum(dir_.path().string(), "Trip", {"a.jpg", "b.jpg"});
    TAlbum(file_).WriteValue("Album", "Title", "Summer");
  }
  // Opens a new TAlbum on each call, so it reports what has reached the file, not what the dialog
  // is holding.
  std::string Value(const std::string& section, const std::string& key) const {
    return TAlbum(file_).ReadValue(section, key);
  }
  // The ASSERT inside this void helper only leaves the helper, so a test calling Open keeps
  // running after a failure here.
  void Open() {
    state_.OpenAlbum(file_);
    ASSERT_TRUE(state_.OpenAlbumProperties());
  }
  AlbumProperties& Dialog() { return state_.album_properties(); }
  // These are the fields as the dialog currently displays them; tests read them straight after
  // each edit to see recomputed values.
  const AlbumPropertyFields& Shown() { return state_.album_properties().Fields(); }

  ScopedHome home_;
  ScriptedUi ui_;
  TempDir dir_;
  EventLoop loop_;
  // state_ is declared after loop_ because it takes loop_ in its initialiser and members are built
  // in declaration order; both factories return an empty pointer, so no progress display is
  // created.
  MainWindowState state_{loop_, [] { return std::unique_ptr<ProgressDisplay>(); },
                         [] { return std::unique_ptr<ProgressDisplay>(); }};
  std::string file_;
};

// No album has been opened, so opening the properties returns false and exactly one warning
// appears.
TEST_F(AlbumPropertiesTest, WithoutAnAlbumOnlyTheWarningShows) {
  EXPECT_FALSE(state_.OpenAlbumProperties());
  EXPECT_EQ(ui_.Messages(), (std::vector<ShownMessage>{{MessageKind::kWarning, "Open album first"}}));
}

// The two derived sizes follow from the defaults: 1144 * 2 / 3 = 762.67 gives 763, and 760 * 4 / 3
// = 1013.33 gives 1013.
TEST_F(AlbumPropertiesTest, AnEmptyAlbumShowsTheDefaults) {
  TAlbum(file_).WriteValue("Album", "Name", "");
  Open();
  const AlbumPropertyFields& f = Shown();
  EXPECT_EQ(f.location, fs::path(file_).parent_path().string());
  EXPECT_EQ(f.default_page, "index.htm");
  EXPECT_EQ(f.char_set, "iso-8859-1");
  EXPECT_EQ(f.width, "1144");
  EXPECT_EQ(f.height, "760");
  EXPECT_EQ(f.quality, "95");
  EXPECT_TRUE(f.enter_height);
  EXPECT_EQ(f.cut, 0);
  EXPECT_TRUE(f.thumbs_vertical);
  EXPECT_EQ(f.picture_h, 0);
  EXPECT_EQ(f.picture_v, 0);
  EXPECT_FALSE(f.wide_scale);
  EXPECT_EQ(f.colours[0], "74685A");
  EXPECT_EQ(f.colours[6], "FFFFFF");
  EXPECT_EQ(f.height_3_2, "763");
  EXPECT_EQ(f.width_4_3, "1013");
}

// The link name is filled from the title as soon as the dialog opens, and closing with false
// (cancel) still leaves "Summer" stored as the album's Name.
TEST_F(AlbumPropertiesTest, TheLinkNameIsTheTitleAtOnceEvenWhenCancelled) {
  TAlbum(file_).WriteValue("Album", "Name", "");
  Open();
  EXPECT_EQ(Shown().link_name, "Summer");
  state_.AlbumPropertiesClosed(false);
  EXPECT_EQ(Value("Album", "Name"), "Summer");
}

// Each stored text is matched against the dialog's item texts; "43" shows as cut 3 and "Nowhere"
// matches no item, so it shows as -1.
TEST_F(AlbumPropertiesTest, StoredChoicesAreShownByTheirText) {
  TAlbum album(file_);
  for (auto [key, value] : {std::pair{"UseDimension", "h"}, {"Cut", "43"}, {"ThumbLoc", "v"},
                            {"PicLocH", "right"}, {"PicLocV", "Nowhere"}, {"PicScale", "W"}}) {
    album.WriteOption(key, value);
  }
  Open();
  EXPECT_FALSE(Shown().enter_height);  // compared with exact case
  EXPECT_EQ(Shown().cut, 3);
  EXPECT_FALSE(Shown().thumbs_vertical);
  EXPECT_EQ(Shown().picture_h, 2);
  EXPECT_EQ(Shown().picture_v, -1);
  EXPECT_TRUE(Shown().wide_scale);
  // The value no item matches is kept; the others are written as the items spell them.
  ASSERT_TRUE(Dialog().Ok().ok());
  EXPECT_EQ(Value("Options", "PicLocV"), "Nowhere");
  EXPECT_EQ(Value("Options", "PicLocH"), "Right");
  EXPECT_EQ(Value("Options", "UseDimension"), "W");
}

// Every case reopens the dialog and sets the thumbnail orientation and a non-default quality
// before applying the preset, so the check shows the preset depends on orientation and resets
// quality to 95; 1280x1024 with vertical thumbnails gives the same 1144 x 760 as the defaults.
TEST_F(AlbumPropertiesTest, PresetsFollowTheThumbnailsLocation) {
  struct Case {
    SizePreset preset;
    bool vertical;
    const char* width;
    const char* height;
  };
  for (const Case& c : {Case{SizePreset::k1024x768, false, "798", "532"},
                        Case{SizePreset::k1024x768, true, "892", "595"},
                        Case{SizePreset::k1280x1024, false, "1119", "746"},
                        Case{SizePreset::k1280x1024, true, "1144", "760"},
                        Case{SizePreset::k1920x1080, false, "1119", "746"},
                        Case{SizePreset::k1920x1080, true, "1173", "880"}}) {
    Open();
    Dialog().EditFields().quality = "50";
    Dialog().EditFields().thumbs_vertical = c.vertical;
    Dialog().ApplyPreset(c.preset);
    EXPECT_EQ(Shown().width, c.width);
    EXPECT_EQ(Shown().height, c.height);
    EXPECT_EQ(Shown().quality, "95");
  }
}

// Width 798 gives height_4_3 = 798 * 3 / 4 = 598.5, which rounds to the even 598; 802 gives 601.5,
// which rounds to 602; height 532 gives width_4_3 = 532 * 4 / 3 = 709.33, so 709.
TEST_F(AlbumPropertiesTest, DerivedSizesRoundHalvesToEven) {
  Open();
  Dialog().SetHeight("532");
  Dialog().SetWidth("798");
  EXPECT_EQ(Shown().width_3_2, "798");
  EXPECT_EQ(Shown().width_4_3, "709");
  EXPECT_EQ(Shown().height_3_2, "532");
  EXPECT_EQ(Shown().height_4_3, "598");  // 598.5
  Dialog().SetWidth("802");
  EXPECT_EQ(Shown().height_4_3, "602");  // 601.5
  // Text that is not a whole number leaves its fields as they were.
  for (const char* text : {"", "12a", "-4", "7.5"}) {
    Dialog().SetWidth(text);
    EXPECT_EQ(Shown().height_4_3, "602") << text;
  }
}

// The first OK changes nothing, so PicDescChanged keeps its earlier value, while the default width
// 1144 is present under ImpPicWidth afterwards.
TEST_F(AlbumPropertiesTest, OkWritesOnlyWhatChangedAndMarksANewTitle) {
  Open();
  const std::string before = Value("Album", "PicDescChanged");
  ASSERT_TRUE(Dialog().Ok().ok());
  state_.AlbumPropertiesClosed(true);
  EXPECT_EQ(Value("Album", "PicDescChanged"), before);
  EXPECT_EQ(Value("Options", "ImpPicWidth"), "1144");

  // The second round reopens the dialog on the same album; a new title sets PicDescChanged to
  // "on", and the first colour is stored under ColorPic.
  ASSERT_TRUE(state_.OpenAlbumProperties());
  Dialog().EditFields().title = "Winter";
  Dialog().EditFields().colours[0] = "102030";
  Dialog().SetWidth("800");
  ASSERT_TRUE(Dialog().Ok().ok());
  state_.AlbumPropertiesClosed(true);
  EXPECT_EQ(Value("Album", "Title"), "Winter");
  EXPECT_EQ(Value("Album", "PicDescChanged"), "on");
  EXPECT_EQ(Value("Options", "ColorPic"), "102030");
  EXPECT_EQ(Value("Options", "ImpPicWidth"), "800");
}

// The typed values go into the album and the page name also goes into the settings file; after
// reopening, both appear as the last item of their lists.
TEST_F(AlbumPropertiesTest, TypedCharSetAndPageNameAreKeptAndOffered) {
  Open();
  Dialog().EditFields().char_set = "koi8-r";
  Dialog().EditFields().default_page = "start.html";
  ASSERT_TRUE(Dialog().Ok().ok());
  EXPECT_EQ(Value("Options", "CharSet"), "koi8-r");
  EXPECT_EQ(Value("Options", "DefPageName"), "start.html");
  EXPECT_EQ(TINI(SettingsFilePath()).ReadValue("Options", "DefPageName"), "start.html");
  ASSERT_TRUE(state_.OpenAlbumProperties());
  EXPECT_EQ(Shown().char_set, "koi8-r");
  EXPECT_EQ(Dialog().CharSetItems().back(), "koi8-r");
  EXPECT_EQ(Dialog().DefaultPageItems().back(), "start.html");
}

// Each refused name makes Ok return a failed status and discards the title edit made with it, and
// nothing reaches the settings file.
TEST_F(AlbumPropertiesTest, APageNameReachingOutOfTheSiteIsRefused) {
  Open();
  for (const char* name : {"../index.htm", "a/b.htm", " ", ".."}) {
    Dialog().EditFields().default_page = name;
    Dialog().EditFields().title = "Changed";
    const Status status = Dialog().Ok();
    EXPECT_FALSE(status.ok()) << name;
    EXPECT_EQ(Value("Album", "Title"), "Summer") << name;
  }
  EXPECT_TRUE(TINI(SettingsFilePath()).ReadValue("Options", "DefPageName").empty());
}

// The queued colour 0x00332211 is shown as "112233", lowest byte first; DefaultValues restores the
// stored title and the default colours, and even after a cancelled close, ColorLinkH on disk is
// emptied while the Options section stays.
TEST_F(AlbumPropertiesTest, DefaultValuesResetTheColoursAtOnceAndDropOtherEdits) {
  TAlbum(file_).WriteOption("ColorLinkH", "123456");
  Open();
  Dialog().EditFields().title = "Unsaved";
  ui_.QueueColor(0x00332211);
  Dialog().ChooseColour(1);
  EXPECT_EQ(Shown().colours[1], "112233");
  Dialog().DefaultValues();
  EXPECT_EQ(Shown().title, "Summer");
  EXPECT_EQ(Shown().colours[1], "584939");
  EXPECT_EQ(Shown().colours[6], "FFFFFF");
  state_.AlbumPropertiesClosed(false);
  EXPECT_EQ(Value("Options", "ColorLinkH"), "");
  EXPECT_TRUE(TAlbum(file_).HasSection("Options"));
}

class MoveAlbumTest : public AlbumPropertiesTest {
 protected:
  // The folder that holds the album file, which a successful move removes.
  std::string OldDir() const { return fs::path(file_).parent_path().string(); }
};

// Two save answers are queued: the first names the album's own folder and is refused with a
// warning, the dialog opens again, and the nullopt cancels it, leaving the album file in place.
TEST_F(MoveAlbumTest, TheAlbumsOwnFolderIsRefusedAndTheDialogComesBack) {
  Open();
  // The parent folder with the album's own name gives the album's own folder.
  ui_.QueueSaveFile(dir_.File("trip.palb"));
  ui_.QueueSaveFile(std::nullopt);
  Dialog().MoveAlbum();
  ASSERT_EQ(ui_.FileDialogs().size(), 2u);
  EXPECT_EQ(ui_.FileDialogs()[0].title, "Select album destination location and name");
  // The dialog proposes the album's file name and starts in the folder above the album's folder.
  EXPECT_EQ(ui_.FileDialogs()[0].file_name, "Trip.palb");
  EXPECT_EQ(ui_.FileDialogs()[0].start_folder, dir_.path().string());
  EXPECT_EQ(ui_.Messages(), (std::vector<ShownMessage>{
                                {MessageKind::kWarning, "New and original album locations directories are the same."}}));
  EXPECT_TRUE(fs::exists(file_));
}

// The chosen "Elsewhere/Lisbon.txt" becomes Elsewhere/Lisbon/Lisbon.palb; the style sheets named
// after the album are renamed with it, the old folder goes, the album reopens from the new path,
// and the recent list drops the old path and puts the new one first.
TEST_F(MoveAlbumTest, ASuccessfulMoveReopensTheAlbumFromItsNewFolder) {
  testing::WriteFile(OldDir() + "/Trip.css", "body{}");
  testing::WriteFile(OldDir() + "/TripThumb.css", "img{}");
  Open();
  ui_.QueueSaveFile(dir_.File("Elsewhere/Lisbon.txt"));
  ui_.QueueAnswer(Answer::kYes);
  Dialog().MoveAlbum();
  const std::string moved = dir_.File("Elsewhere/Lisbon/Lisbon.palb");
  EXPECT_EQ(ui_.Questions(), (std::vector<std::string>{"Do you want to move album to " + moved}));
  EXPECT_EQ(ui_.Messages().back().text, "Album was successfully moved to " + moved);
  state_.AlbumPropertiesClosed(false);

  EXPECT_FALSE(fs::exists(OldDir()));
  EXPECT_EQ(state_.album_page().Album()->FileName(), moved);
  EXPECT_EQ(state_.album_page().Rows().size(), 2u);
  const std::string new_dir = dir_.File("Elsewhere/Lisbon");
  EXPECT_TRUE(fs::exists(new_dir + "/Lisbon.css"));
  EXPECT_TRUE(fs::exists(new_dir + "/LisbonThumb.css"));
  EXPECT_TRUE(fs::exists(new_dir + "/images/b.jpg"));
  EXPECT_FALSE(TAlbum(moved).ReadValue("Album", "DateUpdated").empty());
  const std::vector<std::string> recent = RecentFiles(SettingsFilePath());
  EXPECT_EQ(std::count(recent.begin(), recent.end(), file_), 0);
  EXPECT_EQ(recent.front(), moved);
  EXPECT_EQ(Shown().location, new_dir);
}

// "blocked" is a regular file, so no folder can be made under it; an error is shown, and the
// original album stays open with its pictures.
TEST_F(MoveAlbumTest, AnUnwritableDestinationLeavesTheAlbumInUse) {
  testing::WriteFile(dir_.File("blocked"), "a file, not a folder");
  Open();
  ui_.QueueSaveFile(dir_.File("blocked/New.palb"));
  ui_.QueueAnswer(Answer::kYes);
  Dialog().MoveAlbum();
  EXPECT_EQ(ui_.Messages().back(),
            (ShownMessage{MessageKind::kError,
                          "There were errors moving album to a new location.\r\nThe original album left intact"}));
  state_.AlbumPropertiesClosed(false);
  EXPECT_EQ(state_.album_page().Album()->FileName(), file_);
  EXPECT_TRUE(fs::exists(OldDir() + "/images/a.jpg"));
}

// The file-size limit makes the disk "full" once the copy reaches a large
// picture; the copies made before it must go again.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored so that a write past the limit fails with an error instead of ending the
  // process; only the soft limit is lowered.
  explicit FileSizeLimit(rlim_t bytes) {
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts back the limit and then the signal handler saved by the constructor, so code after the
  // scope writes without the limit.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_signal_);
  }

 private:
  rlimit previous_{};
  void (*previous_signal_)(int) = nullptr;
};

// The 256 KiB picture cannot be written under the 64 KiB limit, so the copy fails part-way;
// afterwards no destination folder remains and the album file and the large picture are unchanged.
TEST_F(MoveAlbumTest, AFullDiskHalfWayLeavesNoPartialCopy) {
  testing::WriteFile(OldDir() + "/images/zz_large.jpg", std::string(256 * 1024, 'x'));
  Open();
  const std::string album_before = testing::ReadFile(file_);
  ui_.QueueSaveFile(dir_.File("Full/Moved.palb"));
  ui_.QueueAnswer(Answer::kYes);
  {
    FileSizeLimit limit(64 * 1024);
    Dialog().MoveAlbum();
  }
  EXPECT_EQ(ui_.Messages().back().kind, MessageKind::kError);
  EXPECT_FALSE(fs::exists(dir_.File("Full/Moved")));
  EXPECT_EQ(testing::ReadFile(file_), album_before);
  EXPECT_EQ(fs::file_size(OldDir() + "/images/zz_large.jpg"), 256u * 1024u);
  state_.AlbumPropertiesClosed(false);
  EXPECT_EQ(state_.album_page().Album()->FileName(), file_);
}

// The last path component, without its extension, names both the new folder and the .palb file
// inside it.
TEST(MovedAlbumPathTest, TheAlbumGetsAFolderNamedAfterIt) {
  EXPECT_EQ(MovedAlbumPath("/a/b/Lisbon.txt"), "/a/b/Lisbon/Lisbon.palb");
  EXPECT_EQ(MovedAlbumPath("/a/b/Lisbon"), "/a/b/Lisbon/Lisbon.palb");
}

// A destination folder that already exists is refused and its contents kept, and so is one inside
// the album's own images folder, where nothing is created.
TEST(MoveAlbumFolderTest, AFolderThatExistsOrLiesInsideTheAlbumIsNotUsed) {
  TempDir dir;
  const std::string file = MakeTestAlbum(dir.path().string(), "A", {"x.jpg"});
  fs::create_directories(dir.File("Taken"));
  testing::WriteFile(dir.File("Taken/mine.txt"), "keep");
  EXPECT_FALSE(MoveAlbumFolder(file, dir.File("Taken/Taken.palb")).ok());
  EXPECT_TRUE(fs::exists(dir.File("Taken/mine.txt")));
  EXPECT_FALSE(MoveAlbumFolder(file, dir.File("A/images/In/In.palb")).ok());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_FALSE(fs::exists(dir.File("A/images/In")));
}

}  // namespace
}  // namespace zarvenna
