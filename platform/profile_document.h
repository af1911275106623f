// The text of one private-profile (INI) file, parsed so that values and sections
// can be found by name and changed without touching any other line.
//
// What the file holds is kept byte for byte: comments, blank lines, unknown keys
// and sections, a byte-order mark, each line's own line end. Only the lines a call
// addresses change. Not thread-safe: ProfileStore guards each file's document.
//
// The format, as written by this program:
//  - "[Name]" starts a section; the name runs to the last "]", blanks around it
//    are ignored. "key=value" is an entry; blanks around key and value are ignored,
//    so a key is the same with or without blanks around it.
//  - Names match ignoring ASCII case; when a section or key appears twice, the
//    first is the one read and written.
//  - A section name or a value with blanks at either end, or that starts and ends
//    with a double quote, is written inside double quotes; reading removes one
//    surrounding pair. So a section named " a.jpg" (a picture file may be named
//    so) is found again under that name once the file is read anew.
//    Line breaks in a value are written as blanks.
//  - A section body written as free text escapes each line that would not read
//    back as written (empty, blank at either end, starting with "[" or "\") with
//    one leading "\".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zarvenna {

class ProfileDocument {
 public:
  static ProfileDocument Parse(std::string_view bytes);
  std::string Serialize() const;

  // The decoded value of the first matching key of the first matching section.
  std::optional<std::string> FindValue(std::string_view section, std::string_view key) const;
  // Sets the key, adding key and section as needed. True when the text changed.
  // Names holding a line break, and keys holding "=" or starting with "[", are refused.
  bool SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes every line of the key in the section. True when one was there.
  bool DeleteKey(std::string_view section, std::string_view key);

  bool HasSection(std::string_view section) const;
  // The body lines of the section in file order, decoded, blank lines left out;
  // empty when the section is missing.
  std::vector<std::string> SectionBody(std::string_view section) const;
  // Replaces the section's body with `lines`, adding the section at the end when
  // missing. True when the text changed.
  bool SetSectionBody(std::string_view section, const std::vector<std::string>& lines);
  // Removes every section of that name with all its lines. True when one was there.
  bool EraseSection(std::string_view section);

 private:
  struct Line {
    std::string text;
    std::string eol;  // "\n", "\r\n", or "" for a last line without an end
    bool deleted = false;
  };
  struct Section {
    std::optional<Line> header;  // none for the lines before the first header
    std::vector<Line> body;
    std::unordered_map<std::string, std::size_t> keys;  // folded key -> first body line
    bool duplicate_keys = false;
    bool erased = false;
  };

  const Section* Find(std::string_view section) const;
  Section* Find(std::string_view section);
  Section& AddSection(std::string_view section);
  void IndexKeys(Section& section);
  Line NewLine(std::string text) const { return Line{std::move(text), eol_, false}; }

  std::string bom_;
  std::string eol_ = "\n";
  std::vector<Section> sections_;  // sections_[0] holds the lines before the first header
  std::unordered_map<std::string, std::vector<std::size_t>> by_name_;  // folded name -> indices
};

}  // namespace zarvenna
