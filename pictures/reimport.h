// Re-import: rebuilding pictures of an album from their original files with the
// album's current settings. The worker is the import's own (TPicImport); here
// is what the command decides before it starts one, and the clean-up of the
// album's list after an import.
#pragma once

#include <string>
#include <vector>

#include "document/talbum.h"

namespace zarvenna {

// "Do you want to re-import %d checked pictures?"
std::string ReimportCheckedQuestion(int count);
// "Do you want to re-import picture %s?"
std::string ReimportPictureQuestion(const std::string& picture);

struct OriginalFiles {
  std::vector<std::string> found;    // [N] OrgName of pictures whose original exists
  std::vector<std::string> missing;  // the others' OrgName (empty when it has none)
  std::vector<std::string> refused;  // names that are not plain file names (not looked up)
};

// Sorts the originals of `pictures`, in their order, by whether the file exists.
// A name that could reach outside the album's folders is refused: its pictures
// are not rebuilt.
OriginalFiles FindOriginals(const TAlbum& album, const std::vector<std::string>& pictures);

// "Can not find original pictures:\r\n" followed by every path, each followed
// by a line feed and a carriage return.
std::string MissingOriginalsText(const std::vector<std::string>& missing);

// After an import: removes from the album's list every picture whose display
// picture does not exist (an import whose source was missing lists it, and an
// album edited by hand may list anything). Returns the names removed.
std::vector<std::string> RemovePicturesWithoutFile(TAlbum& album);

}  // namespace zarvenna
