// The navigation bar of a picture page: First, Prev, Next and Last as links
// to the neighbouring pages (plain words where there is no neighbour), then
// Start, the slide show's status and Stop. One line of HTML, the same markup
// in both layouts: the style sheet lays it out.
//
// Each link names its picture as the pages carry it (PicturePageName), once in
// its script address and once in data-page (the script's keys and preloading
// read it); each word has a class (first, prev, next, last, start, stop) that
// the script's keys look for.
#pragma once

#include <string>
#include <vector>

#include "document/talbum.h"

namespace zarvenna {

// The bar of the picture at 1-based `position` of `pictures` (file names in
// album order). REQUIRES: 1 <= position <= pictures.size().
std::string BuildNavBar(const std::vector<std::string>& pictures, int position, bool vertical);

// The same for the pictures the album's site shows (SitePictures) and its layout.
std::string BuildNavBar(const TAlbum& album, int position);

}  // namespace zarvenna
