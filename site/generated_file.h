// Template files in and generated files out, under the rules every file of an
// album site follows: templates are read as lines, tokens are replaced line by
// line, and a generated file is written whole, lines ended by CR LF, replacing
// an earlier one at once even when that one was made read-only.
//
// Thread-safe: these functions share no state.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "platform/text_helpers.h"

namespace zarvenna {

class PageEncoding;

using TextLines = std::vector<std::string>;

// One token of a substitution table and what replaces it.
struct TokenValue {
  std::string_view token;
  std::string value;
};
// Applied in its order, so a value holding a token named later is expanded too.
using TokenTable = std::vector<TokenValue>;

// For every line, every token of `table` in order (ReplaceToken).
void ReplaceTokens(const TokenTable& table, TextLines& lines);

// The whole file; a failure's message is the system's reason.
Result<std::string> ReadBytes(const std::string& path);
// The file as lines; a failure's message is the system's reason.
Result<TextLines> LoadLines(const std::string& path);

// Replaces the file at `path` with `bytes` (see platform/atomic_file.h); a
// read-only file is made writable first, and a symbolic link is replaced, not
// written through. A failure's message is the reason.
Status SaveBytes(const std::string& path, std::string_view bytes);
// Each line followed by CR LF and, when `encoding` is given, written in the
// page's character set.
Status SaveLines(const std::string& path, const TextLines& lines,
                 const PageEncoding* encoding = nullptr);

// The messages of a failed file step.
std::string CannotOpenText(const std::string& path, const std::string& reason);    // "Cannot open file "%s". %s"
std::string CannotCreateText(const std::string& path, const std::string& reason);  // "Cannot create file "%s". %s"
std::string CannotCopyText(const std::string& from, const std::string& to);        // "Can not copy %s to %s"

// A picture's file name without its extension: "DSC_0001.JPG" gives "DSC_0001".
std::string PictureBaseName(const std::string& file_name);
// The picture's name as the pages carry it (links, page lists, the script's
// arguments): its base name as a URL segment, "DSC_0001" for DSC_0001.JPG and
// "Caf%C3%A9" for Café.jpg. Safe in every place of a page as it is.
std::string PicturePageName(const std::string& file_name);
}  // namespace zarvenna
