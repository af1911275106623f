// Opening an album, filling the picture list, selecting and editing pictures.
#include "app/album_page.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "app/picture_cells.h"
#include "document/album_file.h"
#include "document/date_text.h"
#include "document/new_album.h"
#include "document/picture_files.h"
#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/album_keys.h"
#include "pictures/jpeg_codec.h"
#include "platform/user_interface.h"
#include "platform/utf8_text.h"

namespace zarvenna {

namespace fs = std::filesystem;
using namespace album;

namespace {

// Builds the album file dialog for both callers: `must_exist` is true for "Open album" and false
// for "New Album". The filter and default extension limit it to ".palb" files.
FileDialogRequest AlbumFileDialog(const std::string& title, const std::string& start_folder,
                                  bool must_exist) {
  FileDialogRequest request;
  request.title = title;
  request.start_folder = start_folder;
  request.filter_name = "DODeroz Files";
  request.filter_pattern = "*.palb";
  request.default_extension = ".palb";
  request.must_exist = must_exist;
  return request;
}

// Asks whether to open an album file that is already there; opens it on Yes.
bool OfferToOpenExisting(const std::string& path, AlbumPage& page) {
  // Returns true whenever the file exists, even when the user answers No. The caller then stops
  // either way, so an existing album is never created over.
  if (!FileExists(path)) return false;
  if (Ui().Confirm("Album " + path + " already exists." + " Do you want to open it?",
                   Buttons::kYesNo) == Answer::kYes) {
    page.OpenAlbum(path);
  }
  return true;
}

// The description as the legend stores it: one line, "<br>" between the lines.
std::string LegendFromDescription(const std::string& text) {
  // Turns the typed text into the one-line form the legend section stores. For example,
  // "a\r\nb\rc\nd" becomes "a<br>b<br>c<br>d".
  std::string legend;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The CR of a CR LF pair is skipped, so its LF alone adds the "<br>" and the pair makes one
    // break, not two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\r' || text[i] == '\n') {
      legend += "<br>";
    } else {
      legend += text[i];
    }
  }
  return legend;
}

}  // namespace

AlbumPage::AlbumPage() = default;
AlbumPage::~AlbumPage() = default;

void AlbumPage::NewAlbum() {
  // The current picture's typed name and description are stored before the dialog, while `album_`
  // is still the album they belong to.
  CommitPictureEdits();
  const std::string start = AlbumDialogFolder(album_ ? album_->AlbumDir() : "");
  std::optional<std::string> chosen = Ui().ChooseSaveFile(AlbumFileDialog("New Album", start, false));
  if (!chosen || chosen->empty()) return;
  // An extension is added only when there is none. "trip" becomes "trip.palb", but "trip.jpg"
  // keeps its extension.
  if (fs::path(*chosen).extension().empty()) *chosen += ".palb";
  if (OfferToOpenExisting(*chosen, *this)) return;

  const NewAlbumLocation location = NewAlbumLocationFor(*chosen);
  // The album's own folder may already hold an album of that name: creating it
  // again would overwrite its title and name, so it is offered for opening.
  if (OfferToOpenExisting(location.file, *this)) return;
  if (Ui().Confirm("Do you want to create album " + location.file + "?", Buttons::kYesNo) ==
      Answer::kNo) {
    return;
  }
  // The album is stamped with today's date text. On failure the message is shown and nothing is
  // opened, so the open album stays as it was.
  if (const Status created = CreateAlbum(location, TodayText()); !created.ok()) {
    ShowError(created.message());
    return;
  }
  OpenAlbum(location.file);
}

void AlbumPage::OpenAlbumDialog() {
  const std::string start = AlbumDialogFolder(album_ ? album_->AlbumDir() : "");
  const std::vector<std::string> chosen =
      Ui().ChooseOpenFiles(AlbumFileDialog("Open album", start, true));
  // Only the first chosen file is opened.
  if (!chosen.empty() && !chosen.front().empty()) OpenAlbum(chosen.front());
}

void AlbumPage::OpenAlbum(std::string path) {
  // Opening writes into the album file at once (its picture count, the marks);
  // a file of the user's that is not an album must not be touched, nor listed
  // among the recent albums. The open album stays open.
  if (!IsAlbumFile(path)) {
    ShowError(NotAnAlbumFileText(path));
    return;
  }
  // Storing the edits must come before `album_` is replaced. Afterwards they would be written into
  // the new album under the old picture's name.
  CommitPictureEdits();
  album_ = std::make_unique<TAlbum>(path);
  LoadAlbum();
  AddRecentFile(SettingsFilePath(), path);
  if (on_opened_) on_opened_();
  // The tab callback runs before this, so the main window is updated even for an album without
  // pictures, where no row is selected.
  if (!rows_.empty()) SelectRow(0);
}

bool AlbumPage::CheckAlbumOpen() const {
  if (album_) return true;
  ShowWarning("Open album first");
  return false;
}

void AlbumPage::LoadAlbum() {
  // `LoadAlbum` resets the selection and the fields, so nothing is selected until a caller picks a
  // row. The row revision grows so that views rebuild.
  BusyScope busy(Ui());
  rows_.clear();
  ++rows_revision_;
  selected_ = -1;
  ClearPicture();
  if (!album_) return;

  // Pictures copied into "images" by hand join the album at its end.
  std::vector<std::string> pictures = album_->Pictures();
  // `listed` is the list's length before the hand-copied files are added. `listed + 1` is then the
  // 1-based position of the first added picture.
  const std::size_t listed = pictures.size();
  for (const std::string& file : ListJpegFiles(album_->ImagesDir())) {
    // The comparison ignores ASCII case, so "IMG_1.JPG" in the folder matches "img_1.jpg" in the
    // list and is not added twice.
    const bool known = std::any_of(pictures.begin(), pictures.end(), [&](const std::string& name) {
      return EqualsIgnoreAsciiCase(name, file);
    });
    if (!known) pictures.push_back(file);
  }
  if (pictures.size() > listed) {
    // With 5 listed pictures and 2 found in the folder, the list is written with 7 names, starting
    // from position 6.
    album_->WriteList(kImages, kImagePrefix, pictures, static_cast<int>(listed) + 1);
  }

  album_->ClearRefreshFlags();
  FillPictureList(false);
  if (view_ == AlbumView::kThumbnails) {
    thumbnails_.clear();
    BuildThumbnails();
  }
  // `FillPictureList` has dropped every entry without a file, so the stored picture count equals
  // the number of rows.
  album_->WriteValue(kAlbum, kPicNum, std::to_string(rows_.size()));
}

void AlbumPage::FillPictureList(bool only_refreshed) {
  if (!album_) return;
  std::vector<std::string> pictures = album_->Pictures();
  bool list_changed = false;
  // `n` advances only when the entry is kept. After an erase the list is shorter, so the same `n`
  // already names the next picture.
  for (std::size_t n = 0; n < pictures.size();) {
    const std::string name = pictures[n];
    // A name that is not a plain file name cannot be one of the album's files.
    if (IsPlainFileName(name) && FileExists(PictureFile(album_->AlbumDir(), "images", name))) {
      // With `only_refreshed`, pictures not marked Refresh get no row but stay in the list.
      if (!only_refreshed || album_->ReadValue(name, kRefresh) == kOn) {
        AddPictureRow(name, static_cast<int>(n), false);
      }
      ++n;
      continue;
    }
    // Every entry equal to the name ignoring ASCII case goes at once, so a listed duplicate of a
    // bad name does not come round again.
    std::erase_if(pictures, [&](const std::string& other) { return EqualsIgnoreAsciiCase(other, name); });
    list_changed = true;
  }
  // The list is rewritten from position 1 only when an entry was dropped.
  if (list_changed) album_->WriteList(kImages, kImagePrefix, pictures, 1);
}

void AlbumPage::AddPictureRow(const std::string& name, int position, bool checked) {
  if (!album_) return;
  // A picture that already has a row keeps it where it is, and `position` is ignored. Only new
  // rows are placed by it.
  int row = FindRow(name);
  if (row < 0) {
    // The position is clamped to 0 to size. With 3 rows, position 10 appends the row at index 3.
    row = std::clamp(position, 0, static_cast<int>(rows_.size()));
    PictureRow added;
    added.cells[kColPicture] = name;
    rows_.insert(rows_.begin() + row, std::move(added));
    // The selection shifts with the inserted row, so the same picture stays selected.
    if (selected_ >= row) ++selected_;
    ++rows_revision_;
  }
  // The size goes in first, so that the new row shows it at once.
  if (album_->ReadValue(name, kImgWidth).empty() || album_->ReadValue(name, kImgHeight).empty()) {
    // A file that is no JPEG keeps its row; its dimensions stay empty.
    const Result<PictureSize> size =
        ReadPictureSize(PictureFile(album_->AlbumDir(), "images", name));
    if (size.ok()) {
      album_->WriteValues({{name, kImgWidth, std::to_string(size.value().width)},
                           {name, kImgHeight, std::to_string(size.value().height)}});
    }
  }
  PictureRow& target = rows_[row];
  // The check mark is set even on an existing row. Refreshing a row this way therefore unchecks it
  // when `checked` is false.
  target.checked = checked;
  FillPictureCells(*album_, thousands_separator_, target);
}

int AlbumPage::FindRow(const std::string& name) const {
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    // The search is linear and ignores ASCII case. The first match wins, and -1 means no row.
    if (EqualsIgnoreAsciiCase(rows_[row].name(), name)) return static_cast<int>(row);
  }
  return -1;
}

void AlbumPage::SelectRow(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) {
    // An out-of-range row clears only the selection. The fields and preview of the current picture
    // stay loaded.
    selected_ = -1;
    return;
  }
  selected_ = row;
  // Reselecting the row of the current picture does not reload it, so text typed into the fields
  // is kept.
  if (rows_[row].name() != current_picture_) SelectPicture(rows_[row].name());
}

void AlbumPage::SelectPicture(const std::string& name) {
  const int row = FindRow(name);
  if (row < 0) return;
  selected_ = row;
  // Must run before `LoadPictureEdits`, which overwrites `current_picture_` and the fields.
  // Without it the typed edits would be lost.
  CommitPictureEdits();
  // Loads by the row's spelling of the name, which may differ in letter case from `name`.
  LoadPictureEdits(rows_[row].name());
}

void AlbumPage::LoadPictureEdits(const std::string& name) {
  current_picture_ = name;
  const std::string short_name = album_->ReadValue(name, kShortName);
  name_field_ = short_name.empty() ? name : short_name;
  // The stored "<br>" tags become line breaks again, reversing `LegendFromDescription`.
  description_field_ = ReplaceLineBreakTags(album_->ReadSectionText(LegendSection(name)), "\n");
  original_path_field_ = album_->ReadValue(name, kOrgName);
  // Only a plain file name gets a preview path. Any other name leaves the preview empty, so it is
  // hidden.
  preview_file_ = IsPlainFileName(name) ? PictureFile(album_->AlbumDir(), "images", name) : "";
}

void AlbumPage::ClearPicture() {
  current_picture_.clear();
  name_field_.clear();
  description_field_.clear();
  original_path_field_.clear();
  preview_file_.clear();
}

void AlbumPage::CommitPictureEdits() {
  if (!album_ || current_picture_.empty()) return;
  // An album moved away (or deleted) must not be brought back as a lone file
  // holding one picture's texts.
  std::error_code error;
  if (!fs::exists(album_->FileName(), error)) return;
  // The short name is written only when the field is non-empty and differs from the file name.
  // Clearing the field keeps the stored short name.
  if (!name_field_.empty() && name_field_ != current_picture_ &&
      album_->WriteValue(current_picture_, kShortName, name_field_)) {
    album_->SetPicDescChanged(true);
  }
  // The legend is written every time. The description-changed flag is set only when the write
  // reports true.
  if (album_->WriteSectionText(LegendSection(current_picture_),
                               LegendFromDescription(description_field_))) {
    album_->SetPicDescChanged(true);
  }
}

void AlbumPage::EditName(const std::string& text) {
  name_field_ = text;
  const int row = FindRow(current_picture_);
  // With no row for the current picture, only the field changes.
  if (row >= 0) rows_[row].cells[kColName] = text;
}

void AlbumPage::EditDescription(const std::string& text) {
  description_field_ = text;
  const int row = FindRow(current_picture_);
  // The cell shows one line, so breaks become spaces: "a\nb" becomes "a<br>b" and then "a b".
  if (row >= 0) rows_[row].cells[kColDescription] = ReplaceLineBreakTags(LegendFromDescription(text), " ");
}

bool AlbumPage::NameFieldKey(PageKey key) {
  // With nothing selected (-1) and at least one row, Down gives `selected_ < last`, so row 0 is
  // selected.
  const int last = static_cast<int>(rows_.size()) - 1;
  switch (key) {
    case PageKey::kDown:
    case PageKey::kEnter:
      // On the last row, Down and Enter do nothing but still count as consumed.
      if (selected_ < last) SelectRow(selected_ + 1);
      return true;
    case PageKey::kUp:
      if (selected_ > 0) SelectRow(selected_ - 1);
      return true;
    case PageKey::kOther:
      return false;
  }
  // Reached only with a value outside the enum's four.
  return false;
}

bool AlbumPage::ListKey(PageKey key, bool shift) {
  // Keys other than Shift+Up and Shift+Down are left to the list's own handling.
  if (!shift || (key != PageKey::kUp && key != PageKey::kDown)) return false;
  if (selected_ < 0) return true;
  // On the first row Shift+Up gives -1, and on the last row Shift+Down gives the row count.
  // `MovePicture` refuses both, so nothing happens.
  const int to = selected_ + (key == PageKey::kUp ? -1 : 1);
  if (MovePicture(selected_, to)) SelectRow(to);
  return true;
}

void AlbumPage::SetChecked(int row, bool checked) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) rows_[row].checked = checked;
}

void AlbumPage::ClickCheckBox(int row, bool shift) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const bool state = !rows_[row].checked;
  rows_[row].checked = state;
  if (!shift) return;
  // With rows 0 to 4, only row 1 checked, a Shift-click on row 4 checks 4, then 3 and 2. It stops
  // at row 1, which is already checked.
  for (int above = row - 1; above >= 0 && rows_[above].checked != state; --above) {
    rows_[above].checked = state;
  }
}

void AlbumPage::CheckAll() {
  for (PictureRow& row : rows_) row.checked = true;
}

void AlbumPage::UncheckAll() {
  for (PictureRow& row : rows_) row.checked = false;
}

std::vector<std::string> AlbumPage::CheckedPictures() const {
  std::vector<std::string> names;
  for (const PictureRow& row : rows_) {
    if (row.checked) names.push_back(row.name());
  }
  // The selected picture is used only when no row is checked.
  if (names.empty() && selected_ >= 0) names.push_back(rows_[selected_].name());
  return names;
}

std::string AlbumPage::GroupBoxCaption() const {
  if (!album_) return "";
  return album_->FileName() + " (" + album_->ReadValue(kAlbum, kName) + ")";
}

std::string AlbumPage::PositionText() const {
  if (selected_ < 0) return "";
  // With row 0 selected among 5 rows this gives "1 of 5".
  return fmt::format("{} of {}", selected_ + 1, rows_.size());
}

std::string AlbumPage::TitleText() const { return album_ ? album_->AlbumTitle() : ""; }

}  // namespace zarvenna
