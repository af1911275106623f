// Writing a generated page in the character set it declares. Album text is
// UTF-8; a page that declares another set gets each character that set can
// hold in that set's bytes and every other one as a numeric character
// reference (&#NNNN;), so the text shows right whatever set the album names.
//
// Not thread-safe: give each thread its own PageEncoding.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace zarvenna {

class PageEncoding {
 public:
  // `charset` as the album stores it ([Options] CharSet), e.g. "iso-8859-1",
  // "UTF-8", "windows-1251". A set this system cannot convert to, or one that
  // does not keep ASCII as it is, gets ASCII with references for the rest.
  explicit PageEncoding(const std::string& charset);
  ~PageEncoding();
  PageEncoding(const PageEncoding&) = delete;
  PageEncoding& operator=(const PageEncoding&) = delete;

  // `utf8_text` in the page's set. A byte that starts no valid UTF-8 sequence
  // becomes the replacement character.
  std::string Encode(std::string_view utf8_text) const;

 private:
  struct Converter;
  bool utf8_ = false;
  std::unique_ptr<Converter> converter_;  // null: ASCII and references only
};

}  // namespace zarvenna
