// Small real pictures and albums made by the tests themselves.
#pragma once

#include <string>
#include <vector>

namespace zarvenna::testing {

// Writes a baseline JPEG of `width` x `height` in one flat colour.
void WriteTestJpeg(const std::string& path, int width, int height, int shade = 128);

// Creates the album "<root>/<name>/<name>.palb" with "images" and "thumbnails",
// and for each picture a JPEG in both folders (display 40 x 30, thumbnail
// 16 x 12) listed in the album in the given order. Returns the album file.
std::string MakeTestAlbum(const std::string& root, const std::string& name,
                          const std::vector<std::string>& pictures);

}  // namespace zarvenna::testing
