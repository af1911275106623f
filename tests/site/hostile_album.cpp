/*
 * Builds an album full of markup and script payloads, for the site tests to generate pages from.
 * The album starts with two plain pictures. The real import then adds a third picture, a JPEG with
 * an EXIF block, and it must finish before the album is reopened to write its values. A second
 * album and a group file tie two hostile link names together. HostileShownTexts gives back the
 * payloads that the pages must show as text.
 */
#include "tests/site/hostile_album.h"

#include <filesystem>

#include "document/album_group.h"
#include "document/album_keys.h"
#include "document/talbum.h"
#include "pictures/pic_import.h"
#include "platform/main_thread.h"
#include "tests/metadata/exif_writer.h"
#include "tests/site/site_fixture.h"
#include "tests/support/temp_dir.h"

namespace zarvenna::testing {
namespace {

namespace fs = std::filesystem;

// The folder and file name of the album: the style sheets are named after it.
const std::string kAlbumName = "Trip \"<i>\"";
// Quotes, an apostrophe, a tag and a literal &amp; in one picture name.
const std::string kCameraFile = "p3 \"'><svg onload=alert(2)>&amp;.jpg";
const std::string kCameraModel = "<img/src=x/onerror=alert(3)>";
// Starts with a ~~…~~ token spelling; the site test fails if any page still contains "~~".
const std::string kShortName = "~~NAV~~ \"><svg onload=alert(4)>";
// The <BR> and <br/> become line breaks, while the tag and the literal &amp; between them must
// stay text; the tail is non-ASCII UTF-8.
const std::string kLegend = "Morning<BR>at the <img src=x onerror=alert(5)> lake &amp; more<br/>\xD0\xA3\xD1\x82\xD1\x80\xD0\xBE";
const std::string kDateTaken = "<script>alert(6)</script>";
const std::string kLinkName = "Trip <img src=x onerror=alert(7)>";
const std::string kOtherName = "\"><script>alert(8)</script>";

// A camera picture whose EXIF block names a hostile model.
std::string CameraPicture() {
  // The model tag holds kCameraModel, and a pointer leads to an EXIF directory with a date and a
  // short value.
  TiffWriter writer(false);
  const int exif = writer.AddDirectory();
  writer.Add(Ascii(0x010F, "Zarvenna Optics")).Add(Ascii(0x0110, kCameraModel)).Add(Pointer(0x8769, exif));
  writer.Add(exif, Ascii(0x9003, "2005:07:14 10:22:33")).Add(exif, Short(0x8827, {200}));
  const std::string photo = PhotoJpeg(480, 320);
  // The EXIF segment is spliced in right after the JPEG start marker (the first two bytes), ahead
  // of the photo's other segments.
  return photo.substr(0, 2) + ExifSegment(writer.Build()) + photo.substr(2);
}

// The import runs on a thread program, so the event loop is pumped until none is running, or for
// 60 seconds at most; the done callback does nothing.
void ImportCameraPicture(const std::string& folder, const std::string& album_file) {
  const std::string source = (fs::path(folder) / "camera" / kCameraFile).string();
  WriteFile(source, CameraPicture());
  EventLoop loop;
  TThreadProg::Launch(std::make_unique<TPicImport>(loop, nullptr, std::vector<std::string>{source}, album_file),
                      [](TThreadProg&) {});
  loop.ProcessUntil([] { return TThreadProg::RunningCount() == 0; }, std::chrono::seconds(60));
}

}  // namespace

// Holds non-ASCII text, a script tag, an ampersand, both quote kinds and a token spelling, all in
// one value.
const std::string kHostileTitle =
    "\xC3\x89t\xC3\xA9 \xD0\x9B\xD0\xB5\xD1\x82\xD0\xBE <script>alert(1)</script> & \"q\" 'a' ~~PAGES~~";

HostileAlbum MakeHostileAlbum(const std::string& folder, const char* thumb_loc,
                              const std::string& charset) {
  HostileAlbum made;
  made.album_file = MakeAlbum(folder, kAlbumName, {{"p1.jpg", 480, 320}, {"p2.JPG", 320, 480}});
  ImportCameraPicture(folder, made.album_file);

  TAlbum album(made.album_file);
  // The colour payloads try to leave the style block; the site test expects the link colour's
  // fallback #FFFF00 in both style sheets. The charset is stored unchecked.
  album.WriteValues({
      {album::kAlbum, album::kTitle, kHostileTitle},
      {album::kAlbum, album::kName, kLinkName},
      {album::kOptions, album::kThumbLoc, thumb_loc},
      {album::kOptions, album::kCharSet, charset},
      {album::kOptions, album::kSignature, "javascript:alert(9)"},
      {album::kOptions, album::kPicLocH, "center\" onmouseover=\"alert(10)"},
      {album::kOptions, album::kColorPic, "000000;}</style><script>alert(11)</script>"},
      {album::kOptions, album::kColorLink, "red;} body{background:url(javascript:alert(12))}"},
      {"p1.jpg", album::kShortName, kShortName},
      {"p1.jpg", album::kDateTaken, kDateTaken},
  });
  album.WriteSectionText(LegendSection("p1.jpg"), kLegend);

  // A pictureless sibling whose name and "javascript:" address must not become a running link.
  const std::string other = MakeAlbum(folder, "Other", {});
  TAlbum(other).WriteValues({{album::kAlbum, album::kName, kOtherName},
                             {album::kAlbum, album::kAddress, "javascript:alert(13)//"}});
  made.group_file = (fs::path(folder) / "Trips.galb").string();
  TINI group(made.group_file);
  // The group keys both entries by the hostile link names, which are the texts shown as album
  // links.
  AppendAlbumToGroup(group, kLinkName, made.album_file);
  AppendAlbumToGroup(group, kOtherName, other);
  return made;
}

// The legend shows only its middle line, because the <BR> breaks end the lines around it.
std::vector<ShownText> HostileShownTexts() {
  return {
      {"title", kHostileTitle},
      {"short name", kShortName},
      {"legend line", "at the <img src=x onerror=alert(5)> lake &amp; more"},
      {"date taken", kDateTaken},
      {"camera model", kCameraModel},
      {"album link", kLinkName},
      {"album link", kOtherName},
  };
}

}  // namespace zarvenna::testing
