/*
 * Re-import's questions and checks: originals sorted by whether their file exists, and the removal
 * from the album's list of pictures whose display file is missing, which rewrites that list.
 */
#include "pictures/reimport.h"

#include <algorithm>

#include <fmt/format.h>

#include "document/picture_files.h"
#include "document/album_keys.h"
#include "platform/utf8_text.h"

namespace zarvenna {

using namespace album;

std::string ReimportCheckedQuestion(int count) {
  return fmt::format("Do you want to re-import {} checked pictures?", count);
}

std::string ReimportPictureQuestion(const std::string& picture) {
  return "Do you want to re-import picture " + picture + "?";
}

OriginalFiles FindOriginals(const TAlbum& album, const std::vector<std::string>& pictures) {
  OriginalFiles originals;
  for (const std::string& picture : pictures) {
    // Refused names skip the album lookup and appear in neither found nor missing.
    if (!IsPlainFileName(picture)) {
      originals.refused.push_back(picture);
      continue;
    }
    // An empty OrgName goes to missing as an empty string, because FileExists is never asked about
    // it.
    const std::string original = album.ReadValue(picture, kOrgName);
    (!original.empty() && FileExists(original) ? originals.found : originals.missing).push_back(original);
  }
  return originals;
}

std::string MissingOriginalsText(const std::vector<std::string>& missing) {
  std::string text = "Can not find original pictures:\r\n";
  for (const std::string& path : missing) text += path + "\n\r";
  return text;
}

std::vector<std::string> RemovePicturesWithoutFile(TAlbum& album) {
  std::vector<std::string> pictures = album.Pictures();
  std::vector<std::string> removed;
  const std::string dir = album.AlbumDir();
  for (const std::string& name : pictures) {
    // The display picture is looked for in the images subfolder of the album's folder.
    if (!IsPlainFileName(name) || !FileExists(PictureFile(dir, "images", name))) removed.push_back(name);
  }
  // When nothing is removed, the album's list is not written.
  if (removed.empty()) return removed;
  // Names are compared ignoring ASCII case, so an entry that differs from a removed name only in
  // case is dropped as well.
  std::erase_if(pictures, [&](const std::string& name) {
    return std::any_of(removed.begin(), removed.end(),
                       [&](const std::string& gone) { return EqualsIgnoreAsciiCase(gone, name); });
  });
  album.WriteList(kImages, kImagePrefix, pictures, 1);
  return removed;
}

}  // namespace zarvenna
