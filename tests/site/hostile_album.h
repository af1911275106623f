// An album as a stranger may hand it over: its title, names, legend, options,
// group names and addresses, a picture's file name and the camera model in
// that picture's EXIF data all carry markup or script (each payload calls
// alert(), so a browser would show a dialog if one ran).
#pragma once

#include <string>
#include <vector>

namespace zarvenna::testing {

struct HostileAlbum {
  std::string album_file;
  std::string group_file;  // a group holding the album and a second hostile one
};

// A text the pages must show exactly as typed, and where it shows.
struct ShownText {
  const char* where;
  std::string text;
};

// The title the pages show.
extern const std::string kHostileTitle;

// Creates the album in `folder` with the pictures p1.jpg (480 x 320), p2.JPG
// (320 x 480) and a camera picture imported by the real import, whose file name
// and EXIF model are hostile, in this order. `charset` is stored as [Options]
// CharSet as it is. REQUIRES: a user interface double is installed.
HostileAlbum MakeHostileAlbum(const std::string& folder, const char* thumb_loc,
                              const std::string& charset);

// The texts of the hostile album that its pages show, each as typed.
std::vector<ShownText> HostileShownTexts();

}  // namespace zarvenna::testing
