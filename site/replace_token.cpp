#include "site/replace_token.h"

#include "platform/utf8_text.h"

namespace zarvenna {

bool ReplaceToken(std::string_view token, std::string_view replacement,
                  std::vector<std::string>& lines, std::size_t index) {
  if (token.empty() || index >= lines.size()) return false;
  const std::string& line = lines[index];
  // ASCII folding keeps every byte in place, so positions in the folded copy
  // are positions in the line.
  const std::string folded_line = AsciiLower(line);
  const std::string folded_token = AsciiLower(token);

  std::string result;
  std::size_t copied = 0;
  for (std::size_t found = folded_line.find(folded_token); found != std::string::npos;
       found = folded_line.find(folded_token, copied)) {
    result.append(line, copied, found - copied);
    result.append(replacement);
    copied = found + token.size();
  }
  if (copied == 0) return false;  // the token is not in the line
  result.append(line, copied, std::string::npos);
  if (result == line) return false;
  lines[index] = std::move(result);
  return true;
}

}  // namespace zarvenna
