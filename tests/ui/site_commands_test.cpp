// The web site commands of the main window: "Generate Album" and "Generate Web
// Site", "Show Album" and "Show Web Site" on the album page, the thumbnails
// view of a changed album, and "Generate All Sites" on the group page.
#include <filesystem>
#include <memory>

#include <QAction>
#include <QDesktopServices>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include "app/ui/picture_list_view.h"
#include "app/ui/qt_main_thread.h"
#include "app/ui/qt_text.h"
#include "app/ui/qt_user_interface.h"
#include "app/ui/tfrm_main.h"
#include "document/album_keys.h"
#include "document/talbum.h"
#include "pictures/ui/progress_strip.h"
#include "tests/app/test_pictures.h"
#include "tests/site/site_fixture.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/desktop_test_support.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using List = std::vector<std::string>;

// Takes every address the desktop would hand to the user's browser, so that
// no browser starts while the tests run.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // Registers this object for the file, http and https schemes, so QDesktopServices::openUrl calls
  // the Open slot by name instead of launching a browser; renaming the slot would break that
  // routing.
  UrlCatcher() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  // Removes the handlers when the catcher goes away, so a later openUrl is not routed to a
  // destroyed object.
  ~UrlCatcher() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }
  const QList<QUrl>& Urls() const { return urls_; }

 public slots:
  // Must stay a slot because the desktop invokes it through the meta-object by the name given at
  // registration.
  void Open(const QUrl& url) { urls_.push_back(url); }

 private:
  // Only these schemes are intercepted; a URL with any other scheme still goes to the system.
  static constexpr const char* kSchemes[] = {"file", "http", "https"};
  QList<QUrl> urls_;
};

// The scripted user interface, except that opening a page goes through the
// desktop's own seam (which hands it to the UrlCatcher); what the engine asked
// to open is recorded on the way.
class DesktopBrowserUi final : public UserInterface {
 public:
  // Keeps a reference only, so the scripted interface must outlive this object.
  explicit DesktopBrowserUi(testing::ScriptedUi& scripted) : scripted_(scripted) {}
  const List& Asked() const { return asked_; }
  const QList<QUrl>& Opened() const { return catcher_.Urls(); }

  void ShowMessage(MessageKind kind, const std::string& text) override { scripted_.ShowMessage(kind, text); }
  Answer Confirm(const std::string& text, Buttons buttons) override { return scripted_.Confirm(text, buttons); }
  List ChooseOpenFiles(const FileDialogRequest& request) override { return scripted_.ChooseOpenFiles(request); }
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override {
    return scripted_.ChooseSaveFile(request);
  }
  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& start) override {
    return scripted_.ChooseFolder(title, start);
  }
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override { return scripted_.ChooseColor(initial); }
  void SetClipboardText(const std::string& text) override { scripted_.SetClipboardText(text); }
  std::string ClipboardText() override { return scripted_.ClipboardText(); }
  // Records the string exactly as the engine passed it, before the desktop seam turns it into a
  // URL, so a test can check both the raw request and the URL that was opened.
  void OpenInBrowser(const std::string& file_or_url) override {
    asked_.push_back(file_or_url);
    desktop_.OpenInBrowser(file_or_url);
  }
  void BeginBusy() override { scripted_.BeginBusy(); }
  void EndBusy() override { scripted_.EndBusy(); }

 private:
  // Members are built in declaration order, so installed_ is built last, after desktop_ and
  // catcher_ exist, and is destroyed first, uninstalling this interface before the catcher drops
  // its handlers.
  testing::ScriptedUi& scripted_;
  QtUserInterface desktop_;
  UrlCatcher catcher_;
  List asked_;
  ScopedUserInterface installed_{*this};
};

// The working folder for the life of the scope.
class ScopedCurrentPath {
 public:
  // Saves the current folder in the initializer list, before it changes, so the destructor can
  // restore it; fs::current_path throws if the path does not exist.
  explicit ScopedCurrentPath(const fs::path& path) : old_(fs::current_path()) { fs::current_path(path); }
  ~ScopedCurrentPath() { fs::current_path(old_); }

 private:
  fs::path old_;
};

class SiteCommandsTest : public ::testing::Test {
 protected:
  // Points page generation at the shipped templates, then shows the window and processes events so
  // that widget visibility and layout are real; Strips and the list height checks depend on that.
  void SetUp() override {
    PicturePagesSettings settings;
    settings.templates_dir = testing::ShippedTemplatesDir();
    window_.Generations().SetPagesSettings(settings);
    window_.show();
    QApplication::processEvents();
  }
  // Waits for background generations to finish before the members are destroyed, so no worker
  // outlives the window or the temporary folder.
  void TearDown() override { WaitForGenerations(); }

  // The default three pictures are why the tests expect pages/A.htm to pages/C.htm.
  std::string Album(const std::string& name, const List& pictures = {"A.jpg", "B.jpg", "C.jpg"}) {
    return testing::MakeTestAlbum(dir_.path().string(), name, pictures);
  }
  void Open(const std::string& file) {
    window_.OpenStartParameter(file);
    QApplication::processEvents();
  }
  QAction* Command(const char* name) const { return testing::FindCommand(window_, name); }
  void Trigger(const char* name) const { testing::TriggerCommand(window_, name); }
  // Counts only visible strips, because a strip can remain as a hidden child after its generation
  // ends.
  static std::vector<TProgressStrip*> Strips(const QWidget* box) {
    std::vector<TProgressStrip*> shown;
    for (TProgressStrip* strip : box->findChildren<TProgressStrip*>()) {
      if (strip->isVisible()) shown.push_back(strip);
    }
    return shown;
  }
  // Both the window's generation count and the global thread count must reach zero; a failed
  // ASSERT here returns only from this helper, but gtest still records the failure.
  void WaitForGenerations() {
    ASSERT_TRUE(testing::ProcessEventsUntil([&] {
      return window_.Generations().RunningGenerations() == 0 && TThreadProg::RunningCount() == 0;
    }));
  }
  static fs::path Folder(const std::string& album_file) { return fs::path(album_file).parent_path(); }

  // Member order matters: window_ is declared after main_thread_ because it is built from it, and
  // it is destroyed before the temporary folder and home.
  testing::ScopedHome home_;
  testing::ScriptedUi ui_;
  testing::TempDir dir_;
  QtMainThread main_thread_;
  TfrmMain window_{main_thread_};
};

// Album page commands, which stay disabled until an album is open.
constexpr const char* kAlbumSiteCommands[] = {"tbGenAlbum", "tbShowAlbum", "GenerateWebSite1", "ShowWebSite1"};

TEST_F(SiteCommandsTest, AlbumSiteCommandsAreUsableOnceAnAlbumIsOpen) {
  for (const char* name : kAlbumSiteCommands) EXPECT_FALSE(Command(name)->isEnabled()) << name;
  EXPECT_TRUE(Command("imgGenerateAllSites")->isEnabled());

  Open(Album("Trip"));
  for (const char* name : kAlbumSiteCommands) EXPECT_TRUE(Command(name)->isEnabled()) << name;

  // Without a group the group command says so and starts nothing.
  window_.imgGenerateAllSitesClick();
  // Exactly one plain message, and no generation is started.
  EXPECT_EQ(ui_.Messages(), (std::vector<testing::ShownMessage>{{MessageKind::kPlain, "There is no group opened."}}));
  EXPECT_EQ(window_.Generations().RunningGenerations(), 0);
}

TEST_F(SiteCommandsTest, GenerateWritesTheSiteWithTheTypedNameWhileAStripShows) {
  // Each command gets its own album named after it, so the style sheets are named after it too,
  // for example tbGenAlbum.css and tbGenAlbumThumb.css.
  for (const char* command : {"tbGenAlbum", "GenerateWebSite1"}) {
    SCOPED_TRACE(command);
    const std::string file = Album(command);
    Open(file);
    // Showing the strip takes room from the picture list, so the height is saved here to check
    // that the list shrinks while generating and gets its height back afterwards.
    const int list_height = window_.PictureList()->height();
    window_.NameField()->selectAll();
    QTest::keyClicks(window_.NameField(), "Sunset");  // not stored yet

    // The command has to commit the pending name edit before it reads the album.
    Trigger(command);
    EXPECT_EQ(window_.Generations().RunningGenerations(), 1);
    ASSERT_EQ(Strips(window_.AlbumGroupBox()).size(), 1u);
    ASSERT_TRUE(testing::ProcessEventsUntil([&] { return window_.PictureList()->height() < list_height; }));

    WaitForGenerations();
    ASSERT_TRUE(testing::ProcessEventsUntil([&] { return Strips(window_.AlbumGroupBox()).empty(); }));
    ASSERT_TRUE(testing::ProcessEventsUntil([&] { return window_.PictureList()->height() == list_height; }));
    const fs::path folder = Folder(file);
    for (const std::string& name : List{"index.htm", std::string(command) + ".css", std::string(command) + "Thumb.css",
                                        "Zarvenna.js", "ThumbnailFrame.htm", "pages/A.htm", "pages/B.htm",
                                        "pages/C.htm"}) {
      EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
    }
    // The index page lists the short names A, B and C, with the quotes escaped as HTML entities.
    EXPECT_NE(testing::ReadFile(folder / "index.htm").find("&quot;A&quot;, &quot;B&quot;, &quot;C&quot;"),
              std::string::npos);
    // The edit was stored before the album was read.
    EXPECT_EQ(TAlbum(file).ReadValue("A.jpg", album::kShortName), "Sunset");
    EXPECT_NE(testing::ReadFile(folder / "pages/A.htm").find("<title>Sunset - "), std::string::npos);
    // A finished generation clears both change flags in the album.
    EXPECT_FALSE(TAlbum(file).PicChanged());
    EXPECT_FALSE(TAlbum(file).PicDescChanged());
  }
  EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(SiteCommandsTest, ShowAlbumGeneratesAChangedAlbumFirstThenOpensItsIndexPageInTheBrowser) {
  DesktopBrowserUi browser(ui_);
  const std::string file = Album("Été 2024 à Kyiv");  // a space and letters a URL must encode
  // Marks the pictures as changed, so Show Album has to generate before it can show.
  TAlbum(file).SetPicChanged(true);
  Open(file);
  const QString index = Q((Folder(file) / "index.htm").string());

  Trigger("tbShowAlbum");
  EXPECT_EQ(window_.Generations().RunningGenerations(), 1);
  EXPECT_TRUE(window_.Generations().ShowWhenGenerated());
  EXPECT_TRUE(browser.Asked().empty());  // not before the pages are written
  WaitForGenerations();
  ASSERT_EQ(browser.Asked().size(), 1u);
  EXPECT_EQ(browser.Asked()[0].rfind("file:///", 0), 0u) << browser.Asked()[0];
  ASSERT_EQ(browser.Opened().size(), 1);
  EXPECT_TRUE(browser.Opened()[0].isLocalFile());
  EXPECT_EQ(browser.Opened()[0].toLocalFile(), index);
  EXPECT_TRUE(fs::is_regular_file(Folder(file) / "pages/C.htm"));
  EXPECT_FALSE(window_.Generations().ShowWhenGenerated());

  // Nothing changed since: the site opens at once.
  Trigger("tbShowAlbum");
  // Nothing is pending, so no generation starts and the browser opens straight away.
  EXPECT_EQ(window_.Generations().RunningGenerations(), 0);
  ASSERT_EQ(browser.Opened().size(), 2);
  EXPECT_EQ(browser.Opened()[1].toLocalFile(), index);

  // A typed description is a change: the next "Show Album" generates again.
  window_.DescriptionField()->setPlainText("At the harbour");
  Trigger("tbShowAlbum");
  EXPECT_EQ(window_.Generations().RunningGenerations(), 1);
  WaitForGenerations();
  EXPECT_EQ(browser.Opened().size(), 3);
  EXPECT_NE(testing::ReadFile(Folder(file) / "pages/A.htm").find("At the harbour"), std::string::npos);
  EXPECT_TRUE(ui_.Messages().empty());
}

// Unlike Show Album, this opens the index even when the album is marked changed and the file does
// not exist, and it passes a plain path rather than a URL.
TEST_F(SiteCommandsTest, ShowWebSiteOpensTheIndexPageAsAFileWithoutGenerating) {
  DesktopBrowserUi browser(ui_);
  const std::string file = Album("Trip");
  TAlbum(file).SetPicChanged(true);
  Open(file);
  Trigger("ShowWebSite1");
  EXPECT_EQ(window_.Generations().RunningGenerations(), 0);
  EXPECT_FALSE(fs::exists(Folder(file) / "index.htm"));
  const std::string index = (Folder(file) / "index.htm").string();
  EXPECT_EQ(browser.Asked(), List{index});
  ASSERT_EQ(browser.Opened().size(), 1);
  EXPECT_EQ(browser.Opened()[0], QUrl::fromLocalFile(Q(index)));
}

TEST_F(SiteCommandsTest, TheDesktopSeamOpensPathsAsLocalFilesAndAddressesAsGiven) {
  UrlCatcher catcher;
  QtUserInterface desktop;
  const QString root = Q(dir_.path().string());
  struct Case {
    std::string given;
    QUrl opened;
  };
  // Absolute and relative paths become local-file URLs, with relative ones resolved against the
  // current folder; a percent-encoded file URL is decoded to a local path; an https address is
  // opened unchanged.
  const Case cases[] = {
      {dir_.File("Trip/index.htm"), QUrl::fromLocalFile(root + "/Trip/index.htm")},  // not written yet
      {"Trip/index.htm", QUrl::fromLocalFile(root + "/Trip/index.htm")},             // relative
      {"file:///tmp/My%20Trip/%C3%89t%C3%A9/index.htm", QUrl::fromLocalFile("/tmp/My Trip/Été/index.htm")},
      {"https://example.org/albums/index.htm", QUrl("https://example.org/albums/index.htm")},
  };
  {
    // Sets the working folder to the temporary folder so the relative case resolves there, and
    // restores it before the checks run.
    ScopedCurrentPath here(dir_.path());
    for (const Case& c : cases) desktop.OpenInBrowser(c.given);
  }
  // QList sizes are qsizetype, hence the casts.
  ASSERT_EQ(catcher.Urls().size(), static_cast<qsizetype>(std::size(cases)));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(catcher.Urls()[static_cast<qsizetype>(i)], cases[i].opened) << cases[i].given;
  }
}

// Closing the window while Show Album is generating leaves no worker thread running and opens
// nothing.
TEST_F(SiteCommandsTest, ClosingTheWindowDuringShowAlbumOpensNoBrowser) {
  const std::string file = Album("Trip");
  TAlbum(file).SetPicChanged(true);
  Open(file);
  Trigger("tbShowAlbum");
  window_.close();
  EXPECT_EQ(TThreadProg::RunningCount(), 0);
  EXPECT_TRUE(ui_.Opened().empty());
}

// Switching from details to thumbnails generates only when the pictures flag was set.
TEST_F(SiteCommandsTest, TheThumbnailsViewGeneratesTheSiteFirstOnlyWhenPicturesChanged) {
  struct Case {
    bool pictures_changed;
    bool generated;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.pictures_changed);
    const std::string file = Album(c.pictures_changed ? "Changed" : "Unchanged");
    TAlbum(file).SetPicChanged(c.pictures_changed);
    Open(file);
    // Switches away from thumbnails first, so the next click really enters the thumbnails view.
    window_.tbDetailsClick();
    window_.tbThumbsClick();
    EXPECT_EQ(window_.Generations().RunningGenerations(), c.generated ? 1 : 0);
    EXPECT_EQ(Strips(window_.AlbumGroupBox()).size(), c.generated ? 1u : 0u);
    WaitForGenerations();
    EXPECT_EQ(fs::is_regular_file(Folder(file) / "pages/B.htm"), c.generated);
    // The flag ends up false in both cases: the generation clears it, and in the unchanged case it
    // was never set.
    EXPECT_FALSE(TAlbum(file).PicChanged());
    EXPECT_EQ(window_.State().album_page().Thumbnails().size(), 3u);
  }
}

TEST_F(SiteCommandsTest, GenerateAllSitesGeneratesEveryAlbumOfTheGroupWithStripsInTheGroupTab) {
  const std::string trip = Album("Trip");
  const std::string walk = Album("Walk", {"x.jpg"});
  // The group file lists album names under Albums, and each name has its own section holding the
  // album file path.
  const std::string group = dir_.File("Both.galb");
  {
    // The block ends the TINI's lifetime before the group is opened.
    TINI ini(group);
    ini.WriteValues({{"Albums", "Album1", "Trip"}, {"Albums", "Album2", "Walk"},
                     {"Trip", "PAlbFileName", trip}, {"Walk", "PAlbFileName", walk}});
  }
  Open(group);

  Trigger("imgGenerateAllSites");
  // One generation per album, with both strips in the group page and none in the album box.
  EXPECT_EQ(window_.Generations().RunningGenerations(), 2);
  EXPECT_EQ(Strips(window_.GroupPageBox()).size(), 2u);
  EXPECT_TRUE(Strips(window_.AlbumGroupBox()).empty());
  WaitForGenerations();
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return Strips(window_.GroupPageBox()).empty(); }));

  // Walk holds only x.jpg, so its page is x.htm.
  for (const auto& [album, page] : {std::pair{trip, "pages/C.htm"}, std::pair{walk, "pages/x.htm"}}) {
    SCOPED_TRACE(album);
    EXPECT_TRUE(fs::is_regular_file(Folder(album) / "index.htm"));
    const std::string text = testing::ReadFile(Folder(album) / page);
    // The pages of a group's album link to every album of the group.
    EXPECT_NE(text.find("../../Trip/index.htm"), std::string::npos);
    EXPECT_NE(text.find("../../Walk/index.htm"), std::string::npos);
  }
  EXPECT_TRUE(ui_.Messages().empty());
}

}  // namespace
}  // namespace zarvenna

#include "site_commands_test.moc"
