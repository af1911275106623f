/*
 * Builds the one-line navigation bar of a picture page: four turn words, each either a link or a
 * plain span, then the slide show controls. Word decides each word from whether a neighbour
 * exists. The album overload takes the shown pictures and layout from SitePictures and
 * ThumbsVertical.
 */
#include "site/nav_bar.h"

#include "site/album_site.h"
#include "site/generated_file.h"
#include "site/html_escape.h"

namespace zarvenna {
namespace {

// The word as a link to the picture at 1-based `target`, or the plain word.
std::string Word(const std::vector<std::string>& pictures, bool linked, int target,
                 const char* thumb_frame, const char* word_class, const char* word) {
  // Links and spans carry the same class, so the style sheet and the script's keys find a word
  // whether or not it is linked.
  const std::string opening = std::string(" class=\"") + word_class + "\"";
  if (!linked) return "<span" + opening + ">" + word + "</span>";
  // Only indexed when linked; the callers link only when target lies in 1..count, so the index
  // stays inside the list.
  const std::string name = PicturePageName(pictures[target - 1]);
  // The page name goes through EscapeJsStringInAddress inside the script address, but stands as it
  // is in data-page.
  return "<a" + opening + " href=\"javascript:turnPage('" + EscapeJsStringInAddress(name) + "'," +
         thumb_frame + ")\" data-page=\"" + name + "\">" + word + "</a>";
}

}  // namespace

std::string BuildNavBar(const std::vector<std::string>& pictures, int position, bool vertical) {
  // Second argument of turnPage: "0" in the vertical layout, "1" in the horizontal one.
  const char* thumb_frame = vertical ? "0" : "1";
  const int count = static_cast<int>(pictures.size());
  const int p = position;

  std::string bar = "<div class=\"navbar\"><span class=\"turns\">";
  // With 3 pictures at position 1, First and Prev are plain spans, Next links to 2 and Last to 3;
  // at position 3 the reverse holds.
  bar += Word(pictures, p > 1, 1, thumb_frame, "first", "First");
  bar += Word(pictures, p > 1, p - 1, thumb_frame, "prev", "Prev");
  bar += Word(pictures, p < count, p + 1, thumb_frame, "next", "Next");
  bar += Word(pictures, p < count, count, thumb_frame, "last", "Last");
  bar += "</span><span class=\"show\">";
  bar += "<a class=\"start\" href=\"javascript:parent.startShow()\">Start</a>";
  bar += "<span id=\"showStat\" class=\"status\"></span>";
  bar += "<a class=\"stop\" href=\"javascript:parent.stopShow()\">Stop</a>";
  bar += "</span></div>";
  return bar;
}

std::string BuildNavBar(const TAlbum& album, int position) {
  return BuildNavBar(SitePictures(album).shown, position, album.ThumbsVertical());
}

}  // namespace zarvenna
