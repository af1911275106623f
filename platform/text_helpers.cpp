/*
 * Finds marked text and splits text into lines, working on string_views and copying only the
 * results into strings. TextBetween locates the markers with find and trims what lies between
 * them. SplitToLines walks the text byte by byte and asks BreakLength at each position whether a
 * break starts there, cutting a line wherever one does.
 */
#include "platform/text_helpers.h"

namespace zarvenna {
namespace {

// Blanks and control characters; bytes of UTF-8 sequences are never trimmed.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

// A text made only of blanks and control characters trims to an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsTrimmed(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsTrimmed(text.back())) text.remove_suffix(1);
  return text;
}

// Length of the line break at `pos`: CR LF, CR, LF, or the separator; 0 if none.
std::size_t BreakLength(std::string_view text, std::size_t pos, std::string_view separator) {
  // CR LF is one break, so Windows line ends give no empty line between the two bytes.
  if (text[pos] == '\r') return (pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
  if (text[pos] == '\n') return 1;
  if (!separator.empty() && text.substr(pos).starts_with(separator)) return separator.size();
  return 0;
}

}  // namespace

std::string TextBetween(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker) {
  if (start_marker.empty()) return {};
  const std::size_t start = text.find(start_marker);
  if (start == std::string_view::npos) return {};
  std::string_view rest = text.substr(start + start_marker.size());
  // When the end marker is absent, find returns npos and substr keeps the whole rest.
  if (!end_marker.empty()) rest = rest.substr(0, rest.find(end_marker));
  return std::string(Trim(rest));
}

std::vector<std::string> SplitToLines(std::string_view text, std::string_view separator) {
  std::vector<std::string> lines;
  std::size_t line_start = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t length = BreakLength(text, pos, separator);
    if (length == 0) {
      ++pos;
      continue;
    }
    // Consecutive breaks give empty lines: "a\n\nb" gives "a", "", "b".
    lines.emplace_back(text.substr(line_start, pos - line_start));
    pos += length;
    line_start = pos;
  }
  // A break at the very end leaves line_start equal to the size, so no empty line is added.
  if (line_start < text.size()) lines.emplace_back(text.substr(line_start));
  return lines;
}

}  // namespace zarvenna
