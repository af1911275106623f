// The signature stamp: one blank, the signature, one blank, drawn black on an
// opaque white box in the default user-interface font at the picture's
// top-left corner. The picture pages put their link area over that corner, so
// they measure the stamp with StampExtent rather than guessing.
#pragma once

#include <string>
#include <string_view>

#include "pictures/bitmap.h"
#include "platform/text_font.h"

namespace zarvenna {

// The text the stamp shows for `signature`: empty for an empty signature.
std::string StampText(std::string_view signature);

// The box the stamp of `signature` covers; 0 x 0 for an empty signature.
TextExtent StampExtent(std::string_view signature);

// Draws the stamp of `signature` into `bitmap`; an empty signature draws nothing.
// Throws TextFontError when no font can be loaded.
void DrawStamp(Bitmap& bitmap, std::string_view signature);

}  // namespace zarvenna
