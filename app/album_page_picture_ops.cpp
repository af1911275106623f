// The picture operations of the album page: rotation, "Original Path", "Copy
// to Album" and the files a drag out of the preview carries.
#include <algorithm>

#include "app/album_page.h"
#include "document/album_file.h"
#include "document/settings_locations.h"
#include "document/album_keys.h"
#include "pictures/drag_out.h"
#include "pictures/original_path.h"
#include "pictures/rotate_picture.h"
#include "platform/user_interface.h"

namespace zarvenna {

void AlbumPage::Rotate(int angle) {
  // Does nothing without an album or a selected row.
  if (!album_ || selected_ < 0) return;
  const int row = selected_;
  const std::string name = rows_[row].name();
  // The row index is taken before the call so that the same row is refreshed afterwards.
  const Result<PictureSize> rotated = RotatePicture(*album_, name, angle);
  if (!rotated.ok()) {
    // A missing original is a plain notice; anything else went wrong.
    const Status& why = rotated.status();
    // A missing original is shown as a plain message and any other failure as an error. In both
    // cases the row is left unchanged.
    Ui().ShowMessage(why.kind() == Status::Kind::kNotFound ? MessageKind::kPlain : MessageKind::kError,
                     why.message());
    return;
  }
  // The preview revision grows only if this is the current picture. Refreshing the row re-reads
  // its size and unchecks it.
  PictureRewritten(name);
  AddPictureRow(name, row, false);
}

void AlbumPage::ChangeOriginalPath() {
  if (!album_) return;
  const std::vector<std::string> pictures = CheckedPictures();
  if (pictures.empty()) {
    ShowWarning("There is no picture selected to change original path.");
    return;
  }
  const std::optional<std::string> folder =
      Ui().ChooseFolder(kOriginalPathTitle, OriginalPathStartFolder(*album_, SettingsFilePath()));
  if (!folder || folder->empty()) return;
  if (Ui().Confirm(OriginalPathQuestion(*folder), Buttons::kOkCancel) == Answer::kCancel) return;
  // The chosen folder is stored as the last import folder before the paths are changed.
  album_->WriteLastImported(*folder);
  const std::vector<std::string> changed = ChangeOriginalPaths(*album_, *folder, pictures);
  // The field is re-read only when the current picture was among those changed. The match is
  // exact, including letter case.
  if (std::find(changed.begin(), changed.end(), current_picture_) != changed.end()) {
    original_path_field_ = album_->ReadValue(current_picture_, album::kOrgName);
  }
}

std::optional<CopyOutcome> AlbumPage::CopyToAlbum() {
  if (!album_) return std::nullopt;
  const std::vector<std::string> pictures = CheckedPictures();
  if (pictures.empty()) {
    ShowWarning("There is no picture(s) selected to copy.");
    return std::nullopt;
  }
  const std::vector<std::string> chosen = Ui().ChooseOpenFiles(SelectAlbumDialog(*album_));
  if (chosen.empty() || chosen.front().empty()) return std::nullopt;
  // A chosen file that is not an album is refused before a `TAlbum` is made on it, so it is not
  // written into.
  if (!IsAlbumFile(chosen.front())) {
    ShowError(NotAnAlbumFileText(chosen.front()));
    return std::nullopt;
  }
  if (Ui().Confirm(CopyQuestion(static_cast<int>(pictures.size())), Buttons::kOkCancel) ==
      Answer::kCancel) {
    return std::nullopt;
  }
  // The edits are stored first, so the copies carry the latest name and description.
  CommitPictureEdits();
  TAlbum destination(chosen.front());
  return CopyOutcome{chosen.front(), CopyPicturesToAlbum(*album_, destination, pictures)};
}

void AlbumPage::CopyToAlbumClosed(const CopyOutcome& outcome, bool remove, bool open) {
  // Removal runs on the source album before opening the destination replaces `album_`.
  if (remove) RemovePictures();
  if (open) OpenAlbum(outcome.destination);
}

std::vector<std::string> AlbumPage::DragOutFiles() const {
  if (!album_) return {};
  return zarvenna::DragOutFiles(album_->AlbumDir(), CheckedPictures());
}

}  // namespace zarvenna
