/*
 * Writes an album's site root into its folder and opens the site in the browser.
 * WriteSiteRootFiles checks the start page name, fills the index page template with
 * IndexPageTokens, copies both style sheet templates with the album's link colours, then copies
 * the script. Its outcome holds a stop status, set by the first failure that ends the run, and
 * notices for failures it carries on past. The public helpers hold the page name rule, colours,
 * char set and picture list that these steps share.
 */
#include "site/album_site.h"

#include <filesystem>

#include "document/album_keys.h"
#include "platform/user_interface.h"
#include "site/html_escape.h"
#include "site/page_encoding.h"
#include "site/site_names.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

// Each picture's page name in double quotes, joined by ", "; no pictures give an empty list.
// IndexPageTokens escapes the whole list afterwards.
std::string QuotedPageList(const std::vector<std::string>& pictures) {
  std::string list;
  for (const std::string& picture : pictures) {
    if (!list.empty()) list += ", ";
    list += '"' + PicturePageName(picture) + '"';
  }
  return list;
}

// The four link colours for both style sheets, each being the album's option or its default.
TokenTable LinkColourTokens(const TAlbum& album) {
  return {{"~~COLORLINK~~", PageColour(album, album::kColorLink)},
          {"~~COLORLINKA~~", PageColour(album, album::kColorLinkA)},
          {"~~COLORLINKV~~", PageColour(album, album::kColorLinkV)},
          {"~~COLORLINKH~~", PageColour(album, album::kColorLinkH)}};
}

// Copies a style sheet template with the link colours replaced, in one write.
// False when the template cannot be read or the sheet not written.
bool CopyStyleSheet(const TokenTable& colours, const std::string& template_path,
                    const std::string& sheet_path) {
  Result<TextLines> lines = LoadLines(template_path);
  if (!lines.ok()) return false;
  ReplaceTokens(colours, lines.value());
  return SaveLines(sheet_path, lines.value()).ok();
}

// After a failed copy the colours go into whatever sheet an earlier run left;
// without one the run stops.
Status RecolourStyleSheet(const TokenTable& colours, const std::string& sheet_path) {
  Result<TextLines> lines = LoadLines(sheet_path);
  if (!lines.ok()) return Status::IoError(CannotOpenText(sheet_path, lines.status().message()));
  ReplaceTokens(colours, lines.value());
  if (const Status saved = SaveLines(sheet_path, lines.value()); !saved.ok()) {
    return Status::IoError(CannotCreateText(sheet_path, saved.message()));
  }
  return Status::Ok();
}

Status WriteIndexPage(const TAlbum& album, const std::string& page_name,
                      const std::string& templates_dir) {
  const std::string template_path = JoinPath(templates_dir, site::kTmpIndex);
  Result<TextLines> lines = LoadLines(template_path);
  if (!lines.ok()) return Status::IoError(CannotOpenText(template_path, lines.status().message()));
  ReplaceTokens(IndexPageTokens(album), lines.value());
  const std::string page_path = JoinPath(album.AlbumDir(), page_name);
  // The index page is saved in the album's char set, the same one its ~~charset~~ token declares.
  const PageEncoding encoding(PageCharSet(album));
  if (const Status saved = SaveLines(page_path, lines.value(), &encoding); !saved.ok()) {
    return Status::IoError(CannotCreateText(page_path, saved.message()));
  }
  return Status::Ok();
}

void CopyScript(const std::string& templates_dir, const std::string& album_dir,
                std::vector<std::string>& notices) {
  const std::string from = JoinPath(templates_dir, site::kScript);
  const std::string to = JoinPath(album_dir, site::kScript);
  const Result<std::string> bytes = ReadBytes(from);
  // A script that cannot be read or written only adds a notice; the run goes on.
  if (!bytes.ok() || !SaveBytes(to, bytes.value()).ok()) notices.push_back(CannotCopyText(from, to));
}

// Unreserved URL characters plus "/", so the separators of a file URL stay as they are.
bool IsUrlSafe(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

std::string PercentEncodePath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : path) {
    if (IsUrlSafe(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High nibble, then low: a space (0x20) gives "%20", and each byte of a multibyte UTF-8
      // character is encoded on its own.
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

// The index page's name, or why it is refused.
Result<std::string> CheckedStartPage(const TAlbum& album) {
  std::string name = album.DefaultPageName();
  if (IsPlainPageName(name)) return name;
  return Status::Invalid(StartPageRefusedText(name));
}

}  // namespace

std::string PageCharSet(const TAlbum& album) { return PlainCharSet(album.ReadCharSet()); }

std::string PageColour(const TAlbum& album, const char* key) {
  // The key's default is both the value read when the option is absent and what CssColourOr gets
  // as its fallback.
  const std::string fallback = album::OptionDefaultOf(key);
  return CssColourOr(album.ReadOption(key, fallback), fallback);
}

bool IsPlainPageName(const std::string& name) {
  // Any "..", not only a whole segment, is refused, so "a..htm" fails too; blank names fail as
  // well.
  return !TrimBlanks(name).empty() && IsPlainFileName(name) &&
         name.find("..") == std::string::npos;
}

std::string StartPageRefusedText(const std::string& name) {
  return "The start page name \"" + name +
         "\" (DefPage of the album or DefPageName of the settings) is not a plain file name.";
}

std::string AlbumBaseName(const TAlbum& album) {
  // The album file's name without folder and last extension: "/photos/Trip.alb" gives "Trip". The
  // style sheets are named after it.
  return fs::path(album.FileName()).stem().string();
}

SitePictureList SitePictures(const TAlbum& album) {
  SitePictureList list;
  const std::string images = album.ImagesDir();
  for (std::string& picture : album.Pictures()) {
    std::error_code error;
    const std::string path = images + "/" + picture;
    // Only plain file names are checked for existence; other entries go to shown unchecked. An
    // error while checking makes fs::exists report false, so that picture counts as missing.
    if (IsPlainFileName(picture) && !fs::exists(path, error)) {
      list.missing.push_back(path);
    } else {
      list.shown.push_back(std::move(picture));
    }
  }
  return list;
}

TokenTable IndexPageTokens(const TAlbum& album) {
  const std::vector<std::string> pictures = SitePictures(album).shown;
  // With no picture shown, the first page name is empty, and the picture frame still points into
  // the pages folder.
  const std::string first = pictures.empty() ? "" : PicturePageName(pictures.front());
  const std::string first_page = std::string(site::kPagesFolder) + "/" + first + site::kPageExtension;
  // Vertical puts a 115 pixel thumbnail column left of the picture. Horizontal puts the picture
  // above a 110 pixel thumbnail row. ~~ithumb~~ and ~~ipic~~ give each frame's index in that
  // order.
  const bool vertical = album.ThumbsVertical();
  return {
      {"~~ALBUM_TITLE~~", EscapeHtml(album.AlbumTitle())},
      {"~~IMG_FILE_FIRST~~", first},
      {"~~PAGES~~", EscapeHtml(QuotedPageList(pictures))},
      {"~~charset~~", PageCharSet(album)},
      {"~~framesize~~", vertical ? "cols=\"115,*\"" : "rows=\"*,110\""},
      {"~~frame1~~", vertical ? site::kThumbnailFrame : first_page},
      {"~~framename1~~", vertical ? "FrameThumb" : "FramePic"},
      {"~~frame2~~", vertical ? first_page : site::kThumbnailFrame},
      {"~~framename2~~", vertical ? "FramePic" : "FrameThumb"},
      {"~~ithumb~~", vertical ? "0" : "1"},
      {"~~ipic~~", vertical ? "1" : "0"},
  };
}

RootFilesOutcome WriteSiteRootFiles(const TAlbum& album, const std::string& templates_dir) {
  RootFilesOutcome outcome;
  const Result<std::string> page_name = CheckedStartPage(album);
  if (!page_name.ok()) return {page_name.status(), {}};
  const std::string album_dir = album.AlbumDir();
  const std::string base = AlbumBaseName(album);
  // The index page comes first, so a missing template stops the run before any style sheet is
  // touched.
  outcome.stop = WriteIndexPage(album, page_name.value(), templates_dir);
  if (!outcome.ok()) return outcome;
  const TokenTable colours = LinkColourTokens(album);
  const std::string sheets[2][2] = {
      {JoinPath(templates_dir, site::kTmpCss), JoinPath(album_dir, base + site::kCssExtension)},
      {JoinPath(templates_dir, site::kTmpCssThumb), JoinPath(album_dir, base + site::kThumbCssSuffix)},
  };
  bool copied[2];
  // Both copies are tried before any recolouring, so each failed copy leaves a notice. The second
  // loop then stops at the first sheet that cannot be recoloured.
  for (int i = 0; i < 2; ++i) {
    copied[i] = CopyStyleSheet(colours, sheets[i][0], sheets[i][1]);
    if (!copied[i]) outcome.notices.push_back(CannotCopyText(sheets[i][0], sheets[i][1]));
  }
  for (int i = 0; i < 2; ++i) {
    if (!copied[i]) outcome.stop = RecolourStyleSheet(colours, sheets[i][1]);
    if (!outcome.ok()) return outcome;
  }
  CopyScript(templates_dir, album_dir, outcome.notices);
  return outcome;
}

std::string AlbumSiteUrl(const TAlbum& album) {
  // The folder is made absolute and lexically normal so that "." and ".." segments do not reach
  // the URL. The page name is not checked here; the Show functions check it first.
  const std::string folder = fs::absolute(album.AlbumDir()).lexically_normal().string();
  return "file://" + PercentEncodePath(JoinPath(folder, album.DefaultPageName()));
}

Status ShowAlbumSite(const TAlbum& album) {
  const Result<std::string> page_name = CheckedStartPage(album);
  // When the name is refused, nothing opens and the refusal is returned.
  if (page_name.ok()) Ui().OpenInBrowser(AlbumSiteUrl(album));
  return page_name.status();
}

Status ShowWebSite(const TAlbum& album) {
  const Result<std::string> page_name = CheckedStartPage(album);
  if (page_name.ok()) Ui().OpenInBrowser(JoinPath(album.AlbumDir(), page_name.value()));
  return page_name.status();
}

}  // namespace zarvenna
