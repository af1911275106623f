// The import commands of the album page: "Import Pictures", files dropped from
// the file manager and "Re-Import pictures", each run by an import worker
// whose end refreshes the rows.
#include <algorithm>

#include "app/album_page.h"
#include "document/picture_files.h"
#include "pictures/import_dialog.h"
#include "pictures/pic_import.h"
#include "pictures/reimport.h"
#include "platform/user_interface.h"
#include "platform/utf8_text.h"

namespace zarvenna {

void AlbumPage::SetImportSeams(MainThread& main_thread,
                               ProgressDisplayFactory display) {
  main_thread_ = &main_thread;
  import_display_ = std::move(display);
}

void AlbumPage::ImportPicturesDialog() {
  if (!album_) return;
  const std::vector<std::string> chosen = Ui().ChooseOpenFiles(ImportPictureDialog(*album_));
  if (!chosen.empty()) StartImport(chosen);
}

void AlbumPage::StartImport(const std::vector<std::string>& files) {
  if (!album_ || !main_thread_) return;
  ImportStarting();
  LaunchImport(files, &AlbumPage::ImportFinished);
}

std::string OwnPicturesDropText(const std::vector<std::string>& files) {
  std::string text = "These files are the album's own pictures and are not imported again:";
  for (const std::string& file : files) text += "\n" + file;
  return text;
}

void AlbumPage::ImportDroppedFiles(const std::vector<std::string>& files) {
  if (!album_ || !main_thread_) return;
  // The preview's pictures dragged onto the list would come back stamped a
  // second time, with OrgName pointing at themselves, out of Re-Import's reach
  // of the camera originals.
  std::vector<std::string> own;
  std::vector<std::string> others;
  for (const std::string& file : files) {
    (IsInPictureFolders(album_->AlbumDir(), file) ? own : others).push_back(file);
  }
  if (!own.empty()) ShowWarning(OwnPicturesDropText(own));
  if (others.empty()) return;
  ++running_imports_;
  LaunchImport(std::move(others), &AlbumPage::ImportFinished);
}

void AlbumPage::LaunchImport(std::vector<std::string> files, ImportEnd on_end) {
  std::unique_ptr<ProgressDisplay> display = import_display_ ? import_display_() : nullptr;
  auto worker = std::make_unique<TPicImport>(*main_thread_, std::move(display), std::move(files),
                                             album_->FileName());
  std::weak_ptr<AlbumPage*> page = alive_;
  TThreadProg::Launch(std::move(worker), [page, on_end](TThreadProg& ended) {
    const std::shared_ptr<AlbumPage*> alive = page.lock();
    if (!alive) return;
    AlbumPage& self = **alive;
    (self.*on_end)();
    for (const std::string& name : static_cast<TPicImport&>(ended).Result().imported) {
      self.PictureRewritten(name);
    }
    if (self.on_import_ended_) self.on_import_ended_();
  });
}

void AlbumPage::PictureRewritten(const std::string& name) {
  if (!current_picture_.empty() && EqualsIgnoreAsciiCase(name, current_picture_)) ++preview_revision_;
}

void AlbumPage::ReImport() {
  if (!album_ || !main_thread_) return;
  const int checked = static_cast<int>(
      std::count_if(rows_.begin(), rows_.end(), [](const PictureRow& row) { return row.checked; }));
  if (checked > 0) {
    if (Ui().Confirm(ReimportCheckedQuestion(checked), Buttons::kOkCancel) == Answer::kCancel) return;
  } else if (selected_ < 0) {
    ShowWarning("There is no picture selected to re-import.");
    return;
  } else {
    if (Ui().Confirm(ReimportPictureQuestion(rows_[selected_].name()), Buttons::kOkCancel) ==
        Answer::kCancel) {
      return;
    }
    rows_[selected_].checked = true;
  }

  std::vector<std::string> names;
  for (const PictureRow& row : rows_) {
    if (row.checked) names.push_back(row.name());
  }
  const OriginalFiles originals = FindOriginals(*album_, names);
  if (!originals.missing.empty()) ShowInformation(MissingOriginalsText(originals.missing));
  // Even with nothing to rebuild the worker runs: its end unchecks the rows.
  ++running_reimports_;
  ImportStarting();
  LaunchImport(originals.found, &AlbumPage::ReimportFinished);
}

void AlbumPage::ReimportFinished() {
  if (running_imports_ > 0) --running_imports_;
  // The button comes back even when a row cannot be refreshed.
  struct EnableButton {
    int& running;
    ~EnableButton() {
      if (running > 0) --running;
    }
  } enable{running_reimports_};
  if (!album_) return;
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    if (rows_[row].checked) AddPictureRow(rows_[row].name(), row, false);
  }
}

}  // namespace zarvenna
