// An album as a user makes one: a landscape, a portrait and a square
// picture at the sizes import writes, named with the letter cases cameras
// use for their extensions (".jpg", ".Jpg", ".JPG"), with captions, legends,
// dates and camera data, in a group of three albums side by side.
#pragma once

#include <string>

namespace zarvenna::testing {

struct ShapesAlbum {
  std::string album_file;
  std::string group_file;  // the group "Travels" of this album and two others
};

// Creates the album "Lisbon" and its group in `folder`. `thumb_loc` and
// `charset` are stored as [Options] ThumbLoc and CharSet.
// REQUIRES: a user interface double is installed.
ShapesAlbum MakeShapesAlbum(const std::string& folder, const char* thumb_loc,
                            const std::string& charset);

// The pictures' names as the pages carry them, in album order.
inline constexpr const char* kShapesPages[] = {"tram", "tower", "tile"};

}  // namespace zarvenna::testing
