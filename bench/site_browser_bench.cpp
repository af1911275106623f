// Opening the site of a 1,000-picture album in the real browser: how many
// pictures does the index page load? Each layout is opened at a laptop's and a
// phone's size over http from a server on this machine that counts the
// requests (site_browser_bench.py). Only the thumbnails in view and at most
// one screenful more may load, and one display picture (plus the next one,
// preloaded). Exits non-zero when more load.
//
//     site_browser_bench [TEMPLATES_DIR]
//
// TEMPLATES_DIR (default: the source tree's templates) lets the same count be
// taken for other templates, such as an earlier version's.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "document/album_keys.h"
#include "document/talbum.h"
#include "pictures/bitmap.h"
#include "pictures/jpeg_codec.h"
#include "site/album_site.h"
#include "site/picture_pages.h"

namespace {

namespace fs = std::filesystem;
using namespace zarvenna;

constexpr int kPictures = 1000;

void WritePhoto(int width, int height, const fs::path& path) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = bitmap.Row(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(x * 255 / width);
      row[3 * x + 1] = static_cast<std::uint8_t>(y * 255 / height);
      row[3 * x + 2] = 128;
    }
  }
  WriteJpegFile(bitmap, 90, path.string());
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The album in `folder`, its pictures hard links of one display picture and
// one thumbnail; returns the album file.
std::string MakeAlbum(const fs::path& folder, const char* thumb_loc) {
  const fs::path dir = folder / "Bench";
  fs::create_directories(dir / "images");
  fs::create_directories(dir / "thumbnails");
  WritePhoto(1144, 760, dir / "images" / "DSC_0001.jpg");
  WritePhoto(75, 49, dir / "thumbnails" / "DSC_0001.jpg");
  std::vector<std::string> list;
  std::vector<ValueWrite> writes{{album::kAlbum, album::kTitle, "Summer 2024"},
                                 {album::kAlbum, album::kName, "Bench"},
                                 {album::kOptions, album::kThumbLoc, thumb_loc}};
  for (int i = 1; i <= kPictures; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "DSC_%04d.jpg", i);
    list.push_back(name);
    if (i > 1) {
      fs::create_hard_link(dir / "images" / "DSC_0001.jpg", dir / "images" / name);
      fs::create_hard_link(dir / "thumbnails" / "DSC_0001.jpg", dir / "thumbnails" / name);
    }
    writes.push_back({name, album::kShortName, std::string("Picture ") + std::to_string(i)});
  }
  const std::string file = (dir / "Bench.palb").string();
  TAlbum album(file);
  album.WriteValues(writes);
  album.WriteList(album::kImages, album::kImagePrefix, list, 1);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string templates = argc > 1 ? argv[1] : ZARVENNA_SOURCE_TEMPLATES;
  const fs::path root = fs::temp_directory_path() / ("zarvenna-site-browser-bench-" + std::to_string(::getpid()));
  int status = 0;
  for (const char* thumb_loc : {"V", "H"}) {
    const fs::path folder = root / thumb_loc;
    TAlbum album(MakeAlbum(folder, thumb_loc));
    PicturePagesSettings settings;
    settings.templates_dir = templates;
    if (!WriteSiteRootFiles(album, templates).ok() ||
        WritePicturePages(album, nullptr, settings, {}).outcome != PagesOutcome::kCompleted) {
      std::fprintf(stderr, "the site was not generated from %s\n", templates.c_str());
      status = 2;
      break;
    }
    const std::string command = "/usr/bin/python3 " + ShellQuoted(ZARVENNA_BROWSER_BENCH_SCRIPT) + " " +
                                ShellQuoted(album.AlbumDir()) + " " +
                                (std::string(thumb_loc) == "V" ? "vertical" : "horizontal");
    if (std::system(command.c_str()) != 0) status = 1;
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return status;
}
