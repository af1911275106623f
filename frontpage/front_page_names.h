// The names the front page and its templates meet in: template files, the
// markers and fragments its lines are found by, its folder of icons.
#pragma once

namespace zarvenna::frontpage {

// Templates, read from the templates folder.
inline constexpr char kTmpFrontPage[] = "TmpFrontPage.htm";
inline constexpr char kTmpAlbumsRow[] = "TmpAlbumsRow.htm";
inline constexpr char kTmpAlbumLabel[] = "TmpAlbumLabel.htm";
inline constexpr char kTmpAlbumImage[] = "TmpAlbumImage.htm";
// The lines of the row template that its cells replace, in any letter case.
inline constexpr char kLabelMarker[] = "~~ALBUM_LABEL~~";
inline constexpr char kImageMarker[] = "~~ALBUM_IMAGE~~";

// The grid lies between these.
inline constexpr char kBof[] = "<!--BOF-->";
inline constexpr char kEof[] = "<!--EOF-->";

inline constexpr char kTable[] = "<table";
inline constexpr char kTableEnd[] = "</table";
inline constexpr char kRow[] = "<tr";
inline constexpr char kRowEnd[] = "</tr>";
inline constexpr char kCell[] = "<td";
inline constexpr char kImg[] = "<img";
// A label cell: its text follows kLabelStart; kEmptyLabel when it has none.
inline constexpr char kLabelStart[] = "class=\"size7w\">";
inline constexpr char kEmptyLabel[] = "class=\"size7w\"><";
inline constexpr char kLabelEnd[] = "</td>";
// An empty image cell: the link goes between the two.
inline constexpr char kEmptyImage[] = "><";
// A filled image cell's address and icon: the text after these, up to a
// double quote followed by a blank.
inline constexpr char kHrefStart[] = "href=\"";
inline constexpr char kSrcStart[] = "src=\"";
inline constexpr char kValueEnd[] = "\" ";

// Beside the page: the icons.
inline constexpr char kImagesFolder[] = "images";
inline constexpr char kBackupExtension[] = ".bak";

}  // namespace zarvenna::frontpage
