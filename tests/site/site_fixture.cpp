/*
 * Helpers that build albums and templates on disk for the site tests. MakeAlbum creates
 * folder/name with images and thumbnails subfolders and an album file whose title and name are the
 * folder name. It fills both folders with JPEGs from PhotoJpeg and lists the pictures in the album
 * file. GenerateShippedSite runs a full site with the shipped templates, writing the root files
 * first and then the pages, and returns the paths it wrote.
 */
#include "tests/site/site_fixture.h"

#include <filesystem>

#include "document/album_keys.h"
#include "pictures/jpeg_codec.h"
#include "site/album_site.h"
#include "site/generated_file.h"
#include "site/picture_pages.h"
#include "site/site_names.h"
#include "tests/support/temp_dir.h"

namespace zarvenna::testing {
namespace {

namespace fs = std::filesystem;

void WritePicture(const std::string& path, int width, int height) {
  WriteFile(path, PhotoJpeg(width, height));
}

}  // namespace

// Three bytes per pixel: red rises across the width, green down the height, blue stays at 128.
// x*255/width stays below 255, so with width 60 the last column, x=59, gets 250.
std::string PhotoJpeg(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.Row(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x * 255 / width);
      row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / height);
      row[3 * x + 2] = 128;
    }
  }
  return EncodeJpeg(bitmap, 80);
}

std::string MakeAlbum(const std::string& folder, const std::string& name,
                      const std::vector<FixturePicture>& pictures) {
  const fs::path dir = fs::path(folder) / name;
  fs::create_directories(dir / "images");
  fs::create_directories(dir / "thumbnails");
  const std::string file = (dir / (name + ".palb")).string();
  TAlbum album(file);
  album.WriteValues({{album::kAlbum, album::kTitle, name}, {album::kAlbum, album::kName, name}});
  std::vector<std::string> list;
  for (const FixturePicture& picture : pictures) {
    WritePicture((dir / "images" / picture.file_name).string(), picture.width, picture.height);
    // Thumbnails are always 30x20, whatever the size of the display picture.
    WritePicture((dir / "thumbnails" / picture.file_name).string(), 30, 20);
    list.push_back(picture.file_name);
  }
  // The picture list starts at 1 and keeps the order of pictures. An empty vector gives an album
  // with an empty list.
  album.WriteList(album::kImages, album::kImagePrefix, list, 1);
  return file;
}

std::vector<FixturePicture> LandscapePictures(int n) {
  std::vector<FixturePicture> pictures;
  // Names run p1.jpg to pN.jpg, every one 60x40 and so landscape. For n of zero or less the vector
  // is empty.
  for (int i = 1; i <= n; ++i) pictures.push_back({"p" + std::to_string(i) + ".jpg", 60, 40});
  return pictures;
}

std::string ShippedTemplatesDir() { return ZARVENNA_SOURCE_TEMPLATES; }

std::string WriteTemplates(const std::string& folder,
                           const std::map<std::string, std::string>& files) {
  fs::create_directories(folder);
  for (const auto& [name, content] : files) WriteFile(fs::path(folder) / name, content);
  return folder;
}

// Returns an empty vector if either step fails. Otherwise it returns the index, the thumbnail
// frame and then every page in directory-iteration order, which the filesystem decides.
std::vector<std::string> GenerateShippedSite(TAlbum& album, const TINI* group) {
  PicturePagesSettings settings;
  settings.templates_dir = ShippedTemplatesDir();
  if (!WriteSiteRootFiles(album, settings.templates_dir).ok()) return {};
  if (WritePicturePages(album, group, settings, {}).outcome != PagesOutcome::kCompleted) return {};
  std::vector<std::string> pages = {album.AlbumDir() + "/index.htm",
                                    album.AlbumDir() + "/" + site::kThumbnailFrame};
  for (const auto& entry : std::filesystem::directory_iterator(album.PagesDir())) {
    pages.push_back(entry.path().string());
  }
  return pages;
}

// Reads the file and splits it into lines with SplitLines.
std::vector<std::string> ReadLines(const std::string& path) {
  return SplitLines(ReadFile(path));
}

}  // namespace zarvenna::testing
