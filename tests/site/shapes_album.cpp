/*
 * Builds a realistic album fixture from three pictures of different shape. For each picture it
 * writes a display JPEG into the images folder and a smaller thumbnail into the thumbnails folder,
 * then stores the short names, dates, camera data, picture list and legends in the album file. It
 * finishes by writing a group file that lists this album next to two empty ones.
 */
#include "tests/site/shapes_album.h"

#include <filesystem>

#include "document/album_group.h"
#include "document/album_keys.h"
#include "document/talbum.h"
#include "tests/site/site_fixture.h"
#include "tests/support/temp_dir.h"

namespace zarvenna::testing {
namespace {

namespace fs = std::filesystem;

// One picture of the fixture: its file name inside the album, the display and thumbnail sizes in
// pixels, and the text stored for its caption and legend.
struct ShapedPicture {
  const char* file_name;
  int width, height;               // the display picture, as import writes it
  int thumb_width, thumb_height;   // the thumbnail
  const char* short_name;
  const char* legend;
};

// Every display picture is 760 pixels high and every thumbnail 49, so the widths alone make one
// wide, one tall and one square picture; the first legend carries a stored line break.
constexpr ShapedPicture kPictures[] = {
    {"tram.jpg", 1144, 760, 75, 49, "Tram 28",
     "Tram 28 on its way up to the castle<br>Alfama, late afternoon"},
    {"tower.Jpg", 506, 760, 33, 49, "Bel\xC3\xA9m Tower", "The tower from the river bank"},
    {"tile.JPG", 760, 760, 49, 49, "Azulejo", "A tile of the station at Pinh\xC3\xA3o"},
};

}  // namespace

// MakeAlbum is called with no pictures, so it only lays out the folders and the album file; the
// pictures and their values are written here.
ShapesAlbum MakeShapesAlbum(const std::string& folder, const char* thumb_loc,
                            const std::string& charset) {
  ShapesAlbum made;
  made.album_file = MakeAlbum(folder, "Lisbon", {});
  TAlbum album(made.album_file);
  std::vector<std::string> list;
  std::vector<ValueWrite> writes = {
      {album::kAlbum, album::kTitle, "Summer in Lisbon"},
      {album::kOptions, album::kThumbLoc, thumb_loc},
      {album::kOptions, album::kCharSet, charset},
  };
  for (const ShapedPicture& picture : kPictures) {
    // The display file and the thumbnail share the file name, in the two folders MakeAlbum
    // created.
    WriteFile(fs::path(album.ImagesDir()) / picture.file_name, PhotoJpeg(picture.width, picture.height));
    WriteFile(fs::path(album.AlbumDir()) / "thumbnails" / picture.file_name,
              PhotoJpeg(picture.thumb_width, picture.thumb_height));
    list.push_back(picture.file_name);
    writes.push_back({picture.file_name, album::kShortName, picture.short_name});
    writes.push_back({picture.file_name, album::kDateTaken, "2024:07:12 10:31:05"});
    writes.push_back({picture.file_name, album::kMetaData, "NIKON D7000, 35mm, f/8, 1/250s, ISO 200"});
  }
  // All key values go out in one batch, the album title and options together with the values of
  // each picture.
  album.WriteValues(writes);
  // The picture list starts at 1, as in MakeAlbum, and keeps the order of kPictures, which is the
  // order kShapesPages assumes.
  album.WriteList(album::kImages, album::kImagePrefix, list, 1);
  // Legends are written only after the list, one section per picture.
  for (const ShapedPicture& picture : kPictures) {
    album.WriteSectionText(LegendSection(picture.file_name), picture.legend);
  }

  made.group_file = (fs::path(folder) / "Travels.galb").string();
  TINI group(made.group_file);
  AppendAlbumToGroup(group, "Lisbon", made.album_file);
  AppendAlbumToGroup(group, "Porto and the Douro valley", MakeAlbum(folder, "Porto", {}));
  AppendAlbumToGroup(group, "Sintra", MakeAlbum(folder, "Sintra", {}));
  // MakeAlbum named this album "Porto"; this gives it the same long name as its group entry. The
  // path repeats MakeAlbum's layout, folder/name/name.palb.
  TAlbum(folder + "/Porto/Porto.palb").WriteValue(album::kAlbum, album::kName, "Porto and the Douro valley");
  return made;
}

}  // namespace zarvenna::testing
