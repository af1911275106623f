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

// Rebuilds the display picture of `picture` from [picture] OrgName turned by
// `angle` (IsQuarterTurn), then writes its ImgWidth, ImgHeight and ImgQuality.
// The thumbnail, Refresh and PicChanged stay as they are. Returns the size
// written, or why not: kNotFound with "Can not find original picture" (no
// OrgName) or the same followed by a blank and the path (no such file);
// kInvalid for a name that is not a plain file name, an angle that is no
// quarter turn, or the conversion's error.
Result<PictureSize> RotatePicture(TAlbum& album, const std::string& picture, int angle);

}  // namespace zarvenna
