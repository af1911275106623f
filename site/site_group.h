// Which group's album links a generation of an album carries. An album
// remembers the group it was last generated with ([Album] LastGroup), so that
// regenerating it while no group is open (the album commands, the thumbnails
// view's regeneration, the command line without --group) keeps the links to
// the group's other albums.
//
// The remembered path is the album file's text and so a stranger's: it is read
// only when it names a regular file (not a link) ending in ".galb" of a
// group's size, and used only when that group lists the album itself.
//
// Main thread (reads and writes the album file); no state of its own.
#pragma once

#include <string>

#include "document/talbum.h"

namespace zarvenna {

// True when `group_file` is a group file that lists `album`: one of its
// entries names the album's own file. Reads nothing that fails the checks
// above.
bool GroupListsAlbum(const std::string& group_file, const TAlbum& album);

// The group a generation of `album` uses: the open group (`open_group_file`,
// empty for none) when it lists the album, else the remembered group while it
// still lists the album, else the open group as it is (its links then stay
// empty).
std::string GroupForGeneration(const TAlbum& album, const std::string& open_group_file);

// Remembers `group_file` as the album's group when it lists the album; an
// empty name or another group changes nothing.
void RememberGroup(TAlbum& album, const std::string& group_file);

}  // namespace zarvenna
