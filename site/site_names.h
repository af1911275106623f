// The names the site generator and its templates meet in: template files,
// generated files and folders.
#pragma once

namespace zarvenna::site {

// Templates, read from the templates folder.
inline constexpr char kTmpIndex[] = "TmpIndex.htm";
inline constexpr char kTmpCss[] = "TmpCSS.css";
inline constexpr char kTmpCssThumb[] = "TmpCSSThumb.css";
inline constexpr char kScript[] = "Zarvenna.js";  // copied under its own name
inline constexpr char kTmpPicture[] = "TmpPicture.htm";
inline constexpr char kTmpPictureV[] = "TmpPictureV.htm";
inline constexpr char kTmpThumbnailImg[] = "TmpThumbnailImg.htm";
inline constexpr char kTmpThumbnail[] = "TmpThumbnail.htm";

// Generated into the album folder.
inline constexpr char kThumbnailFrame[] = "ThumbnailFrame.htm";
inline constexpr char kPagesFolder[] = "pages";
inline constexpr char kPageExtension[] = ".htm";
inline constexpr char kCssExtension[] = ".css";
inline constexpr char kThumbCssSuffix[] = "Thumb.css";

}  // namespace zarvenna::site
