// Turning a picture of an album: its display picture is made again from the
// original file, always, so that turns never add up (90 then 270 gives 270)
// and angle 0 undoes an earlier turn. The album's import settings (size, cut,
// quality, use-dimension, widescreen, signature) apply as they do on import.
//
// Main thread: the command shows the busy cursor and its messages through Ui().
#pragma once

#include <optional>
#include <string>

#include "document/talbum.h"
#include "pictures/jpeg_codec.h"

namespace zarvenna {

// 0, 90 (counter-clockwise), 180 and 270 (clockwise).
bool IsRotationAngle(int angle);

// Rebuilds the display picture of `picture` from [picture] OrgName turned by
// `angle`, then writes its ImgWidth, ImgHeight and ImgQuality. The thumbnail,
// Refresh and PicChanged stay as they are. Returns the size written, or
// nothing after telling the user why: "Can not find original picture" (no
// OrgName), the same followed by a blank and the path (no such file), or the
// conversion's error. A name that is not a plain file name is refused.
std::optional<PictureSize> RotatePicture(TAlbum& album, const std::string& picture, int angle);

}  // namespace zarvenna
