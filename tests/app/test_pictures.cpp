/*
 * Makes real files for the tests. One function writes a flat-coloured baseline JPEG through
 * libjpeg; the other creates a new album and adds its pictures, each written as a display image
 * and a thumbnail in its own shade.
 */
#include "tests/app/test_pictures.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <jpeglib.h>

#include "document/new_album.h"
#include "document/album_keys.h"
#include "document/tini.h"

namespace zarvenna::testing {

namespace fs = std::filesystem;

void WriteTestJpeg(const std::string& path, int width, int height, int shade) {
  fs::create_directories(fs::path(path).parent_path());
  // unique_ptr closes the FILE whether the function returns or throws.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // libjpeg's standard error handler is used, so a fatal libjpeg error exits the process rather
  // than throwing.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file.get());
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // jpeg_set_defaults must come after the colour space is set, because it chooses its defaults
  // from in_color_space.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  // One row of width x 3 samples, all equal to shade, is written for every scanline, so the
  // picture is a single grey.
  std::vector<JSAMPLE> line(static_cast<std::size_t>(width) * 3, static_cast<JSAMPLE>(shade));
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = line.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
}

std::string MakeTestAlbum(const std::string& root, const std::string& name,
                          const std::vector<std::string>& pictures) {
  const NewAlbumLocation location{root + "/" + name, root + "/" + name + "/" + name + ".palb"};
  if (!CreateAlbum(location, "01/02/2024").ok()) throw std::runtime_error("cannot make " + name);
  TINI album(location.file);
  int shade = 40;
  for (const std::string& picture : pictures) {
    // Shades start at 40 and rise by 20 per picture, so no two pictures in an album have the same
    // content.
    WriteTestJpeg(location.folder + "/images/" + picture, 40, 30, shade);
    WriteTestJpeg(location.folder + "/thumbnails/" + picture, 16, 12, shade);
    album.AppendToList(album::kImages, album::kImagePrefix, picture);
    shade += 20;
  }
  // As the album page leaves it after opening.
  album.WriteValue(album::kAlbum, album::kPicNum, std::to_string(pictures.size()));
  return location.file;
}

}  // namespace zarvenna::testing
