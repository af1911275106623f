/*
 * Builds the paths of an album's picture files and pages from the album folder and a picture name.
 * It also lists a folder's JPEG files in a stable order and tells whether a path lies in the
 * album's own picture folders. Filesystem errors are caught in error codes and come back as false
 * or a shorter list.
 */
#include "document/picture_files.h"

#include <algorithm>
#include <filesystem>

#include "platform/utf8_text.h"

namespace zarvenna {

namespace fs = std::filesystem;

std::string NotAPictureNameText(const std::string& name) {
  return "\"" + name + "\" is not the name of a picture file";
}

std::string PictureFile(const std::string& album_dir, const std::string& folder,
                        const std::string& name) {
  return album_dir + "/" + folder + "/" + name;
}

std::string PicturePageFile(const std::string& album_dir, const std::string& name) {
  // Example: the name DSC_1.jpg gives album_dir/pages/DSC_1.htm.
  return PictureFile(album_dir, "pages", fs::path(name).replace_extension(".htm").string());
}

std::vector<std::string> ListJpegFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // Listing stops at the first error and keeps the names found so far.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    if (HasJpgExtension(it->path().string())) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = AsciiLower(a), lb = AsciiLower(b);
    // Names that are equal when case is ignored fall back to exact byte order, so "A.jpg" always
    // comes before "a.jpg".
    return la != lb ? la < lb : a < b;
  });
  return names;
}

bool HasJpgExtension(const std::string& path) {
  // extension() keeps the dot, so x.JPG yields ".JPG" and matches. A file named just ".jpg" has no
  // extension and does not match.
  return EqualsIgnoreAsciiCase(fs::path(path).extension().string(), ".jpg");
}

bool FileExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool IsInPictureFolders(const std::string& album_dir, const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  for (const char* own : {"images", "thumbnails"}) {
    std::error_code error;  // a folder that is not there is not the album's
    if (fs::equivalent(folder, fs::path(album_dir) / own, error)) return true;
  }
  return false;
}

}  // namespace zarvenna
