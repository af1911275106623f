// The navigation bar of a picture page: First, Prev, Next and Last as links
// to the neighbouring pages (plain words where there is no neighbour), then
// Start, the slide show's status cell and Stop. One line of HTML. The pictures
// are named as the pages carry them (PicturePageName), escaped for the script.
#pragma once

#include <string>
#include <vector>

#include "document/talbum.h"

namespace zarvenna {

// The bar of the picture at 1-based `position` of `pictures` (file names in
// album order). REQUIRES: 1 <= position <= pictures.size().
std::string BuildNavBar(const std::vector<std::string>& pictures, int position, bool vertical);

// The same for the album's picture list and layout.
std::string BuildNavBar(const TAlbum& album, int position);

}  // namespace zarvenna
