// The picture pages of an album site: one page per picture in "pages" and the
// thumbnail frame, from the page and thumbnail templates. This is the run of
// the pages worker (site/thread_alb_html_gen.h), kept free of threads so that
// it can be driven and tested directly.
//
// A picture's orientation comes from its JPEG header: no picture is decoded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "document/talbum.h"
#include "document/tini.h"
#include "pictures/jpeg_codec.h"

namespace zarvenna {

// How the run learns a picture's pixel size, or why the picture cannot be read.
using PictureSizeReader = std::function<Result<PictureSize>(const std::string& path)>;

struct PicturePagesSettings {
  std::string templates_dir;
  PictureSizeReader read_size = ReadPictureSize;
};

enum class PagesOutcome { kCompleted, kCancelled, kFailed };

struct PagesResult {
  PagesOutcome outcome = PagesOutcome::kFailed;
  int pages_written = 0;
  std::string failure;  // what ended a failed run
  // Listed pictures left out because their display file is missing from
  // "images": full paths of the missing files, in album order.
  std::vector<std::string> missing_pictures;
};

// The warning that tells which display files were missing.
std::string MissingDisplayFilesText(const std::vector<std::string>& paths);

struct PagesProgress {
  // Asked after each page is saved; true ends the run there.
  std::function<bool()> cancelled;
  // Told after each page: 0-based index, picture count, "Creating NAME.htm".
  std::function<void(int index, int count, const std::string& message)> report;
};

// Writes every picture's page, then "ThumbnailFrame.htm", then sets the
// album's change flags "off". A picture whose display file is missing is left
// out of the pages, the thumbnails and every page's navigation, and named in
// the result; the run goes on. A cancel leaves the pages written so far, the
// old thumbnail frame and the flags; so does a failure (a template that cannot
// be opened, a picture that cannot be read, a page that cannot be saved),
// which the result describes. `group` (may be null) gives the album links.
PagesResult WritePicturePages(TAlbum& album, const TINI* group,
                              const PicturePagesSettings& settings,
                              const PagesProgress& progress);

}  // namespace zarvenna
