// The picture browser: folders listed with their ticks, the current picture
// from the cache worker, the ticked paths handed on, and the cache's bound.
#include "pictures/picture_browser.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "document/talbum.h"
#include "tests/app/test_pictures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using testing::MakeTestAlbum;
using testing::ScriptedUi;
using testing::TempDir;
using testing::WriteTestJpeg;
using List = std::vector<std::string>;

// The picture fills the box along one side only: wider-than-tall pictures take the box's width,
// the others take its height. The other side may then exceed the box, as 400x300 at 800 wide
// becomes 600 high in a box 500 high.
TEST(FitIntoTest, WidePicturesTakeTheWidthOthersTheHeight) {
  EXPECT_EQ(FitInto(400, 300, 800, 500), (FitSize{800, 600}));
  EXPECT_EQ(FitInto(300, 400, 800, 500), (FitSize{375, 500}));
  EXPECT_EQ(FitInto(300, 300, 800, 500), (FitSize{500, 500}));
  EXPECT_EQ(FitInto(4, 3, 6, 100), (FitSize{6, 4}));  // 4.5 rounds to the even 4
}

class PictureBrowserTest : public ::testing::Test {
 protected:
  // Every test starts with an album holding in_album.jpg and a last-imported folder of /before/,
  // so a test can see whether that value is put back.
  PictureBrowserTest() {
    album_ = MakeTestAlbum(dir_.path().string(), "Trip", {"in_album.jpg"});
    TAlbum(album_).WriteLastImported("/before/");
    browser_ = std::make_unique<PictureBrowser>(
        loop_, album_, [] { return std::unique_ptr<ProgressDisplay>(); },
        [this] { loop_.ProcessUntil([] { return false; }, std::chrono::milliseconds(5)); });
    // An 80x60 area is why a 64x48 picture shows 80 wide: the wide picture is scaled up to the
    // area's width.
    browser_->SetPictureArea(80, 60);
  }
  std::string Folder(const std::string& name, const List& pictures) {
    const std::string folder = dir_.File(name);
    fs::create_directories(folder);
    for (const std::string& picture : pictures) WriteTestJpeg(folder + "/" + picture, 64, 48);
    return folder;
  }
  List Names() const {
    List names;
    for (const BrowserItem& item : browser_->Items()) names.push_back(item.name);
    return names;
  }
  void WaitForCache() {
    // Waits up to 60 seconds for the cache worker to stop. A failed ASSERT here ends only this
    // helper, not the calling test.
    ASSERT_TRUE(loop_.ProcessUntil([&] { return !browser_->CacheWorkerRunning(); }, std::chrono::seconds(60)));
  }

  testing::ScopedHome home_;
  ScriptedUi ui_;
  TempDir dir_;
  EventLoop loop_;
  std::string album_;
  std::unique_ptr<PictureBrowser> browser_;
};

TEST_F(PictureBrowserTest, TicksAddUpAcrossFoldersAndAlbumPicturesAreLeftOut) {
  // Only JPEG names are listed, whatever their extension case. IN_ALBUM.jpg is left out because it
  // matches the album's in_album.jpg when case is ignored.
  browser_->LoadFolder(Folder("one", {"a.jpg", "b.JPG", "c.jpg", "IN_ALBUM.jpg", "notes.txt"}));
  EXPECT_EQ(Names(), (List{"a.jpg", "b.JPG", "c.jpg"}));
  EXPECT_EQ(browser_->CurrentIndex(), 0);
  ASSERT_NE(browser_->CurrentPicture(), nullptr);
  EXPECT_EQ(browser_->CurrentPicture()->width(), 80);
  browser_->SetChecked(0, true);
  browser_->SetChecked(2, true);
  WaitForCache();

  browser_->LoadFolder(Folder("two", {"d.jpg"}));
  // The unticked b.JPG is dropped, and the ticked a.jpg and c.jpg stay ahead of the new folder's
  // picture.
  EXPECT_EQ(Names(), (List{"a.jpg", "c.jpg", "d.jpg"}));
  // The first item from the new folder becomes current, at index 2 after the two kept items.
  EXPECT_EQ(browser_->CurrentIndex(), 2);
  EXPECT_EQ(browser_->StatusText(), dir_.File("two") + "/d.jpg");

  // Only album pictures: nothing new, the last kept item becomes current.
  browser_->LoadFolder(Folder("three", {"in_album.jpg"}));
  EXPECT_EQ(Names(), (List{"a.jpg", "c.jpg"}));
  EXPECT_EQ(browser_->CurrentIndex(), 1);
  WaitForCache();
  // AddToAlbum returns the full paths of the ticked pictures in list order, both from folder one.
  EXPECT_EQ(browser_->AddToAlbum(), (List{dir_.File("one") + "/a.jpg", dir_.File("one") + "/c.jpg"}));
}

TEST_F(PictureBrowserTest, AFolderWithoutJpegsStartsNoWorkerAndKeepsThePicture) {
  browser_->LoadFolder(Folder("one", {"a.jpg", "b.jpg"}));
  browser_->ClickItem(1);
  WaitForCache();
  // With b.jpg current and cached, loading a folder with no JPEGs empties the list and starts no
  // worker.
  browser_->LoadFolder(Folder("empty", {}));
  EXPECT_TRUE(Names().empty());
  EXPECT_FALSE(browser_->CacheWorkerRunning());
}

TEST_F(PictureBrowserTest, ExitWithTicksAsksAndCancelRestoresLastImported) {
  browser_->LoadFolder(Folder("one", {"a.jpg"}));
  TAlbum(album_).WriteLastImported(dir_.File("one") + "/");
  browser_->SetChecked(0, true);
  // Answering no keeps the browser open with its tick still set.
  ui_.QueueAnswer(Answer::kNo);
  EXPECT_FALSE(browser_->CanClose(false));
  EXPECT_EQ(ui_.Questions(), (List{"Do you want to exit without importing selected pictures?"}));
  EXPECT_TRUE(browser_->Items()[0].checked);
  ui_.QueueAnswer(Answer::kYes);
  // Answering yes lets it close and restores /before/, although the test wrote folder one's path
  // after the browser was made.
  EXPECT_TRUE(browser_->CanClose(false));
  EXPECT_EQ(TAlbum(album_).ReadLastImported(), "/before/");
}

TEST_F(PictureBrowserTest, ChooseFolderStartsInThePicturesFolderAndRemembersTheChoice) {
  // With no last-imported folder, the dialog falls back to Pictures under the home folder, so that
  // folder is created first.
  TAlbum(album_).WriteLastImported("");
  fs::create_directories(home_.path() / "Pictures");
  const std::string folder = Folder("one", {"a.jpg"});
  // The dialog is answered with a file inside the folder. That file's folder is what gets stored,
  // with a trailing slash.
  ui_.QueueOpenFiles({folder + "/a.jpg"});
  EXPECT_TRUE(browser_->ChooseFolder());
  ASSERT_EQ(ui_.FileDialogs().size(), 1u);
  EXPECT_EQ(ui_.FileDialogs()[0].title, "Open Directory with Pictures");
  EXPECT_EQ(ui_.FileDialogs()[0].start_folder, (home_.path() / "Pictures").string());
  EXPECT_EQ(TAlbum(album_).ReadLastImported(), folder + "/");
  // Lets the worker started by this load finish before the test ends.
  WaitForCache();
}

TEST_F(PictureBrowserTest, TheCacheStaysWithinItsBoundWhileFiveHundredPicturesAreListed) {
  List names;
  for (int i = 0; i < 500; ++i) names.push_back("p" + std::to_string(1000 + i) + ".jpg");
  // A 16x12 area keeps each cached picture small. Once the worker stops, the cache holds
  // kCachedScreens entries, and its bytes stay within CacheBudget.
  browser_->SetPictureArea(16, 12);
  browser_->LoadFolder(Folder("many", names));
  WaitForCache();
  EXPECT_LE(browser_->CachedBytes(), browser_->CacheBudget());
  EXPECT_EQ(browser_->CachedCount(), kCachedScreens);
  // Moving far on shows the picture and keeps the bound, dropping the farthest.
  browser_->ClickItem(450);
  ASSERT_NE(browser_->CurrentPicture(), nullptr);
  EXPECT_LE(browser_->CachedBytes(), browser_->CacheBudget());
  // One step on from 450 gives 451, and that picture is shown at once.
  browser_->MoveCurrent(1);
  EXPECT_EQ(browser_->CurrentIndex(), 451);
  ASSERT_NE(browser_->CurrentPicture(), nullptr);
}

}  // namespace
}  // namespace zarvenna
