// Small text rules shared across the engine: trimming (each name says what it
// strips), splitting into lines, the text between two markers, and the one
// guard for names read from files that become paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvenna {

// Each strips its characters from both ends; bytes of UTF-8 sequences are
// never stripped.
std::string_view TrimSpaces(std::string_view text);             // ' '
std::string_view TrimBlanks(std::string_view text);             // ' ' and tab
std::string_view TrimBlanksAndCr(std::string_view text);        // ' ', tab and CR
std::string_view TrimControlsAndBlanks(std::string_view text);  // every byte up to ' '

// The lines of a text file or a pasted text: CR LF, CR and LF end a line, and
// so does every `separator` (exact case) when one is given. A break at the very
// end adds no empty line; an empty text has no lines: "a\n" gives {"a"}.
std::vector<std::string> SplitLines(std::string_view text, std::string_view separator = {});

// The pieces of a text between its line breaks (CR LF, CR or LF): every break
// separates two pieces, so "a\n" gives {"a", ""} and "" gives {""}. For text
// that is stored line by line and must come back exactly as it was given.
std::vector<std::string> SplitAtLineBreaks(std::string_view text);

// The text after the first `start_marker` (exact case) up to the next
// `end_marker` after it, or to the end of the text when there is none, with
// blanks and control characters trimmed at both ends. Empty when the start
// marker is absent. An empty marker marks nothing: an empty start marker gives
// "", an empty end marker runs to the end of the text.
std::string TextBetween(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker);

// True when a name read from a file (a picture of an album, an icon of a front
// page) names a file directly inside the folder it is joined to: not empty,
// not "." or "..", and without '/', '\' (a separator where albums also
// travel), NUL, CR or LF.
bool IsPlainFileName(std::string_view name);

}  // namespace zarvenna
