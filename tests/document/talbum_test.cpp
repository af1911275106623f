/*
 * Exercises TAlbum over the album file Trip/Trip.palb in a temporary albums folder, with
 * ScopedHome giving each test its own settings file. The fixture writes the album and settings
 * text directly, then builds a fresh TAlbum on it. Each expectation thus shows how TAlbum
 * interprets that text: link addresses from [Album] and [FTP] with fallbacks to the settings file,
 * options and their defaults, legends per layout, change and refresh flags, and folder names.
 */
#include "document/talbum.h"

#include <gtest/gtest.h>

#include "document/settings_locations.h"
#include "tests/support/temp_dir.h"

namespace zarvenna {
namespace {

using testing::ScopedHome;
using testing::TempDir;
using testing::WriteFile;

class TAlbumTest : public ::testing::Test {
 protected:
  // The album gets a folder of its own, Trip, which AlbumFolderName and the relative links are
  // built from.
  std::string AlbumPath() const { return albums_.File("Trip/Trip.palb"); }
  void WriteAlbum(const std::string& text) { WriteFile(AlbumPath(), text); }
  void WriteSettings(const std::string& text) { WriteFile(SettingsFilePath(), text); }

  ScopedHome home_;
  TempDir albums_;
};

struct LinkCase {
  const char* what;
  std::string album;
  std::string settings;
  // Passed to AlbumLinkURL: true expects a full http address, false a path relative to the album
  // folder.
  bool absolute;
  std::string url;
};

TEST_F(TAlbumTest, AlbumLinkURL) {
  const LinkCase cases[] = {
      {"address with a backslash and a trailing slash", "[Album]\nAddress=server\\albums/\n", "",
       true, "http://server/albums/Trip/index.htm"},
      {"address keeps its own prefix in any case", "[Album]\nAddress=HTTP://server/a\n", "", true,
       "HTTP://server/a/Trip/index.htm"},
      {"secure address is kept as it is", "[Album]\nAddress=https://example.org/albums\n", "",
       true, "https://example.org/albums/Trip/index.htm"},
      {"from the upload settings",
       "[FTP]\nDir=/public_html/albums\nServerName=ftpserver\n",
       "[FTP]\nDirHTTP=/PUBLIC_HTML\n", true, "http://wwwserver/albums/Trip/index.htm"},
      {"server name from the settings file", "[FTP]\nDir=/albums\n",
       "[FTP]\nServerName=FTP.example.org\n", true, "http://www.example.org/albums/Trip/index.htm"},
      {"server name with scheme and port", "[FTP]\nDir=/albums\nServerName=ftps://ftp.example.org:2121\n",
       "", true, "http://www.example.org/albums/Trip/index.htm"},
      {"relative", "[FTP]\nDir=/x\nServerName=ftpserver\n", "", false, "../../Trip/index.htm"},
      {"start page from the settings file", "", "[Options]\nDefPageName=default.htm\n", false,
       "../../Trip/default.htm"},
      {"the album's own start page first", "[Options]\nDefPage=start.html\n",
       "[Options]\nDefPageName=default.htm\n", false, "../../Trip/start.html"},
  };
  // Each row rewrites both files, even with empty text, and builds a new TAlbum, so no key from an
  // earlier row carries over.
  for (const auto& c : cases) {
    WriteAlbum(c.album);
    WriteSettings(c.settings);
    EXPECT_EQ(TAlbum(AlbumPath()).AlbumLinkURL(c.absolute), c.url) << c.what;
  }
}

TEST_F(TAlbumTest, OptionsAndTheirDefaults) {
  WriteAlbum("[Options]\nImpPicWidth=12a\nThumbLoc=v\nPicLocH=Right\nPicScale=w\n");
  TAlbum album(AlbumPath());
  // Text that isn't an integer reads as 0, while only a missing or empty value takes the default;
  // the flags match upper-case V and W exactly.
  EXPECT_EQ(album.ReadOptionInt("ImpPicWidth", "1144"), 0) << "not an integer";
  EXPECT_EQ(album.ReadOptionInt("ImpPicHeight", "760"), 760) << "empty takes the default";
  EXPECT_FALSE(album.ThumbsVertical()) << "\"v\" is not \"V\"";
  EXPECT_FALSE(album.WideScale()) << "\"w\" is not \"W\"";
  EXPECT_EQ(album.PictureAlign('H'), "right");
  EXPECT_EQ(album.PictureAlign('V'), "middle");
  EXPECT_EQ(album.ReadCharSet(), "iso-8859-1");
  EXPECT_EQ(album.ColorPic(), "74685A");
  EXPECT_EQ(album.ColorLinkV(), "FFCC00");
  // Writing an empty value makes the key count as missing again, so the default 1144 comes back.
  // The file search proves reading never stored a default.
  album.WriteOption("ImpPicWidth", "");
  EXPECT_EQ(album.ReadOptionInt("ImpPicWidth", "1144"), 1144);
  EXPECT_EQ(testing::ReadFile(AlbumPath()).find("1144"), std::string::npos)
      << "defaults are never written back";
}

// In the default, vertical layout only lower-case <br> becomes a blank and <BR> stays; once
// ThumbLoc is H the legend comes back exactly as stored.
TEST_F(TAlbumTest, LegendsInBothLayouts) {
  WriteAlbum("[p.jpg_Legend]\na<BR>b<br>c\n");
  TAlbum album(AlbumPath());
  EXPECT_EQ(album.PictureLegend("p.jpg"), "a<BR>b c") << "vertical: exact-case <br> only";
  album.WriteOption("ThumbLoc", "H");
  EXPECT_EQ(album.PictureLegend("p.jpg"), "a<BR>b<br>c");
}

TEST_F(TAlbumTest, ChangeFlagsAndRefreshMarks) {
  WriteAlbum("[Images]\nimg1=a.jpg\nimg2=b.jpg\n[a.jpg]\nRefresh=on\n[b.jpg]\nRefresh=on\n");
  TAlbum album(AlbumPath());
  EXPECT_FALSE(album.PicChanged());
  // SetPicChanged reports whether it changed the file: true the first time, false when the same
  // value is set again.
  EXPECT_TRUE(album.SetPicChanged(true));
  EXPECT_FALSE(album.SetPicChanged(true));
  EXPECT_TRUE(album.PicChanged());
  EXPECT_TRUE(album.SetPicDescChanged(false)) << "off is written where nothing was";
  // Every picture listed in [Images] must end with Refresh=off in its own section.
  album.ClearRefreshFlags();
  EXPECT_EQ(album.ReadValue("a.jpg", "Refresh"), "off");
  EXPECT_EQ(album.ReadValue("b.jpg", "Refresh"), "off");
  // Picture names in the list match ignoring case.
  EXPECT_TRUE(album.HasPicture("B.JPG"));
  EXPECT_FALSE(album.HasPicture("c.jpg"));
}

// All four follow from the album file's location alone: its folder, a thumbnails subfolder, that
// folder's name, and the default page index.htm.
TEST_F(TAlbumTest, Places) {
  TAlbum album(AlbumPath());
  EXPECT_EQ(album.AlbumDir(), albums_.File("Trip"));
  EXPECT_EQ(album.ThumbnailsDir(), albums_.File("Trip/thumbnails"));
  EXPECT_EQ(album.AlbumFolderName(), "Trip");
  EXPECT_EQ(album.DefaultPageName(), "index.htm");
}

}  // namespace
}  // namespace zarvenna
