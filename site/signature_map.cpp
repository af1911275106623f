/*
 * Builds the image map that links the stamped signature: one area from the top-left corner, sized
 * by the stamp's measured box, leading to the escaped signature.
 */
#include "site/signature_map.h"

#include "pictures/stamp.h"
#include "site/html_escape.h"

namespace zarvenna {

std::string BuildSignatureMap(const TAlbum& album) {
  const std::string signature = album.ReadSignature();
  if (signature.empty()) return {};
  const TextExtent box = StampExtent(signature);
  return "<MAP NAME=sign><AREA HREF=\"" + EscapeLinkAddress(signature) + "\" ALT=\"Signature\" COORDS=\"0,0," +
         std::to_string(box.width) + "," + std::to_string(box.height) +
         "\" target=\"_blank\"></MAP>";
}

}  // namespace zarvenna
