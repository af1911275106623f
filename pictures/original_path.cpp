/*
 * Chooses where the original-path folder picker opens, words the confirmation, and points
 * pictures' OrgName keys at same-named files found in a chosen folder.
 */
#include "pictures/original_path.h"

#include <filesystem>

#include "document/picture_files.h"
#include "document/album_keys.h"
#include "document/tini.h"

namespace zarvenna {

std::string OriginalPathStartFolder(const TAlbum& album, const std::string& settings_file) {
  std::string folder = album.ReadLastImported();
  if (folder.empty()) folder = TINI(settings_file).ReadValue("Images", "RootDir");
  std::error_code ignored;
  // An empty setting, a path that is not a folder, or a failed check all open the picker at "/".
  if (folder.empty() || !std::filesystem::is_directory(folder, ignored)) return "/";
  return folder;
}

std::string OriginalPathQuestion(const std::string& folder) {
  return "Do you want to change original path for selected picture(s) to " + folder + "?";
}

std::vector<std::string> ChangeOriginalPaths(TAlbum& album, const std::string& folder,
                                             const std::vector<std::string>& pictures) {
  // A separator is added only when missing: "/mnt/old" becomes "/mnt/old/", while "/mnt/old/" is
  // kept as it is.
  const std::string prefix = !folder.empty() && folder.back() == '/' ? folder : folder + "/";
  std::vector<std::string> changed;
  for (const std::string& picture : pictures) {
    // Names that fail this check are skipped without looking for a file.
    if (!IsPlainFileName(picture)) continue;
    const std::string candidate = prefix + picture;
    if (!FileExists(candidate)) continue;
    album.WriteValue(picture, album::kOrgName, candidate);
    changed.push_back(picture);
  }
  return changed;
}

}  // namespace zarvenna
