/*
 * Reads and writes the album file's values through the inherited TINI calls, applies the defaults
 * at read time, and derives the album's folders and its web address from where the album file
 * lies. The anonymous helpers do the text work for that address: AddressBase tidies a stored
 * address, and BareHost together with the case-blind search turns the FTP settings into a web
 * server name. DefaultPageName and AlbumLinkURL open the settings file at SettingsFilePath() on
 * every call as well as the album file, so both files are read afresh each time.
 */
#include "document/talbum.h"

#include <charconv>
#include <cstring>
#include <filesystem>

#include "document/settings_locations.h"
#include "document/album_keys.h"
#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

namespace fs = std::filesystem;
using namespace album;

void ReplaceFirst(std::string& text, std::string_view what, std::string_view with) {
  const std::size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
}

// The next search starts after the inserted text, so a replacement that itself holds `what` is not
// matched again; "a<br>b<br>" with " " gives "a b ".
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// Position of the first occurrence of `what` in `text`, ASCII case ignored.
std::size_t FindIgnoringCase(const std::string& text, const std::string& what) {
  return AsciiLower(text).find(AsciiLower(what));
}

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreAsciiCase(text.substr(0, prefix.size()), prefix);
}

// An FTP server setting may name a scheme and a port ("ftps://host:2121"); the
// web server's name is the bare host.
std::string BareHost(std::string server) {
  for (std::string_view scheme : {"ftp://", "ftps://"}) {
    if (StartsWithIgnoringCase(server, scheme)) {
      server.erase(0, scheme.size());
      break;
    }
  }
  // A port is dropped only when at least one character follows the last colon and every one of
  // them is a digit: "host:2121" gives "host", while "host:" and "host:abc" are kept as they are.
  const std::size_t colon = server.rfind(':');
  if (colon != std::string::npos && colon + 1 < server.size() &&
      server.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
    server.erase(colon);
  }
  return server;
}

std::string AddressBase(std::string address) {
  // Only the first backslash becomes "/"; any later ones stay.
  ReplaceFirst(address, "\\", "/");
  // Addresses of today's servers start with https://; adding http:// in front of
  // those would give a broken address.
  if (!StartsWithIgnoringCase(address, "http://") && !StartsWithIgnoringCase(address, "https://")) {
    address = "http://" + address;
  }
  if (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

}  // namespace

// Linear search with the key's case ignored; the first matching entry wins, and a key missing from
// the table gives "", so the option then reads as "" when unset.
const char* album::OptionDefaultOf(const char* key) {
  for (const OptionDefault& option : kOptionDefaults) {
    if (EqualsIgnoreAsciiCase(option.key, key)) return option.value;
  }
  return "";
}

std::string LegendSection(const std::string& picture) { return picture + kLegendSuffix; }

std::string TAlbum::ReadOption(const std::string& key, const std::string& default_value) const {
  return ReadValueDef(kOptions, key, default_value);
}

int TAlbum::ReadOptionInt(const std::string& key, const std::string& default_text) const {
  const std::string text = ReadOption(key, default_text);
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // One leading '+' is skipped here because std::from_chars takes a '-' sign but not a '+'.
  if (begin != end && *begin == '+') ++begin;
  auto [stop, error] = std::from_chars(begin, end, value);
  // The whole text must be a number within int range: "+12" gives 12, while "12px", "+", "" and an
  // overflowing value all give 0. A stored value that is not a number yields 0, not the default,
  // since the default only replaces an empty value.
  return (error == std::errc() && stop == end && begin != end) ? value : 0;
}

bool TAlbum::WriteOption(const std::string& key, const std::string& value) {
  return WriteValue(kOptions, key, value);
}

std::string TAlbum::PictureAlign(char axis) const {
  // Any axis other than 'H' reads PicLocV.
  return AsciiLower(axis == 'H' ? ReadOption(kPicLocH, "Center") : ReadOption(kPicLocV, "Middle"));
}

// Exact comparison: only an upper-case "W" counts, and an unset option means not wide.
bool TAlbum::WideScale() const { return ReadOption(kPicScale, "") == "W"; }
// An unset option reads as "V", so the vertical layout is the default; a lower-case "v" does not
// count as vertical.
bool TAlbum::ThumbsVertical() const { return ReadOption(kThumbLoc, "V") == "V"; }

std::string TAlbum::ReadSignature() const { return ReadOption(kSignature, ""); }
bool TAlbum::WriteSignature(const std::string& text) { return WriteOption(kSignature, text); }
std::string TAlbum::ReadCharSet() const { return ReadOption(kCharSet, "iso-8859-1"); }
bool TAlbum::WriteCharSet(const std::string& name) { return WriteOption(kCharSet, name); }

std::string TAlbum::ColorPic() const { return ReadOption(kColorPic, OptionDefaultOf(kColorPic)); }
std::string TAlbum::ColorThumb() const { return ReadOption(kColorThumb, OptionDefaultOf(kColorThumb)); }
std::string TAlbum::ColorText() const { return ReadOption(kColorText, OptionDefaultOf(kColorText)); }
std::string TAlbum::ColorLink() const { return ReadOption(kColorLink, OptionDefaultOf(kColorLink)); }
std::string TAlbum::ColorLinkA() const { return ReadOption(kColorLinkA, OptionDefaultOf(kColorLinkA)); }
std::string TAlbum::ColorLinkV() const { return ReadOption(kColorLinkV, OptionDefaultOf(kColorLinkV)); }
std::string TAlbum::ColorLinkH() const { return ReadOption(kColorLinkH, OptionDefaultOf(kColorLinkH)); }

std::string TAlbum::AlbumTitle() const { return ReadValue(kAlbum, kTitle); }
std::string TAlbum::ReadLastImported() const { return ReadValue(kAlbum, kLastImported); }
bool TAlbum::WriteLastImported(const std::string& folder) {
  return WriteValue(kAlbum, kLastImported, folder);
}

bool TAlbum::PicChanged() const { return ReadValue(kAlbum, kPicChanged) == kOn; }
bool TAlbum::PicDescChanged() const { return ReadValue(kAlbum, kPicDescChanged) == kOn; }
// WriteValue skips a value that is already stored, so setting the same flag twice returns false
// the second time and leaves the file untouched.
bool TAlbum::SetPicChanged(bool on) { return WriteValue(kAlbum, kPicChanged, on ? kOn : kOff); }
bool TAlbum::SetPicDescChanged(bool on) {
  return WriteValue(kAlbum, kPicDescChanged, on ? kOn : kOff);
}

std::vector<std::string> TAlbum::Pictures() const { return ReadList(kImages, kImagePrefix); }

bool TAlbum::HasPicture(const std::string& picture) const {
  // FindInList gives -1 when the picture is absent and a 1-based position otherwise, so any
  // positive result means listed.
  return FindInList(kImages, kImagePrefix, picture) > 0;
}

std::string TAlbum::ListedName(const std::string& picture) const {
  std::string listed;
  for (std::string& name : Pictures()) {
    // The loop does not stop at a match, so the last match wins, as it does in FindInList.
    if (EqualsIgnoreAsciiCase(name, picture)) listed = std::move(name);
  }
  return listed;
}

std::string TAlbum::PictureLegend(const std::string& picture) const {
  // The legend lives in a section of its own, named by LegendSection, not in the picture's
  // section.
  std::string legend = ReadSectionText(LegendSection(picture));
  if (ThumbsVertical()) ReplaceAll(legend, "<br>", " ");
  return legend;
}

std::string TAlbum::PictureDateTaken(const std::string& picture) const {
  // Each picture has its own section, named by its file name, holding keys such as this one and
  // the Refresh flag.
  return ReadValue(picture, kDateTaken);
}

std::string TAlbum::PictureMetaData(const std::string& picture) const {
  return ReadValue(picture, kMetaData);
}

void TAlbum::ClearRefreshFlags() {
  std::vector<ValueWrite> writes;
  // Each write goes to the picture's own section; WriteValues skips pictures whose flag is already
  // off and saves the file at most once.
  for (const std::string& picture : Pictures()) writes.push_back({picture, kRefresh, kOff});
  WriteValues(writes);
}

// The album file lies directly in the album folder, and the images, thumbnails and pages folders
// are built below that folder.
std::string TAlbum::AlbumDir() const { return fs::path(FileName()).parent_path().string(); }
std::string TAlbum::ImagesDir() const { return AlbumDir() + "/images"; }
std::string TAlbum::ThumbnailsDir() const { return AlbumDir() + "/thumbnails"; }
std::string TAlbum::PagesDir() const { return AlbumDir() + "/pages"; }

std::string TAlbum::AlbumFolderName() const {
  return fs::path(AlbumDir()).filename().string();
}

std::string TAlbum::DefaultPageName() const {
  // The settings file is read on every call, even when the album names its own page.
  const std::string from_settings = TINI(SettingsFilePath()).ReadValue(kOptions, kDefPageName);
  // The settings value is only the fallback, used when the album's DefPage is missing or empty.
  const std::string name = ReadValueDef(kOptions, kDefPage, from_settings);
  return name.empty() ? "index.htm" : name;
}

std::string TAlbum::AlbumLinkURL(bool absolute) const {
  std::string base;
  // The base is taken from the first source that applies: a stored address; when absolute, an
  // address built from the FTP settings; otherwise a path relative to a picture page.
  const std::string address = ReadValue(kAlbum, kAddress);
  if (!address.empty()) {
    base = AddressBase(address);
  } else if (absolute) {
    TINI settings(SettingsFilePath());
    const std::string dir_http = settings.ReadValue(kFtp, kDirHTTP);
    std::string folder = ReadValue(kFtp, kFtpDir);
    // The web root is removed from the FTP folder, first occurrence and case ignored: DirHTTP
    // "/public_html" and FtpDir "/public_html/albums" leave "/albums".
    if (!dir_http.empty()) {
      const std::size_t at = FindIgnoringCase(folder, dir_http);
      if (at != std::string::npos) folder.erase(at, dir_http.size());
    }
    std::string server = ReadValue(kFtp, kServerName);
    // The album's own server setting takes precedence over the settings file's.
    if (server.empty()) server = settings.ReadValue(kFtp, kServerName);
    server = BareHost(server);
    const std::size_t ftp = FindIgnoringCase(server, "ftp");
    if (ftp != std::string::npos) server.replace(ftp, 3, "www");
    base = "http://" + server + folder;
    ReplaceFirst(base, "\\", "/");
  } else {
    // A picture page sits in the album's pages folder, so two levels up reach the folder that
    // holds the albums.
    base = "../..";
  }
  // For an album folder "Trip" and the default page this gives, in the relative case,
  // "../../Trip/index.htm".
  return base + "/" + AlbumFolderName() + "/" + DefaultPageName();
}

}  // namespace zarvenna
