// Small text helpers for reading the front page and similar hand-written HTML.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvenna {

// The text after the first `start_marker` (exact case) up to the next
// `end_marker` after it, or to the end of the text when there is none, with
// blanks and control characters trimmed at both ends. Empty when the start
// marker is absent. An empty marker marks nothing: an empty start marker gives
// "", an empty end marker runs to the end of the text.
std::string TextBetween(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker);

// The lines of `text` when every `separator` (exact case) counts as a line
// break, as do CR, LF and CR LF. A break at the very end adds no empty line;
// an empty text has no lines.
std::vector<std::string> SplitToLines(std::string_view text, std::string_view separator);

}  // namespace zarvenna
