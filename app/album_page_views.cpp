// The thumbnails view and the end of imports.
#include "app/album_page.h"
#include "document/picture_files.h"
#include "document/album_keys.h"
#include "pictures/jpeg_codec.h"

namespace zarvenna {

using namespace album;

// Nothing happens when no album is open or the thumbnails already show. Pending picture edits are
// committed before the site generator runs, so the generated site includes them.
void AlbumPage::ShowThumbnails() {
  if (!album_ || view_ == AlbumView::kThumbnails) return;
  // The thumbnails stand for the site's own picture frame: it is brought up to
  // date first.
  if (album_->PicChanged()) {
    CommitPictureEdits();
    if (generate_site_) generate_site_(*album_);
  }
  view_ = AlbumView::kThumbnails;
  // Clearing first means BuildThumbnails hands LayoutThumbnails an empty previous layout.
  thumbnails_.clear();
  BuildThumbnails();
}

void AlbumPage::ShowDetails() { view_ = AlbumView::kDetails; }

void AlbumPage::BuildThumbnails() {
  if (!album_) return;
  std::vector<ThumbnailItem> sized;
  for (const std::string& name : album_->Pictures()) {
    // A picture is skipped when its name is not a plain file name, when it has no file in
    // "thumbnails", or when its size cannot be read.
    if (!IsPlainFileName(name)) continue;
    const std::string file = PictureFile(album_->AlbumDir(), "thumbnails", name);
    if (!FileExists(file)) continue;
    const Result<PictureSize> size = ReadPictureSize(file);
    if (!size.ok()) continue;  // not a picture: nothing to show
    sized.push_back({.name = name, .width = size.value().width, .height = size.value().height});
  }
  thumbnails_ = LayoutThumbnails(sized, thumbnail_box_width_, thumbnails_);
}

void AlbumPage::RebuildThumbnails() {
  if (view_ != AlbumView::kThumbnails) return;
  thumbnails_.clear();
  BuildThumbnails();
}

void AlbumPage::ImportStarting() {
  // Refresh marks are cleared only when the first of several overlapping imports starts. For two
  // imports, the first sees 0 and clears the marks; the second sees 1 and leaves the marks the
  // first set.
  if (running_imports_ == 0) EndRefreshMarks();
  ++running_imports_;
}

void AlbumPage::ImportFinished() {
  // The guard keeps an unmatched finish from taking the counter below zero.
  if (running_imports_ > 0) --running_imports_;
  FillPictureList(true);
  // Unlike RebuildThumbnails, the layout is not cleared here, so the current one is passed to
  // LayoutThumbnails.
  if (view_ == AlbumView::kThumbnails) BuildThumbnails();
}

void AlbumPage::EndRefreshMarks() {
  if (!album_) return;
  for (const std::string& name : album_->Pictures()) {
    const int row = FindRow(name);
    // Pictures without a list row, or whose Refresh is not on, are left alone; for the rest both
    // the album value and the row's flag are switched off.
    if (row < 0 || album_->ReadValue(name, kRefresh) != kOn) continue;
    album_->WriteValue(name, kRefresh, kOff);
    rows_[row].refreshed = false;
  }
}

}  // namespace zarvenna
