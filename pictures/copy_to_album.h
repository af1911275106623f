// "Copy to Album": copying pictures, with their files and album sections, into
// another album.
#pragma once

#include <string>
#include <vector>

#include "document/talbum.h"
#include "platform/user_interface.h"

namespace zarvenna {

struct CopyResult {
  std::vector<std::string> copied;   // now listed in the destination, in order
  std::vector<std::string> skipped;  // the destination already listed them
};

// The "Select album" dialog: an existing album file, starting beside the
// source album's folder (AlbumDialogFolder).
FileDialogRequest SelectAlbumDialog(const TAlbum& source);

// "Do you want to copy %d checked pictures?" (also when the one picture is
// the selected one).
std::string CopyQuestion(int count);

// Copies each of `pictures` from `source` into `destination`, in order. A
// picture the destination lists already (letters compared without regard to
// case) is skipped and nothing of it is copied. Otherwise its display picture,
// thumbnail and page are copied into the destination's folders, never over a
// file that is there but in place of a symbolic link (a copy that fails is
// passed over), its section and
// legend section are copied, it is appended to the destination's list, and
// the destination's PicChanged goes "on". A name that is not a plain file name
// is skipped too: it could reach outside the album's folders.
CopyResult CopyPicturesToAlbum(const TAlbum& source, TAlbum& destination,
                               const std::vector<std::string>& pictures);

}  // namespace zarvenna
