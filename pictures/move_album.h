// Moving a whole album folder to a new place. It is the one operation that
// deletes a folder of the user's, so the old folder goes only after a complete,
// verified copy exists under the new names.
#pragma once

#include <string>

#include "platform/status.h"

namespace zarvenna {

// The album file a move to `chosen` creates: the chosen file with the
// extension ".palb", inside a new folder named after it in the chosen folder
// (".../Trips/Lisbon.palb" gives ".../Trips/Lisbon/Lisbon.palb").
std::string MovedAlbumPath(const std::string& chosen);

// Whether `a` and `b` name the same folder, letters compared without regard
// to case.
bool SameFolderIgnoringCase(const std::string& a, const std::string& b);

// Copies the folder of `album_file` with everything in it to the folder of
// `new_path`, checks that every file arrived with its size, renames the album
// file and its two style sheets after the new name, and only then removes the
// old folder. On any failure the old folder is untouched and whatever was
// copied is removed again; the destination folder must not exist yet, so that
// nothing of the user's is ever merged into or removed with it.
Status MoveAlbumFolder(const std::string& album_file, const std::string& new_path);

}  // namespace zarvenna
