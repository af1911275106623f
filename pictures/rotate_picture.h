// Turning a picture of an album: its display picture is made again from the
// original file, always, so that turns never add up (90 then 270 gives 270)
// and angle 0 undoes an earlier turn. The album's import settings (size, cut,
// quality, use-dimension, widescreen, signature) apply as they do on import.
//
// Main thread: the command shows the busy cursor; its caller shows the outcome.
#pragma once

#include <string>

#include "document/talbum.h"
#include "pictures/jpeg_codec.h"
#include "platform/status.h"

namespace zarvenna {

// Rebuilds the display picture and the thumbnail of `picture` from [picture]
// OrgName, standing upright and then turned by `angle` (IsQuarterTurn), then
// writes its ImgWidth, ImgHeight, ImgQuality and Angle, which re-import applies
// again, and [Album] PicChanged "on": the pages lay a picture out by its shape.
// Refresh stays as it is. Returns the size
// written, or why not: kNotFound with "Can not find original picture" (no
// OrgName) or the same followed by a blank and the path (no such file);
// kInvalid for a name that is not a plain file name, an angle that is no
// quarter turn, or the conversion's error.
Result<PictureSize> RotatePicture(TAlbum& album, const std::string& picture, int angle);

// The angle [picture] Angle records; 0 when there is none or it is no quarter
// turn (an album written before turns were kept).
int StoredAngle(const TAlbum& album, const std::string& picture);

}  // namespace zarvenna
