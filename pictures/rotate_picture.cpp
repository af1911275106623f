/*
 * Turns an album picture by rebuilding its targets from the original file at the given angle,
 * records the new size, quality and angle, and reads a stored angle back.
 */
#include "pictures/rotate_picture.h"

#include <charconv>

#include "document/picture_files.h"
#include "document/album_keys.h"
#include "pictures/convert_picture.h"
#include "pictures/pic_import.h"
#include "pictures/rotate.h"
#include "platform/user_interface.h"

namespace zarvenna {

using namespace album;

Result<PictureSize> RotatePicture(TAlbum& album, const std::string& picture, int angle) {
  // These checks run before any file is touched, and they tell an empty OrgName apart from an
  // original file that is not there.
  if (!IsPlainFileName(picture)) return Status::Invalid(NotAPictureNameText(picture));
  if (!IsQuarterTurn(angle)) return Status::Invalid(NotAQuarterTurnText(angle));
  const std::string original = album.ReadValue(picture, kOrgName);
  if (original.empty()) return Status::NotFound("Can not find original picture");
  if (!FileExists(original)) return Status::NotFound("Can not find original picture " + original);

  BusyScope busy(Ui());
  const ImportSettings settings = ImportSettings::Of(album);
  std::vector<PictureTarget> targets = ImportTargets(settings, picture);
  const Status converted = ConvertPictureToTargets(original, settings.cut_code, angle, targets);
  if (!converted.ok()) return converted;
  // The size recorded is the first target's, as the conversion left it.
  const PictureSize written{targets[0].width, targets[0].height};
  // The album keys are written only after a successful conversion, so a failed turn leaves them as
  // they were.
  album.WriteValues({{picture, kImgWidth, std::to_string(written.width)},
                     {picture, kImgHeight, std::to_string(written.height)},
                     {picture, kImgQuality, std::to_string(settings.quality)},
                     {picture, kAngle, std::to_string(angle)},
                     {kAlbum, kPicChanged, kOn}});
  return written;
}

int StoredAngle(const TAlbum& album, const std::string& picture) {
  const std::string text = album.ReadValue(picture, kAngle);
  int angle = 0;
  // The whole text must parse as a number: "90x", an empty value and "45" all give 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), angle);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole && IsQuarterTurn(angle) ? angle : 0;
}

}  // namespace zarvenna
