// Names of the album file's sections and keys, kept in one place so that every
// reader and writer of an album agrees on them.
#pragma once

namespace zarvenna::album {

// Section names of an album file. IsAlbumFile looks for [Album] to decide whether a file is an
// album file at all.
inline constexpr char kAlbum[] = "Album";
inline constexpr char kOptions[] = "Options";
inline constexpr char kImages[] = "Images";
// The [FTP] section holds ServerName, Dir, User, Password and DirHTTP below.
inline constexpr char kFtp[] = "FTP";

inline constexpr char kImagePrefix[] = "img";
inline constexpr char kLegendSuffix[] = "_Legend";

// [Album]
inline constexpr char kDir[] = "Dir";
// CreateAlbum writes both Title and Name as the album file's name without its extension, so a new
// album starts with the two equal.
inline constexpr char kTitle[] = "Title";
inline constexpr char kName[] = "Name";
inline constexpr char kAddress[] = "Address";
// Holds a date as "mm/dd/yyyy"; CreateAlbum sets it to the day the album is created.
inline constexpr char kDateUpdated[] = "DateUpdated";
inline constexpr char kLastImported[] = "LastImported";
inline constexpr char kPicChanged[] = "PicChanged";
inline constexpr char kPicDescChanged[] = "PicDescChanged";
inline constexpr char kPicNum[] = "PicNum";
inline constexpr char kLastGroup[] = "LastGroup";

// [Options]
inline constexpr char kImpPicWidth[] = "ImpPicWidth";
// The import width, height and quality have the defaults "1144", "760" and "95" in
// kOptionDefaults.
inline constexpr char kImpPicHeight[] = "ImpPicHeight";
inline constexpr char kImpPicQuality[] = "ImpPicQuality";
inline constexpr char kUseDimension[] = "UseDimension";
inline constexpr char kCut[] = "Cut";
inline constexpr char kThumbLoc[] = "ThumbLoc";
inline constexpr char kPicLocH[] = "PicLocH";
inline constexpr char kPicLocV[] = "PicLocV";
inline constexpr char kPicScale[] = "PicScale";
inline constexpr char kCharSet[] = "CharSet";
inline constexpr char kSignature[] = "Signature";
inline constexpr char kDefPage[] = "DefPage";
// DefPageName is not listed in kOptionDefaults, so OptionDefaultOf gives "" for it, while DefPage
// has an explicit "" entry.
inline constexpr char kDefPageName[] = "DefPageName";
// The seven color keys default to six-character hexadecimal strings in kOptionDefaults.
inline constexpr char kColorPic[] = "ColorPic";
inline constexpr char kColorThumb[] = "ColorThumb";
inline constexpr char kColorText[] = "ColorText";
inline constexpr char kColorLink[] = "ColorLink";
inline constexpr char kColorLinkA[] = "ColorLinkA";
inline constexpr char kColorLinkV[] = "ColorLinkV";
inline constexpr char kColorLinkH[] = "ColorLinkH";

// [FTP]
inline constexpr char kServerName[] = "ServerName";
// This is the same text as kDir, but it is read in [FTP], and keys belong to their section, so the
// two do not collide.
inline constexpr char kFtpDir[] = "Dir";
inline constexpr char kUser[] = "User";
inline constexpr char kPassword[] = "Password";
inline constexpr char kDirHTTP[] = "DirHTTP";

// Picture section
inline constexpr char kOrgName[] = "OrgName";
inline constexpr char kShortName[] = "ShortName";
inline constexpr char kImgWidth[] = "ImgWidth";
inline constexpr char kImgHeight[] = "ImgHeight";
inline constexpr char kImgQuality[] = "ImgQuality";
inline constexpr char kRefresh[] = "Refresh";
inline constexpr char kDateTaken[] = "DateTaken";
inline constexpr char kLensInfo[] = "LensInfo";
inline constexpr char kFocal[] = "Focal";
inline constexpr char kISO[] = "ISO";
inline constexpr char kA[] = "A";
inline constexpr char kE[] = "E";
inline constexpr char kMetaData[] = "MetaData";
// The quarter turn the user gave the picture, which re-import applies again.
inline constexpr char kAngle[] = "Angle";

// The text stored for flag values that are switched on or off.
inline constexpr char kOn[] = "on";
inline constexpr char kOff[] = "off";

// One option: its key and the default its readers apply.
struct OptionDefault {
  // One of the [Options] key constants above.
  const char* key;
  // The default as the file would store it. An empty entry gives the same result as a key missing
  // from the table.
  const char* value;
};

// The table OptionDefaultOf searches. Each key appears once, and a default of "" reads the same as
// having none.
inline constexpr OptionDefault kOptionDefaults[] = {
    {kImpPicWidth, "1144"}, {kImpPicHeight, "760"},  {kImpPicQuality, "95"},
    {kUseDimension, "H"},   {kCut, ""},              {kThumbLoc, "V"},
    {kPicLocH, "Center"},   {kPicLocV, "Middle"},    {kPicScale, ""},
    {kCharSet, "iso-8859-1"}, {kSignature, ""},      {kDefPage, ""},
    {kColorPic, "74685A"},  {kColorThumb, "584939"}, {kColorText, "FFFFFF"},
    {kColorLink, "FFFF00"}, {kColorLinkA, "FFFFFF"}, {kColorLinkV, "FFCC00"},
    {kColorLinkH, "FFFFFF"},
};

// The default of an [Options] key, "" for keys without one.
const char* OptionDefaultOf(const char* key);

}  // namespace zarvenna::album
