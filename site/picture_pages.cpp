/*
 * Generates one page per shown picture, then the thumbnail frame, in a single PagesRun. The
 * album's shared values are read and escaped once, in the constructor. Each WritePage fills the
 * page template, adds that picture's cell to thumbnail_block_, and saves the page.
 * WriteThumbnailFrame runs only after every page succeeds, and places the accumulated block into
 * the frame template. The album's change flags are cleared only when the whole run completes.
 */
#include "site/picture_pages.h"

#include <filesystem>
#include <map>
#include <optional>

#include "document/album_keys.h"
#include "site/replace_token.h"
#include "site/album_links.h"
#include "site/album_site.h"
#include "site/generated_file.h"
#include "site/html_escape.h"
#include "site/nav_bar.h"
#include "site/page_encoding.h"
#include "site/signature_map.h"
#include "site/site_names.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;

constexpr char kRowStart[] = "<tr>";
constexpr char kRowEnd[] = "</tr>";

// What every page of the run shares, read once, each value made safe for
// its place in the templates.
struct AlbumValues {
  // Only pictures whose display file exists; positions passed to BuildNavBar and WritePage index
  // this list.
  std::vector<std::string> pictures;  // those with a display file, in album order
  std::vector<std::string> missing;   // paths of the display files not found
  bool vertical = true;
  std::string base;  // the album's base name as a URL segment
  std::string title, charset, halign, valign, sign_map, use_map, color_pic, color_thumb,
      color_text;
};

AlbumValues ReadAlbumValues(const TAlbum& album) {
  AlbumValues v;
  SitePictureList list = SitePictures(album);
  v.pictures = std::move(list.shown);
  v.missing = std::move(list.missing);
  v.vertical = album.ThumbsVertical();
  v.base = EscapeUrlSegment(AlbumBaseName(album));
  v.title = EscapeHtml(album.AlbumTitle());
  v.charset = PageCharSet(album);
  v.halign = EscapeHtml(album.PictureAlign('H'));
  v.valign = EscapeHtml(album.PictureAlign('V'));
  v.sign_map = BuildSignatureMap(album);
  // Points the picture at the map only when the album has a signature; otherwise the token is
  // emptied.
  v.use_map = album.ReadSignature().empty() ? "" : "USEMAP=\"#sign\"";
  v.color_pic = PageColour(album, album::kColorPic);
  v.color_thumb = PageColour(album, album::kColorThumb);
  v.color_text = PageColour(album, album::kColorText);
  return v;
}

// A template read at its first use and kept for the rest of the run.
class CachedTemplate {
 public:
  // The file is not read until Lines is first called.
  explicit CachedTemplate(std::string path) : path_(std::move(path)) {}
  // A copy of the template's lines, to fill in.
  Result<TextLines> Lines() {
    if (!lines_) {
      Result<TextLines> lines = LoadLines(path_);
      // A load failure is not cached, so the next call tries the file again.
      if (!lines.ok()) return Status::IoError(CannotOpenText(path_, lines.status().message()));
      lines_ = std::move(lines).value();
    }
    // Returns a copy, so filling in tokens never changes the cached lines.
    return *lines_;
  }

 private:
  std::string path_;
  std::optional<TextLines> lines_;
};

class PagesRun {
 public:
  PagesRun(TAlbum& album, const TINI* group, const PicturePagesSettings& settings)
      : album_(album),
        group_(group),
        settings_(settings),
        values_(ReadAlbumValues(album)),
        encoding_(values_.charset),
        thumbnail_cell_(settings.templates_dir + "/" + site::kTmpThumbnailImg),
        page_(settings.templates_dir + "/" + (values_.vertical ? site::kTmpPictureV : site::kTmpPicture)) {}

  PagesResult Run(const PagesProgress& progress) {
    PagesResult result;
    result.missing_pictures = values_.missing;
    const int count = static_cast<int>(values_.pictures.size());
    for (int position = 1; position <= count; ++position) {
      // The first failure stops the run; the pages already written stay, and pages_written counts
      // them.
      if (const Status written = WritePage(position); !written.ok()) {
        result.failure = written.message();
        return result;
      }
      ++result.pages_written;
      // Cancelling is checked after each page is saved. A cancelled run writes no thumbnail frame
      // and leaves the change flags set.
      if (progress.cancelled && progress.cancelled()) {
        result.outcome = PagesOutcome::kCancelled;
        return result;
      }
      if (progress.report) {
        // Passes the position just written, 0-based, with the count and that page's file name.
        progress.report(position - 1, count,
                        "Creating " + PictureBaseName(values_.pictures[position - 1]) +
                            site::kPageExtension);
      }
    }
    if (const Status written = WriteThumbnailFrame(); !written.ok()) {
      result.failure = written.message();
      return result;
    }
    // Reached only when every page and the frame were written.
    album_.SetPicChanged(false);
    album_.SetPicDescChanged(false);
    result.outcome = PagesOutcome::kCompleted;
    return result;
  }

 private:
  static Status OutsideTheAlbum(const std::string& picture) {
    return Status::Invalid("Picture name outside the album: " + picture);
  }

  Result<bool> IsLandscape(const std::string& picture) const {
    // Refuses a name that is not a plain file name before any path is built from it.
    if (!IsPlainFileName(picture)) return OutsideTheAlbum(picture);
    const Result<PictureSize> size = settings_.read_size(album_.ImagesDir() + "/" + picture);
    if (!size.ok()) return size.status();
    // A square picture, with equal width and height, counts as not landscape.
    return size.value().width > size.value().height;
  }

  // Built once for each width limit (20 or 70) and kept in album_links_, so at most two builds
  // happen per run.
  const std::string& AlbumLinks(int width_limit) {
    auto found = album_links_.find(width_limit);
    if (found != album_links_.end()) return found->second;
    std::vector<std::string> lines;
    BuildAlbumLinks(group_, album_, width_limit, lines);
    std::string joined;
    for (const std::string& line : lines) joined += line;
    // In the horizontal layout, non-empty links are followed by a line break.
    if (!joined.empty() && !values_.vertical) joined += "<br>";
    return album_links_.emplace(width_limit, std::move(joined)).first->second;
  }

  // `page_name` and `short_name` as the page carries them (escaped).
  Status AddThumbnailCell(const std::string& page_name, const std::string& short_name) {
    Result<TextLines> lines = thumbnail_cell_.Lines();
    if (!lines.ok()) return lines.status();
    TextLines& cell = lines.value();
    for (std::size_t i = 0; i < cell.size(); ++i) {
      ReplaceToken("~~IMG_FILE~~", page_name, cell, i);
      ReplaceToken("~~IMG_SHORT_NAME~~", short_name, cell, i);
      // The vertical layout wraps each line of the cell in its own <tr>...</tr>.
      if (values_.vertical) cell[i] = kRowStart + cell[i] + kRowEnd;
    }
    // Cells pile up in picture order across WritePage calls, for WriteThumbnailFrame to place.
    thumbnail_block_.insert(thumbnail_block_.end(), cell.begin(), cell.end());
    return Status::Ok();
  }

  Status WritePage(int position) {
    const std::string& picture = values_.pictures[position - 1];
    const std::string base = PictureBaseName(picture);
    const Result<bool> is_landscape = IsLandscape(picture);
    if (!is_landscape.ok()) return is_landscape.status();
    const bool landscape = is_landscape.value();
    // Landscape pictures get link width 20 and legend width "200"; others get 70 and "100%".
    const std::string& links = AlbumLinks(landscape ? 20 : 70);
    std::string short_name = album_.ReadValue(picture, album::kShortName);
    // An empty stored short name falls back to the file's base name before it is escaped.
    if (short_name.empty()) short_name = base;
    short_name = EscapeHtml(short_name);
    const std::string page_name = PicturePageName(picture);
    // The cell is added before the page is filled, so a page that fails later has already left its
    // cell in the block.
    if (Status added = AddThumbnailCell(page_name, short_name); !added.ok()) return added;

    Result<TextLines> page = page_.Lines();
    if (!page.ok()) return page.status();
    TextLines& lines = page.value();
    ReplaceTokens(
        {
            {"~~IMG_SHORT_NAME~~", short_name},
            {"~~CCS~~", "../" + values_.base + site::kCssExtension},
            {"~~ALBUM_TITLE~~", values_.title},
            {"~~charset~~", values_.charset},
            {"~~UPDATE_DATE~~", EscapeHtml(album_.PictureDateTaken(picture))},
            {"~~META_DATA~~", EscapeHtml(album_.PictureMetaData(picture))},
            {"~~IMG_CAPTION~~", short_name},
            {"~~IMG_LEGEND~~", LegendHtml(album_.PictureLegend(picture))},
            {"~~IMG_FILE~~", page_name},
            {"~~ALBUM_LINKS~~", links},
            {"~~PICTURE_COUNT~~", "Pictures: " + std::to_string(values_.pictures.size())},
            {"~~LEGEND_WIDTH~~", landscape ? "200" : "100%"},
            {"~~NAV~~", BuildNavBar(values_.pictures, position, values_.vertical)},
            {"~~HALIGN~~", values_.halign},
            {"~~VALIGN~~", values_.valign},
            {"~~SIGNMAP~~", values_.sign_map},
            {"~~USEMAP~~", values_.use_map},
            {"~~COLORPIC~~", values_.color_pic},
            {"~~COLORTEXT~~", values_.color_text},
        },
        lines);

    const std::string pages_dir = album_.PagesDir();
    std::error_code ignored;
    // A failure to create the folder is ignored here; the save below then fails and reports its
    // reason.
    if (!fs::is_directory(pages_dir, ignored)) fs::create_directory(pages_dir, ignored);
    // Checks the page's own file name too, since a base name could still fail the plain-name test.
    if (!IsPlainFileName(base + site::kPageExtension)) return OutsideTheAlbum(picture);
    const std::string path = pages_dir + "/" + base + site::kPageExtension;
    return Saved(path, lines);
  }

  Status Saved(const std::string& path, const TextLines& lines) {
    const Status saved = SaveLines(path, lines, &encoding_);
    // Wraps the system's reason in the "Cannot create file" message.
    return saved.ok() ? saved : Status::IoError(CannotCreateText(path, saved.message()));
  }

  Status WriteThumbnailFrame() {
    // The horizontal layout puts every thumbnail into one row; the vertical
    // one made a row of each cell already.
    if (!values_.vertical && !thumbnail_block_.empty()) {
      // In the horizontal layout the whole block becomes one row: "<tr>", every cell line, then
      // "</tr>".
      thumbnail_block_.insert(thumbnail_block_.begin(), kRowStart);
      thumbnail_block_.push_back(kRowEnd);
    }
    const std::string template_path = settings_.templates_dir + "/" + site::kTmpThumbnail;
    // Loaded directly instead of through CachedTemplate, since it is read once per run.
    Result<TextLines> frame = LoadLines(template_path);
    if (!frame.ok()) return Status::IoError(CannotOpenText(template_path, frame.status().message()));
    TextLines& lines = frame.value();
    // ~~IMG_FIRST~~ is the first shown picture's page name, or empty when there is none.
    const std::string first = values_.pictures.empty() ? "" : PicturePageName(values_.pictures[0]);
    ReplaceTokens(
        {
            {"~~ALBUM_TITLE~~", values_.title},
            {"~~charset~~", values_.charset},
            {"~~CCS~~", values_.base + site::kThumbCssSuffix},
            {"~~COLORTHUMB~~", values_.color_thumb},
            {"~~COLORTEXT~~", values_.color_text},
            {"~~IMG_FIRST~~", first},
            {"~~IFRAME~~", values_.vertical ? "0" : "1"},
        },
        lines);
    // With no cells, the frame is not written at all and the run still succeeds.
    if (thumbnail_block_.empty()) return Status::Ok();
    InsertThumbnailBlock(lines);
    return Saved(album_.AlbumDir() + "/" + site::kThumbnailFrame, lines);
  }

  // The block goes where ~~IMG_THUM_HTML~~ first stands: its first line in
  // place of the token, the others on lines of their own after it.
  void InsertThumbnailBlock(TextLines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // With the block ["<tr>", "a", "</tr>"], the line "x ~~IMG_THUM_HTML~~ y" becomes "x <tr>
      // y", followed by the lines "a" and "</tr>".
      if (!ReplaceToken("~~IMG_THUM_HTML~~", thumbnail_block_.front(), lines, i)) continue;
      // Only the first line that holds the token gets the block. If no line holds it, the frame is
      // saved without thumbnails.
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, thumbnail_block_.begin() + 1,
                   thumbnail_block_.end());
      return;
    }
  }

  TAlbum& album_;
  const TINI* group_;
  const PicturePagesSettings& settings_;
  // values_ is declared before encoding_ and page_, whose initializers read it; moving it after
  // them would have them read an unconstructed member.
  AlbumValues values_;
  PageEncoding encoding_;
  CachedTemplate thumbnail_cell_;
  CachedTemplate page_;
  std::map<int, std::string> album_links_;
  TextLines thumbnail_block_;
};

}  // namespace

std::string MissingDisplayFilesText(const std::vector<std::string>& paths) {
  std::string text = "Image files not found; the site leaves out their pictures:";
  // Each path goes on its own line after the heading; an empty list leaves the heading alone.
  for (const std::string& path : paths) text += "\n" + path;
  return text;
}

PagesResult WritePicturePages(TAlbum& album, const TINI* group,
                              const PicturePagesSettings& settings,
                              const PagesProgress& progress) {
  // The run object lives only for this call, so the template caches and the thumbnail block start
  // empty each time.
  return PagesRun(album, group, settings).Run(progress);
}

}  // namespace zarvenna
