// What makes a file an album file, the one rule every way of opening an album
// (the desktop's menu, recent files and start parameter, the group's entries,
// the command line) asks before it reads or writes the file as an album.
//
// A text file, an empty file, random bytes, a folder or a group file named as an
// album must never be written to: the first write would append an [Album]
// section to the user's own file.
#pragma once

#include <string>

namespace zarvenna {

// True for an existing regular file (or a link to one) that holds an [Album]
// section. Reads the file; changes nothing.
bool IsAlbumFile(const std::string& path);

// The message shown when a file opened as an album is not one:
// "PATH" is not an album file.
std::string NotAnAlbumFileText(const std::string& path);

}  // namespace zarvenna
