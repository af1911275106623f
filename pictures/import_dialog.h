// The "Import Picture" dialog of the import commands.
#pragma once

#include "document/talbum.h"
#include "platform/user_interface.h"

namespace zarvenna {

// Several existing ".jpg" files, starting in [Album] LastImported when that
// names a folder, else in the program's own folder.
FileDialogRequest ImportPictureDialog(const TAlbum& album);

}  // namespace zarvenna
