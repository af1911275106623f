// The image map that turns the signature stamped into a display picture's
// top-left corner into a link.
#pragma once

#include <string>

#include "document/talbum.h"

namespace zarvenna {

// "" when [Options] Signature is empty; otherwise
// <MAP NAME=sign><AREA HREF="SIGNATURE" ALT="Signature" COORDS="0,0,W,H" target="_blank"></MAP>
// where W x H is the box the import's stamp of that signature covers, measured
// with the same font code that draws it. SIGNATURE is the signature as a link
// address (EscapeLinkAddress): one that would run script links to "#".
std::string BuildSignatureMap(const TAlbum& album);

}  // namespace zarvenna
