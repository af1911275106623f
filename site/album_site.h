// The user-interface half of an album site generation: the index page, the
// album's two style sheets and the script, written from the templates into the
// album folder; and opening the finished site in the user's browser.
//
// Runs on the main thread (it may show messages); the picture pages are the
// worker's (site/thread_alb_html_gen.h).
#pragma once

#include <string>
#include <vector>

#include "document/talbum.h"
#include "platform/status.h"
#include "site/generated_file.h"

namespace zarvenna {

// The album file's name without its extension: "Trip" for Trip.palb.
std::string AlbumBaseName(const TAlbum& album);

// The album's [Options] CharSet as the pages declare and encode it: a name
// that is not a plain character set name gives "iso-8859-1".
std::string PageCharSet(const TAlbum& album);
// An [Options] colour as the pages and sheets use it: a value that is not six
// hexadecimal digits gives the option's default.
std::string PageColour(const TAlbum& album, const char* key);

// True when the index page's name stays a file of the album folder: not empty
// after trimming blanks, no '/' or '\\', no "..", not ".".
bool IsPlainPageName(const std::string& name);
// The message that refuses an index page name which is not plain.
std::string StartPageRefusedText(const std::string& name);

// The album's pictures as its site shows them. A picture whose display file
// is missing from "images" is left out of every page (the album page drops it
// from its list too); a name that is not a plain file name stays, for the
// pages run to refuse.
struct SitePictureList {
  std::vector<std::string> shown;    // picture file names, in album order
  std::vector<std::string> missing;  // full paths of the display files not found
};
SitePictureList SitePictures(const TAlbum& album);

// The index page's substitution table, in its order.
TokenTable IndexPageTokens(const TAlbum& album);

// What writing an album's root files came to, for the command to tell.
struct RootFilesOutcome {
  // Not ok when the run stopped: the picture pages must then not be started.
  Status stop;
  // Copies that failed while the run went on ("Can not copy %s to %s"), in order.
  std::vector<std::string> notices;
  bool ok() const { return stop.ok(); }
};

// Writes the index page, the style sheets (with the album's link colours) and
// the script from the templates in `templates_dir`. A failed copy of a sheet or
// of the script is a notice and the run goes on; a template or sheet that
// cannot be opened, or a file that cannot be written, stops it. An index page
// name that is not plain (DefPage, DefPageName) stops the run before anything
// is written.
RootFilesOutcome WriteSiteRootFiles(const TAlbum& album, const std::string& templates_dir);

// "file://" + album folder + "/" + default page name, with the characters a
// URL cannot carry as they are percent-encoded.
std::string AlbumSiteUrl(const TAlbum& album);

// Opens the album's index page in the user's browser (as a file:// address).
// An index page name that is not plain opens nothing and is the failure
// returned; so in ShowWebSite.
Status ShowAlbumSite(const TAlbum& album);
// "Show Web Site": opens album folder + "/" + default page name as a file.
Status ShowWebSite(const TAlbum& album);

}  // namespace zarvenna
