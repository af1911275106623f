#include "pictures/rotate_picture.h"

#include "document/picture_files.h"
#include "document/album_keys.h"
#include "pictures/convert_picture.h"
#include "pictures/pic_import.h"
#include "pictures/rotate.h"
#include "platform/user_interface.h"

namespace zarvenna {

using namespace album;

Result<PictureSize> RotatePicture(TAlbum& album, const std::string& picture, int angle) {
  if (!IsPlainFileName(picture)) return Status::Invalid(NotAPictureNameText(picture));
  if (!IsQuarterTurn(angle)) return Status::Invalid(NotAQuarterTurnText(angle));
  const std::string original = album.ReadValue(picture, kOrgName);
  if (original.empty()) return Status::NotFound("Can not find original picture");
  if (!FileExists(original)) return Status::NotFound("Can not find original picture " + original);

  BusyScope busy(Ui());
  const ImportSettings settings = ImportSettings::Of(album);
  PictureSize written{settings.width, settings.height};
  const Status converted =
      ConvertPicture(original, PictureFile(settings.album_dir, "images", picture),
                     settings.stamp_text, settings.widescreen, settings.cut_code, angle,
                     settings.quality, written.width, written.height, settings.use_dimension);
  if (!converted.ok()) return converted;
  album.WriteValues({{picture, kImgWidth, std::to_string(written.width)},
                     {picture, kImgHeight, std::to_string(written.height)},
                     {picture, kImgQuality, std::to_string(settings.quality)}});
  return written;
}

}  // namespace zarvenna
