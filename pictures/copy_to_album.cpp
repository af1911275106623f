#include "pictures/copy_to_album.h"

#include <filesystem>

#include <fmt/format.h>

#include "document/picture_files.h"
#include "document/recent_files.h"
#include "document/album_keys.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using namespace album;

// Copies `from` to `to` unless a file is there; every failure is passed over.
// A symbolic link at `to` is not a file of the album: it is replaced by the
// copy, which would otherwise land wherever the link points.
void CopyWithoutOverwriting(const std::string& from, const std::string& to) {
  std::error_code ignored;
  if (!fs::is_regular_file(from, ignored)) return;
  // An album made by hand may lack a folder: the copy would fail for nothing.
  fs::create_directories(fs::path(to).parent_path(), ignored);
  if (fs::is_symlink(fs::symlink_status(to, ignored))) fs::remove(to, ignored);
  fs::copy_file(from, to, fs::copy_options::skip_existing, ignored);
}

// The section's lines become the destination's whole section of that name: a
// section left behind there by an earlier picture of that name (an import
// whose source was missing leaves one) must not lend its keys to this one.
void CopySection(const TAlbum& source, TAlbum& destination, const std::string& section) {
  std::vector<std::string> lines;
  source.ReadSectionLines(section, lines);
  destination.EraseSection(section);
  if (lines.empty()) return;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  destination.WriteSectionText(section, text);
}

}  // namespace

FileDialogRequest SelectAlbumDialog(const TAlbum& source) {
  FileDialogRequest request;
  request.title = "Select album";
  request.start_folder = AlbumDialogFolder(source.AlbumDir());
  request.filter_name = "DODeroz Files";
  request.filter_pattern = "*.palb";
  request.must_exist = true;
  return request;
}

std::string CopyQuestion(int count) {
  return fmt::format("Do you want to copy {} checked pictures?", count);
}

CopyResult CopyPicturesToAlbum(const TAlbum& source, TAlbum& destination,
                               const std::vector<std::string>& pictures) {
  CopyResult result;
  const std::string from = source.AlbumDir();
  const std::string to = destination.AlbumDir();
  for (const std::string& picture : pictures) {
    if (!IsPlainFileName(picture) || destination.HasPicture(picture)) {
      result.skipped.push_back(picture);
      continue;
    }
    for (const char* folder : {"images", "thumbnails"}) {
      CopyWithoutOverwriting(PictureFile(from, folder, picture), PictureFile(to, folder, picture));
    }
    CopyWithoutOverwriting(PicturePageFile(from, picture), PicturePageFile(to, picture));
    CopySection(source, destination, picture);
    CopySection(source, destination, LegendSection(picture));
    destination.AppendToList(kImages, kImagePrefix, picture);
    result.copied.push_back(picture);
  }
  // The destination's site does not show the new pictures yet.
  if (!result.copied.empty()) destination.SetPicChanged(true);
  return result;
}

}  // namespace zarvenna
