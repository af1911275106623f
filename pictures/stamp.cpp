/*
 * Builds, measures and draws the signature stamp, with measuring and drawing both using the same
 * padded text.
 */
#include "pictures/stamp.h"

namespace zarvenna {

std::string StampText(std::string_view signature) {
  if (signature.empty()) return {};
  std::string text;
  text.reserve(signature.size() + 2);
  text.append(" ").append(signature).append(" ");
  return text;
}

TextExtent StampExtent(std::string_view signature) {
  if (signature.empty()) return {};
  return MeasureText(StampText(signature));
}

void DrawStamp(Bitmap& bitmap, std::string_view signature) {
  // An empty bitmap also returns before any text is drawn.
  if (signature.empty() || bitmap.empty()) return;
  const RgbRasterView raster{bitmap.data(), bitmap.width(), bitmap.height(), bitmap.RowBytes()};
  DrawTextOpaque(raster, 0, 0, StampText(signature));
}

}  // namespace zarvenna
