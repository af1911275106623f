// An album page with real pictures, imported by the page's own command from
// originals the test writes, for the tests of the import and picture commands.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/album_page.h"
#include "document/talbum.h"
#include "platform/main_thread.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/temp_dir.h"

namespace zarvenna::testing {

using Names = std::vector<std::string>;

// The scripted user interface, with the folder picker's requests recorded.
class FolderRecordingUi final : public UserInterface {
 public:
  explicit FolderRecordingUi(ScriptedUi& scripted) : scripted_(scripted) {}
  struct FolderRequest {
    std::string title;
    std::string start;
  };
  const std::vector<FolderRequest>& Requests() const { return requests_; }

  void ShowMessage(MessageKind kind, const std::string& text) override { scripted_.ShowMessage(kind, text); }
  Answer Confirm(const std::string& text, Buttons buttons) override { return scripted_.Confirm(text, buttons); }
  Names ChooseOpenFiles(const FileDialogRequest& request) override { return scripted_.ChooseOpenFiles(request); }
  std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override {
    return scripted_.ChooseSaveFile(request);
  }
  std::optional<std::string> ChooseFolder(const std::string& title, const std::string& start) override {
    requests_.push_back({title, start});
    return scripted_.ChooseFolder(title, start);
  }
  std::optional<std::uint32_t> ChooseColor(std::uint32_t initial) override { return scripted_.ChooseColor(initial); }
  void SetClipboardText(const std::string& text) override { scripted_.SetClipboardText(text); }
  std::string ClipboardText() override { return scripted_.ClipboardText(); }
  void OpenInBrowser(const std::string& target) override { scripted_.OpenInBrowser(target); }
  void BeginBusy() override { scripted_.BeginBusy(); }
  void EndBusy() override { scripted_.EndBusy(); }

 private:
  ScriptedUi& scripted_;
  std::vector<FolderRequest> requests_;
  ScopedUserInterface installed_{*this};
};

class AlbumPageFixture : public ::testing::Test {
 protected:
  AlbumPageFixture();

  // A photo-like original of the given size in the "originals" folder.
  std::string Original(const std::string& name, int width = 300, int height = 200);
  // The same with a camera's EXIF block.
  std::string CameraOriginal(const std::string& name, int width = 300, int height = 200);
  // Creates the album "Trip" (display pictures 240 high, so the tests stay
  // quick), sets `options`, and opens it on the page.
  void NewAlbum(const std::vector<std::pair<std::string, std::string>>& options = {});
  // StartImport, then waits for the worker's end.
  void Import(const Names& sources);
  // Waits until no import or re-import runs.
  void WaitForImports();

  std::string AlbumDir() const { return dir_.File("Trip"); }
  std::string DisplayPicture(const std::string& name) const { return AlbumDir() + "/images/" + name; }
  std::string Thumbnail(const std::string& name) const { return AlbumDir() + "/thumbnails/" + name; }
  std::string Value(const std::string& section, const std::string& key) const {
    return TAlbum(file_).ReadValue(section, key);
  }
  Names RowNames() const;
  int RowOf(const std::string& name) const;
  void Check(const Names& names);
  const PictureRow& Row(const std::string& name) const { return page_.Rows().at(RowOf(name)); }

  ScopedHome home_;
  ScriptedUi ui_;
  TempDir dir_;
  EventLoop loop_;
  AlbumPage page_;
  std::string file_;
};

}  // namespace zarvenna::testing
