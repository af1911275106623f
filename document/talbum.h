// TAlbum: the album file's accessors. Like TINI it holds only the path; every
// accessor reads or writes the file at once, and defaults are applied on reading,
// never written back.
#pragma once

#include <string>
#include <vector>

#include "document/tini.h"

namespace zarvenna {

class TAlbum : public TINI {
 public:
  using TINI::TINI;

  // [Options]
  std::string ReadOption(const std::string& key, const std::string& default_value) const;
  // The option as a decimal integer; 0 when the text is not one.
  int ReadOptionInt(const std::string& key, const std::string& default_text) const;
  bool WriteOption(const std::string& key, const std::string& value);
  // 'H': PicLocH (default "Center"), otherwise PicLocV (default "Middle"), lower case.
  std::string PictureAlign(char axis) const;
  bool WideScale() const;
  bool ThumbsVertical() const;
  std::string ReadSignature() const;
  bool WriteSignature(const std::string& text);
  std::string ReadCharSet() const;
  bool WriteCharSet(const std::string& name);
  std::string ColorPic() const;
  std::string ColorThumb() const;
  std::string ColorText() const;
  std::string ColorLink() const;
  std::string ColorLinkA() const;
  std::string ColorLinkV() const;
  std::string ColorLinkH() const;

  // [Album]
  std::string AlbumTitle() const;
  std::string ReadLastImported() const;
  bool WriteLastImported(const std::string& folder);
  bool PicChanged() const;
  bool PicDescChanged() const;
  // Write "on" or "off"; true when the stored value changed.
  bool SetPicChanged(bool on);
  bool SetPicDescChanged(bool on);

  // Pictures
  std::vector<std::string> Pictures() const;
  bool HasPicture(const std::string& picture) const;
  // The list's own spelling of `picture` (letters compared without regard to
  // case; the last match, as HasPicture finds it), or "" when it is not listed.
  std::string ListedName(const std::string& picture) const;
  // The legend text block; in the vertical layout every "<br>" becomes a blank.
  std::string PictureLegend(const std::string& picture) const;
  std::string PictureDateTaken(const std::string& picture) const;
  std::string PictureMetaData(const std::string& picture) const;
  // Refresh "off" for every picture of the list, in one write.
  void ClearRefreshFlags();

  // Places and addresses
  std::string AlbumDir() const;
  std::string ImagesDir() const;
  std::string ThumbnailsDir() const;
  std::string PagesDir() const;
  std::string AlbumFolderName() const;
  // The album's start page: [Options] DefPage, else the settings file's
  // [Options] DefPageName, else "index.htm".
  std::string DefaultPageName() const;
  // The web address of the album's start page, absolute or relative to a
  // picture page of a sibling album.
  std::string AlbumLinkURL(bool absolute) const;
};

// The legend section of a picture: its file name followed by "_Legend".
std::string LegendSection(const std::string& picture);

}  // namespace zarvenna
