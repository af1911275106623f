// Where an album's picture files live, and which names may become paths.
//
// A picture is named by its file name alone; that name comes from the album
// file, which a user may edit by hand. A name that could reach outside its
// folder ("../x.jpg", "a/b.jpg") is not a picture name and never becomes a path.
#pragma once

#include <string>
#include <vector>

#include "platform/text_helpers.h"

namespace zarvenna {

// "\"%s\" is not the name of a picture file": why a name is refused.
std::string NotAPictureNameText(const std::string& name);

// album_dir/folder/name. REQUIRES: IsPlainFileName(name).
std::string PictureFile(const std::string& album_dir, const std::string& folder,
                        const std::string& name);

// The page of a picture: album_dir/pages/ + name with its extension changed to ".htm".
std::string PicturePageFile(const std::string& album_dir, const std::string& name);

// The regular files of `folder` whose extension is ".jpg" in any letter case,
// sorted by name with ASCII letters compared without regard to case. Empty when
// the folder is missing.
std::vector<std::string> ListJpegFiles(const std::string& folder);

bool FileExists(const std::string& path);

// True when `path` lies in the album's own "images" or "thumbnails" folder,
// however the folder is reached (a link, another spelling of the path).
bool IsInPictureFolders(const std::string& album_dir, const std::string& path);

// True for a path whose extension is ".jpg" in any letter case: the pictures an
// album takes in, whether imported or copied into "images" by hand.
bool HasJpgExtension(const std::string& path);

}  // namespace zarvenna
