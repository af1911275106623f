// The import and picture commands of the main window: "Import Pictures" with
// its progress strip and blue rows, files dropped from a file manager,
// "Re-Import pictures", the rotations, "Copy to Album" with its dialog, and the
// files a drag out of the preview carries.
#include <filesystem>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include "document/new_album.h"
#include "app/ui/picture_list_view.h"
#include "app/ui/qt_main_thread.h"
#include "app/ui/qt_text.h"
#include "app/ui/tfrm_main.h"
#include "document/talbum.h"
#include "pictures/jpeg_codec.h"
#include "pictures/ui/copy_pictures_dialog.h"
#include "pictures/ui/progress_strip.h"
#include "tests/metadata/camera_fixture.h"
#include "tests/pictures/picture_fixtures.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/desktop_test_support.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using List = std::vector<std::string>;

// file_ is built from dir_, so dir_ must stay declared before it. window_ comes after
// main_thread_, which it is given.
class PictureCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateAlbum({dir_.File("Trip"), file_}, "01/02/2024").ok());
    TAlbum album(file_);
    // Imports are scaled to fit 360 x 240. A 300 x 200 source becomes 360 x 240, and a 200 x 300
    // one becomes 160 x 240.
    album.WriteOption("ImpPicWidth", "360");
    album.WriteOption("ImpPicHeight", "240");
    window_.show();
    QApplication::processEvents();
  }
  // Waits for running imports, so no worker is still running when the window and the temporary
  // folder are destroyed.
  void TearDown() override { WaitForImports(); }

  // A camera picture: a photo-like JPEG with a camera's EXIF block after its
  // first two bytes.
  std::string Camera(const std::string& name, int width = 300, int height = 200) {
    const std::string photo = EncodeJpeg(testing::NoisyGradient(width, height), 90);
    const std::string path = dir_.File("camera/" + name);
    // A JPEG opens with a two-byte SOI marker, so the EXIF block becomes the first segment after
    // it.
    testing::WriteFile(path, photo.substr(0, 2) + testing::ExifSegment(testing::CameraTiff(false)) + photo.substr(2));
    return path;
  }
  void Open() {
    window_.OpenStartParameter(file_);
    QApplication::processEvents();
  }
  QAction* Command(const char* name) const { return testing::FindCommand(window_, name); }
  void Trigger(const char* name) const { testing::TriggerCommand(window_, name); }
  // Both counters must reach zero. A further event pass then delivers whatever was posted as the
  // last worker ended.
  void WaitForImports() {
    ASSERT_TRUE(testing::ProcessEventsUntil([&] {
      return window_.State().album_page().RunningImports() == 0 && TThreadProg::RunningCount() == 0;
    }));
    QApplication::processEvents();
  }
  // Imports `sources` through "Import Pictures" and waits for the end.
  void ImportByCommand(const List& sources) {
    ui_.QueueOpenFiles(sources);
    Trigger("tbImport");
    WaitForImports();
  }
  QAbstractItemModel* Model() const { return window_.PictureList()->model(); }
  QString Cell(int row, int column) const { return Model()->index(row, column).data().toString(); }
  // Checks only the picture column. Newly imported rows show their file name in blue.
  bool Blue(int row) const {
    return Model()->index(row, kColPicture).data(Qt::ForegroundRole).value<QBrush>().color() == Qt::blue;
  }
  // Counts only visible strips, since a finished strip can remain a hidden child of the group box.
  int VisibleStrips() const {
    int shown = 0;
    for (TProgressStrip* strip : window_.AlbumGroupBox()->findChildren<TProgressStrip*>()) {
      shown += strip->isVisible() ? 1 : 0;
    }
    return shown;
  }
  std::string Images(const std::string& name) const { return dir_.File("Trip/images/" + name); }

  testing::ScopedHome home_;
  testing::ScriptedUi ui_;
  testing::TempDir dir_;
  std::string file_ = dir_.File("Trip/Trip.palb");
  QtMainThread main_thread_;
  TfrmMain window_{main_thread_};
};

// These commands need an open album: each is disabled before Open and enabled after it.
constexpr const char* kPictureCommands[] = {"tbImport", "itmImport", "tbReImport", "itmReImport",
                                            "tbRotate90", "R0", "R180", "R270", "itmRotate0",
                                            "itmRotate90", "itmRotate180", "itmRotate270",
                                            "itmCopyToAlbum", "itmPath"};

TEST_F(PictureCommandsTest, ImportShowsAStripThenTheNewRowsInBlueWithTheirKeysAndFiles) {
  for (const char* name : kPictureCommands) EXPECT_FALSE(Command(name)->isEnabled()) << name;
  Open();
  for (const char* name : kPictureCommands) EXPECT_TRUE(Command(name)->isEnabled()) << name;

  ui_.QueueOpenFiles({Camera("DSC_0001.jpg"), Camera("DSC_0002.jpg", 200, 300), Camera("DSC_0003.jpg")});
  Trigger("tbImport");
  // The import runs on a worker, so right after the trigger one import is running and its strip is
  // visible.
  EXPECT_EQ(window_.State().album_page().RunningImports(), 1);
  EXPECT_EQ(VisibleStrips(), 1) << "the progress shows in the album's box";
  WaitForImports();
  // The strip hides only after the worker ends, which can take further event passes.
  ASSERT_TRUE(testing::ProcessEventsUntil([&] { return VisibleStrips() == 0; }));

  ASSERT_EQ(Model()->rowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    EXPECT_TRUE(Blue(row)) << row;
    // The ISO, date, lens and E columns are filled from the camera EXIF block written into each
    // source.
    EXPECT_EQ(Cell(row, kColISO), "200");
    EXPECT_FALSE(Cell(row, kColDateTaken).isEmpty());
    EXPECT_FALSE(Cell(row, kColLens).isEmpty());
    EXPECT_FALSE(Cell(row, kColE).isEmpty());
  }
  EXPECT_EQ(Cell(1, kColPicture), "DSC_0002.jpg");
  // The portrait 200 x 300 source, fitted into 360 x 240, becomes 160 x 240.
  EXPECT_EQ(Cell(1, kColDimensions), "160 x 240");
  // Only the picture column turns blue; the description column stays black.
  EXPECT_EQ(Model()->index(1, kColDescription).data(Qt::ForegroundRole).value<QBrush>().color(), Qt::black);

  const TAlbum album(file_);
  EXPECT_EQ(album.Pictures(), (List{"DSC_0001.jpg", "DSC_0002.jpg", "DSC_0003.jpg"}));
  EXPECT_EQ(album.ReadValue("DSC_0001.jpg", "OrgName"), dir_.File("camera/DSC_0001.jpg"));
  // The stored quality is 95, not the 90 the source was encoded with.
  EXPECT_EQ(album.ReadValue("DSC_0001.jpg", "ImgQuality"), "95");
  EXPECT_FALSE(album.ReadValue("DSC_0001.jpg", "MetaData").empty());
  EXPECT_TRUE(album.PicChanged());
  // The landscape source, scaled to fit the box, fills it exactly.
  EXPECT_EQ(ReadPictureSize(Images("DSC_0003.jpg")).value(), (PictureSize{360, 240}));
  EXPECT_TRUE(fs::is_regular_file(dir_.File("Trip/thumbnails/DSC_0002.jpg")));
  EXPECT_EQ(ui_.FileDialogs().back().title, "Import Picture");
  EXPECT_TRUE(ui_.Messages().empty());

  const QString shot = QString(ZARVENNA_SCREENSHOT_DIR) + "/imported_pictures.png";
  EXPECT_TRUE(window_.grab().save(shot));
}

TEST_F(PictureCommandsTest, CancelOnTheStripFinishesThePictureUnderWayAndAddsNoOther) {
  Open();
  List sources;
  for (int i = 1; i <= 6; ++i) sources.push_back(Camera("p" + std::to_string(i) + ".jpg"));
  ui_.QueueOpenFiles(sources);
  Trigger("tbImport");
  // The worker's first progress report waits for this thread: Cancel comes
  // while the first picture is under way.
  const QList<TProgressStrip*> strips = window_.AlbumGroupBox()->findChildren<TProgressStrip*>();
  // One strip belongs to the single import. Its Cancel lets p1 finish, so p1 alone reaches the
  // album, its images and its thumbnails.
  ASSERT_EQ(strips.size(), 1);
  strips[0]->CancelButton()->click();
  WaitForImports();

  ASSERT_EQ(Model()->rowCount(), 1);
  EXPECT_EQ(Cell(0, kColPicture), "p1.jpg");
  EXPECT_EQ(TAlbum(file_).Pictures(), List{"p1.jpg"});
  EXPECT_EQ(testing::FileNames(dir_.File("Trip/images")), List{"p1.jpg"});
  EXPECT_EQ(testing::FileNames(dir_.File("Trip/thumbnails")), List{"p1.jpg"});
  EXPECT_TRUE(ui_.Messages().empty());

  // The album goes on as before: the next import adds the rest.
  ImportByCommand({sources.begin() + 1, sources.end()});
  EXPECT_EQ(Model()->rowCount(), 6);
}

TEST_F(PictureCommandsTest, FilesDroppedFromAFileManagerAreImported) {
  Open();
  ImportByCommand({Camera("a.jpg")});
  QMimeData mime;
  // Of the three URLs, only b.jpg ends up in the album, as the count of two rows below shows.
  mime.setUrls({QUrl::fromLocalFile(Q(Camera("b.jpg"))), QUrl::fromLocalFile(Q(Camera("notes.jpeg"))),
                QUrl("https://example.org/c.jpg")});
  QWidget* target = window_.PictureList()->viewport();
  const QPoint at(10, 10);
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  // The enter is accepted because the data holds local file URLs.
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  EXPECT_TRUE(drop.isAccepted());
  WaitForImports();

  ASSERT_EQ(Model()->rowCount(), 2);
  EXPECT_EQ(Cell(1, kColPicture), "b.jpg");
  // A drop keeps the marks of the import before it.
  EXPECT_TRUE(Blue(0));
  EXPECT_TRUE(Blue(1));
  EXPECT_EQ(TAlbum(file_).Pictures(), (List{"a.jpg", "b.jpg"}));

  // Text that names no local file is not taken.
  QMimeData text;
  text.setText("a.jpg");
  // Plain text with no URLs is refused already at drag enter.
  QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &refused);
  EXPECT_FALSE(refused.isAccepted());
}

TEST_F(PictureCommandsTest, RotationUpdatesTheRowAndThePreview) {
  Open();
  ImportByCommand({Camera("a.jpg"), Camera("b.jpg")});
  // Row 1 is b.jpg, and the preview starts in landscape.
  window_.PictureList()->setCurrentIndex(Model()->index(1, 0));
  QApplication::processEvents();
  auto* preview = window_.findChild<QLabel*>("imgPreview");
  ASSERT_NE(preview, nullptr);
  const QSize landscape = preview->size();
  EXPECT_GT(landscape.width(), landscape.height());

  struct Case {
    const char* command;
    QString dimensions;
  };
  // Each command turns the picture to a fixed angle from its imported state, so 180 and 0 return
  // to 360 x 240. At 90 or 270 degrees the picture is fitted again, to 160 x 240.
  for (const Case& c : {Case{"tbRotate90", "160 x 240"}, Case{"R180", "360 x 240"}, Case{"itmRotate270", "160 x 240"},
                        Case{"R0", "360 x 240"}, Case{"itmRotate90", "160 x 240"}}) {
    Trigger(c.command);
    EXPECT_EQ(Cell(1, kColDimensions), c.dimensions) << c.command;
    EXPECT_EQ(Cell(0, kColDimensions), "360 x 240") << "only the selected picture turns";
  }
  EXPECT_LT(preview->width(), preview->height()) << "the preview shows the turned picture";
  // The album file records the last turned width.
  EXPECT_EQ(TAlbum(file_).ReadValue("b.jpg", "ImgWidth"), "160");
  EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(PictureCommandsTest, TheReImportButtonWaitsForItsReImport) {
  Open();
  ImportByCommand({Camera("a.jpg")});
  // With the height limit lowered to 120, the 300 x 200 source re-imports as 180 x 120.
  TAlbum(file_).WriteOption("ImpPicHeight", "120");
  window_.PictureList()->setCurrentIndex(Model()->index(0, 0));
  ui_.QueueAnswer(Answer::kOk);
  Trigger("tbReImport");
  // While the re-import runs, only the toolbar button is disabled; the menu item stays enabled.
  EXPECT_FALSE(Command("tbReImport")->isEnabled());
  EXPECT_TRUE(Command("itmReImport")->isEnabled());
  WaitForImports();
  EXPECT_TRUE(Command("tbReImport")->isEnabled());
  EXPECT_EQ(ui_.Questions(), List{"Do you want to re-import picture a.jpg?"});
  EXPECT_EQ(Cell(0, kColDimensions), "180 x 120");
  // The re-imported row is left unchecked.
  EXPECT_EQ(Model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(PictureCommandsTest, CopyToAlbumShowsItsDialogAndOpensTheDestination) {
  Open();
  ImportByCommand({Camera("a.jpg"), Camera("b.jpg")});
  const std::string other = dir_.File("Other/Other.palb");
  ASSERT_TRUE(CreateAlbum({dir_.File("Other"), other}, "01/02/2024").ok());
  // The destination lists B.JPG but has no picture file for it.
  TAlbum(other).AppendToList("Images", "img", "B.JPG");
  // Both pictures are checked, hence the question about 2 checked pictures.
  window_.tbCheckAllClick();

  ui_.QueueOpenFiles({other});
  ui_.QueueAnswer(Answer::kOk);
  QString copied, skipped, remove_caption;
  bool checked_at_start = true;
  // The copy dialog is modal, so its fields are read inside its own loop and checked after the
  // trigger returns.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TfrmCopyPictures*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Copy Picture(s)");
    copied = dialog->CopiedMemo()->toPlainText();
    skipped = dialog->SkippedMemo()->toPlainText();
    remove_caption = dialog->RemoveBox()->text();
    checked_at_start = dialog->OpenDestinationBox()->isChecked() || dialog->RemoveBox()->isChecked();
    dialog->OpenDestinationBox()->setChecked(true);
    dialog->findChild<QPushButton*>("btnOK")->click();
  });
  Trigger("itmCopyToAlbum");

  EXPECT_EQ(copied, "a.jpg");
  // b.jpg is skipped because the destination already lists B.JPG, which matches despite the
  // different case, as the result shows.
  EXPECT_EQ(skipped, "b.jpg");
  EXPECT_EQ(remove_caption, "Remove Selected Pictures form Original Album");
  // Both boxes start unchecked. Only Open Destination is ticked, so the source keeps its pictures.
  EXPECT_FALSE(checked_at_start);
  EXPECT_EQ(ui_.Questions(), List{"Do you want to copy 2 checked pictures?"});
  // "Open Destination Album": the window shows the other album now.
  EXPECT_EQ(window_.AlbumGroupBox()->title().toStdString(), other + " (Other)");
  ASSERT_EQ(Model()->rowCount(), 1) << "B.JPG has no picture file there";
  EXPECT_EQ(Cell(0, kColPicture), "a.jpg");
  EXPECT_EQ(TAlbum(file_).Pictures(), (List{"a.jpg", "b.jpg"})) << "nothing removed";
}

TEST_F(PictureCommandsTest, ADragOutOfThePreviewCarriesTheDisplayPicturesAsFileUrls) {
  Open();
  ImportByCommand({Camera("a.jpg"), Camera("b.jpg"), Camera("c.jpg")});
  window_.PictureList()->setCurrentIndex(Model()->index(1, 0));
  // With nothing checked, the drag carries the current picture's file from the album's images
  // folder.
  std::unique_ptr<QMimeData> mime = window_.PreviewDragData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->urls(), QList<QUrl>{QUrl::fromLocalFile(Q(Images("b.jpg")))});

  // After rows 0 and 2 are checked through the check handler, the drag carries those two pictures
  // instead of the current one.
  window_.lvPicsCheckClick(0, false);
  window_.lvPicsCheckClick(2, false);
  mime = window_.PreviewDragData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->urls(), (QList<QUrl>{QUrl::fromLocalFile(Q(Images("a.jpg"))), QUrl::fromLocalFile(Q(Images("c.jpg")))}));
  // "text/uri-list" is the standard format that QMimeData uses for a URL list.
  EXPECT_TRUE(mime->hasFormat("text/uri-list"));
}

}  // namespace
}  // namespace zarvenna
