// Text crossing into and out of HTML: the escapes that every writer of a page
// shares (the album site, the front page) and their reverse for the text that
// the front page reads back from its own cells.
//
// Values are UTF-8. Characters outside ASCII pass through unchanged. A value's
// '~' is escaped as well, so that no value spells a template token that a later
// step of the same template would replace.
//
// Thread-safe: plain functions without state.
#pragma once

#include <string>
#include <string_view>

namespace zarvenna {

// Element text, and an attribute value in double or single quotes: & < > " '
// and ~ as character references.
std::string EscapeHtml(std::string_view text);

// One segment of a URL path, such as a picture's base name in "pages/NAME.htm":
// every byte but ASCII letters, digits, '-', '.' and '_' as %XX. The result
// needs no further escaping in an attribute, in text or in a script string.
std::string EscapeUrlSegment(std::string_view text);

// An address from an album or typed by the user, made harmless: control
// characters dropped, blanks trimmed, and an address whose scheme is not http,
// https, ftp, mailto or file replaced by "#" (it links to nowhere). Not yet
// escaped for any place in a page.
std::string SafeLinkAddress(std::string_view address);

// An address (the signature's link, an album's address) for an href
// attribute of a generated page: SafeLinkAddress, then blanks, quotes, angle
// brackets, '\', '^', '`', braces, '|' and bytes outside ASCII as %XX, so
// that the link is valid, then EscapeHtml.
std::string EscapeLinkAddress(std::string_view address);

// The text a browser shows for element text or an attribute value: the named
// references &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric references
// (&#NNN; &#xHH;) decoded; anything else, a lone '&' included, kept as it is.
std::string UnescapeHtml(std::string_view html);

// A URL path with its %XX escapes decoded; a '%' not followed by two
// hexadecimal digits is kept as it is.
std::string PercentDecode(std::string_view text);

}  // namespace zarvenna
