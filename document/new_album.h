// "New Album": where a new album goes and what it starts with.
#pragma once

#include <string>

#include "platform/status.h"

namespace zarvenna {

struct NewAlbumLocation {
  std::string folder;  // the album folder, without trailing separator
  std::string file;    // the album file inside it
};

// The album folder and file for a file name chosen in the "New Album" dialog:
// the album gets a folder of its own named after the file, unless the chosen
// folder already carries that name (compared ignoring ASCII case).
NewAlbumLocation NewAlbumLocationFor(const std::string& chosen_file);

// Creates the album folder with "images" and "thumbnails" and writes [Album]
// Dir, Title, Name and DateUpdated (`today` as "mm/dd/yyyy"). A folder that
// cannot be made or an album file that cannot be saved is a kIoError naming it.
Status CreateAlbum(const NewAlbumLocation& location, const std::string& today);

}  // namespace zarvenna
