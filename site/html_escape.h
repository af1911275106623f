// Text placed into a generated page, made safe for the place where it lands.
// Album files, pictures and their EXIF data come from strangers, so no value
// may turn into a tag, an attribute, script or a style rule of the page. Each
// helper serves one place; the shipped templates give every token one such
// place.
//
// Values are UTF-8. Characters outside ASCII pass through unchanged: the page's
// character set step (site/page_encoding.h) writes them, as bytes of the set
// or as character references, both of which the browser reads back as typed.
// A value's '~' is escaped as well, so that no value spells a token that a
// later step of the same template would replace.
//
// Thread-safe: plain functions without state.
#pragma once

#include <string>
#include <string_view>

// EscapeHtml, EscapeUrlSegment and EscapeLinkAddress, shared with the front page.
#include "platform/html_text.h"

namespace zarvenna {

// A legend: plain text the user typed, whose stored "<br>" (in any letter
// case, also written "<br/>" or "<br />") are its line breaks. The escaped
// text with "<br>" at each break.
std::string LegendHtml(std::string_view legend);

// The inside of a quoted JavaScript string in an attribute, as in
// href="javascript:turnPage('NAME', 0)": every ASCII character but letters,
// digits, '-', '.' and '_' as \xHH, so that neither the attribute's entity
// decoding nor the address's percent decoding can end the string.
std::string EscapeJsString(std::string_view text);

// The same string in a script address, as in
// href="javascript:turnPage('NAME',0)": EscapeJsString, then its '\' and the
// bytes outside ASCII as %XX. The browser percent-decodes the address once
// before it runs it, which gives back the script string; the address itself
// holds only characters that a URL carries as they are.
std::string EscapeJsStringInAddress(std::string_view text);

// A CSS colour as the templates write it, after a '#': `value` when it is
// exactly six hexadecimal digits, else `fallback`.
std::string CssColourOr(std::string_view value, std::string_view fallback);

// A character set name for the page's meta tag and its encoding: `value` when
// it is a plain name (ASCII letters, digits, '-', '_', '.', ':'), else
// "iso-8859-1".
std::string PlainCharSet(std::string_view value);

}  // namespace zarvenna
