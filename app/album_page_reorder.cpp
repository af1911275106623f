// Removing, moving, dropping and sorting pictures; the clipboard commands.
//
// Every change of the picture list is computed in memory and written with one
// call of the store, so a crash never leaves the list half rewritten.
#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "app/album_page.h"
#include "app/picture_cells.h"
#include "document/picture_files.h"
#include "platform/text_helpers.h"
#include "document/album_keys.h"
#include "platform/user_interface.h"
#include "platform/utf8_text.h"

namespace zarvenna {

using namespace album;

namespace {

// `CopyPictures` cuts its clipboard text to a prefix of at most this length.
constexpr std::size_t kClipboardLimit = 1023;

int CountChecked(const std::vector<PictureRow>& rows) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                        [](const PictureRow& row) { return row.checked; }));
}

}  // namespace

void AlbumPage::RemovePictures() {
  if (!album_) return;
  const int checked = CountChecked(rows_);
  if (checked > 0) {
    if (Ui().Confirm(fmt::format("Do you want to remove {} checked pictures from the album?", checked),
                     Buttons::kOkCancel) == Answer::kCancel) {
      return;
    }
  } else if (selected_ < 0) {
    ShowWarning("There is no picture selected to remove.");
    return;
  } else {
    if (Ui().Confirm(fmt::format("Do you want to remove picture {} from the album?",
                                 rows_[selected_].name()),
                     Buttons::kOkCancel) == Answer::kCancel) {
      return;
    }
    // A lone selected picture is checked, so the loop below handles both cases alike.
    rows_[selected_].checked = true;
  }

  // The fields of a picture that leaves must not be stored afterwards: that
  // would bring its section back into the album file.
  const int current_row = FindRow(current_picture_);
  if (current_row >= 0 && rows_[current_row].checked) ClearPicture();

  std::vector<std::string> keep;
  // 0 means nothing has been removed yet.
  int first_removed = 0;  // 1-based list position
  int selection = selected_;
  int restore = selected_;
  // `selection` follows the selected row's index as rows above it go. `restore` keeps its value
  // from before the last removal. With rows A B C D, C selected and B and C checked: removing B
  // moves the selection to 1, removing C leaves `restore` at 1, so D ends up selected.
  for (std::size_t row = 0; row < rows_.size();) {
    const std::string name = rows_[row].name();
    if (!rows_[row].checked) {
      keep.push_back(name);
      ++row;
      continue;
    }
    if (first_removed == 0) first_removed = static_cast<int>(row) + 1;
    restore = selection;
    if (static_cast<int>(row) < selection) --selection;
    RemovePictureFiles(name);
    // `row` does not advance after an erase: the next row has moved into that index.
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    album_->EraseSection(name);
    album_->EraseSection(LegendSection(name));
  }
  ++rows_revision_;
  // The whole remaining list is written, with the 1-based position of the first removed picture.
  // Entries before it are unchanged.
  album_->WriteList(kImages, kImagePrefix, keep, first_removed);
  album_->SetPicChanged(true);
  album_->WriteValue(kAlbum, kPicNum, std::to_string(rows_.size()));

  selected_ = -1;
  if (rows_.empty()) {
    ClearPicture();
    return;
  }
  // When the removed rows were at the end, the new last row is selected.
  if (restore >= static_cast<int>(rows_.size())) restore = static_cast<int>(rows_.size()) - 1;
  SelectRow(restore);
}

void AlbumPage::RemovePictureFiles(const std::string& name) {
  // Only names accepted by `IsPictureName` have their files deleted. Their sections are erased
  // either way.
  if (!IsPictureName(name)) return;
  const std::string dir = album_->AlbumDir();
  // A file that cannot be deleted does not keep the picture in the album.
  std::error_code ignored;
  std::filesystem::remove(PictureFile(dir, "images", name), ignored);
  std::filesystem::remove(PictureFile(dir, "thumbnails", name), ignored);
  std::filesystem::remove(PicturePageFile(dir, name), ignored);
}

bool AlbumPage::MovePicture(int from, int to) {
  const int count = static_cast<int>(rows_.size());
  // The store's list is 1-based, so both positions are shifted by one.
  if (!album_ || from < 0 || from >= count || to < 0 || to >= count) return false;
  if (from == to) return true;
  album_->MoveInList(kImages, kImagePrefix, from + 1, to + 1);

  PictureRow moved = std::move(rows_[from]);
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, std::move(moved));
  ++rows_revision_;
  // Rows between the two positions shift by one. With 5 rows, moving row 1 to 3 turns a selection
  // of 2 into 1. Moving row 3 to 1 turns it into 3.
  if (selected_ == from) {
    selected_ = to;
  } else if (from < selected_ && selected_ <= to) {
    --selected_;
  } else if (to <= selected_ && selected_ < from) {
    ++selected_;
  }
  FillPictureCells(*album_, thousands_separator_, rows_[to]);
  album_->SetPicChanged(true);
  return true;
}

void AlbumPage::DropPictures(std::optional<int> target) {
  if (!album_ || rows_.empty()) return;
  const int last = static_cast<int>(rows_.size()) - 1;
  const bool after_end = !target.has_value();
  // Without a target the drop goes to the last row and, when checked rows move, behind it.
  int t = target.value_or(last);
  if (t < 0 || t > last) return;

  if (CountChecked(rows_) == 0) {
    // With nothing checked the selected picture moves to the target. A selection of -1 is refused
    // by `MovePicture`.
    if (selected_ != t && MovePicture(selected_, t)) SelectRow(t);
    return;
  }

  // The anchor: the nearest unchecked row, looking upward first (never above
  // the second row), then downward.
  while (t > 1 && rows_[t].checked) --t;
  // With rows 0 to 2 checked and target 2, the upward search stops at row 1, which is still
  // checked. The downward search then reaches row 3.
  if (rows_[t].checked) {
    while (t < last && rows_[t].checked) ++t;
  }
  // Every row is checked, so there is no anchor and nothing moves.
  if (rows_[t].checked) return;
  const std::string anchor = rows_[t].name();

  std::vector<std::string> moving;
  for (const PictureRow& row : rows_) {
    if (row.checked) moving.push_back(row.name());
  }
  std::vector<std::string> pictures = album_->Pictures();
  std::erase_if(pictures, [&](const std::string& name) {
    return std::any_of(moving.begin(), moving.end(),
                       [&](const std::string& m) { return EqualsIgnoreAsciiCase(m, name); });
  });
  // 0-based: in front of the anchor's last occurrence, or behind it after the end.
  int at = static_cast<int>(pictures.size());
  for (int i = static_cast<int>(pictures.size()) - 1; i >= 0; --i) {
    if (EqualsIgnoreAsciiCase(pictures[i], anchor)) {
      // With list "a b c" and anchor "b", the moving pictures go in at 1, or at 2 after the end.
      at = after_end ? i + 1 : i;
      break;
    }
  }
  pictures.insert(pictures.begin() + at, moving.begin(), moving.end());
  album_->WriteList(kImages, kImagePrefix, pictures, 1);
  album_->SetPicChanged(true);
  // The rows are rebuilt from the rewritten list, and the first row is selected.
  ReopenAlbum();
}

void AlbumPage::PasteSelection() {
  DropPictures(selected_ >= 0 ? std::optional<int>(selected_) : std::nullopt);
}

std::string AlbumPage::SortQuestion(int column) {
  // An out-of-range column gives an empty caption.
  const char* caption = column >= 0 && column < kPictureColumnCount ? kPictureColumns[column].caption : "";
  return fmt::format("Do you want to sort pictures by column {}?", caption);
}

void AlbumPage::SortPictures(int column, bool descending) {
  if (!album_ || column < 0 || column >= kPictureColumnCount || rows_.empty()) return;
  struct Pair {
    std::string key;
    std::string name;
  };
  std::vector<Pair> pairs;
  // Keys are lowercased with `AsciiLower` and then compared byte by byte, so "10" sorts before
  // "9".
  for (const PictureRow& row : rows_) pairs.push_back({AsciiLower(row.cells[column]), row.name()});
  // The stable sort keeps pictures with equal keys in their current row order. Reversing for
  // descending also reverses those ties.
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& a, const Pair& b) { return a.key < b.key; });
  if (descending) std::reverse(pairs.begin(), pairs.end());

  std::vector<std::string> names;
  for (const Pair& pair : pairs) names.push_back(pair.name);
  // The new order must reach the site like any other reordering.
  if (names != album_->Pictures()) {
    album_->WriteList(kImages, kImagePrefix, names, 1);
    album_->SetPicChanged(true);
  }
  // The album is reopened even when the order was already sorted, which reselects the first row.
  ReopenAlbum();
}

void AlbumPage::ReopenAlbum() {
  const std::string path = album_->FileName();
  OpenAlbum(path);
}

void AlbumPage::CopyPictures() {
  const std::vector<std::string> names = CheckedPictures();
  if (names.empty()) {
    ShowWarning("There is no picture(s) selected to copy.");
    return;
  }
  std::string text;
  // Each name, the last one too, ends in CR LF.
  for (const std::string& name : names) text += name + "\r\n";
  Ui().SetClipboardText(std::string(Utf8Prefix(text, kClipboardLimit)));
}

std::vector<std::string> AlbumPage::PastePictures() const {
  return SplitToLines(Ui().ClipboardText(), "\n");
}

}  // namespace zarvenna
