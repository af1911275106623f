/*
 * Builds the import dialog's request for several existing .jpg files, starting in the album's last
 * import folder; an empty name, a non-folder or a failed check falls back to AppDir().
 */
#include "pictures/import_dialog.h"

#include <filesystem>

#include "document/settings_locations.h"

namespace zarvenna {

FileDialogRequest ImportPictureDialog(const TAlbum& album) {
  FileDialogRequest request;
  request.title = "Import Picture";
  request.filter_name = "JPEG Files";
  request.filter_pattern = "*.jpg";
  request.must_exist = true;
  request.multiple = true;
  const std::string last = album.ReadLastImported();
  std::error_code ignored;
  request.start_folder = !last.empty() && std::filesystem::is_directory(last, ignored) ? last : AppDir();
  return request;
}

}  // namespace zarvenna
