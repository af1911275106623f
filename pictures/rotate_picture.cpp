#include "pictures/rotate_picture.h"

#include "document/picture_files.h"
#include "document/album_keys.h"
#include "pictures/convert_picture.h"
#include "pictures/pic_import.h"
#include "platform/user_interface.h"

namespace zarvenna {

using namespace album;

bool IsRotationAngle(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

std::optional<PictureSize> RotatePicture(TAlbum& album, const std::string& picture, int angle) {
  if (!IsPictureName(picture)) {
    ShowError(NotAPictureNameText(picture));
    return std::nullopt;
  }
  if (!IsRotationAngle(angle)) {
    ShowError("A picture turns by 0, 90, 180 or 270 degrees, not " + std::to_string(angle));
    return std::nullopt;
  }
  const std::string original = album.ReadValue(picture, kOrgName);
  if (original.empty()) {
    ShowPlain("Can not find original picture");
    return std::nullopt;
  }
  if (!FileExists(original)) {
    ShowPlain("Can not find original picture " + original);
    return std::nullopt;
  }

  BusyScope busy(Ui());
  const ImportSettings settings = ImportSettings::Of(album);
  PictureSize written{settings.width, settings.height};
  try {
    ConvertPicture(original, PictureFile(settings.album_dir, "images", picture), settings.stamp_text,
                   settings.widescreen, settings.cut_code, angle, settings.quality, written.width,
                   written.height, settings.use_dimension);
  } catch (const std::exception& e) {  // PictureError, or a folder that can't be made
    ShowError(e.what());
    return std::nullopt;
  }
  album.WriteValues({{picture, kImgWidth, std::to_string(written.width)},
                     {picture, kImgHeight, std::to_string(written.height)},
                     {picture, kImgQuality, std::to_string(settings.quality)}});
  return written;
}

}  // namespace zarvenna
