/*
 * Keeps an INI-style profile as its parsed lines, so that Serialize writes back the original bytes
 * except where something was edited; the byte-order mark, each line's own ending and every
 * untouched line survive. Parse splits the text into sections, each with an optional header line
 * and a body. It builds two indexes: by_name_ maps a lower-cased section name to every section of
 * that name, and each section's keys map a lower-cased key to its body line. Edits mark lines or
 * sections as deleted or erased instead of removing them, so the stored indexes stay valid.
 */
#include "platform/profile_document.h"

#include "platform/text_helpers.h"
#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Names and values with a blank at either end, or wrapped in double quotes
// already, are written inside double quotes so that they read back as written.
bool NeedsQuotes(std::string_view text) {
  // Example: a value "x" with its quotes is written as ""x"", and Unquoted strips one pair to give
  // back "x".
  return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) ||
                           (text.size() >= 2 && text.front() == '"' && text.back() == '"'));
}

std::string Quoted(std::string_view text) {
  return NeedsQuotes(text) ? "\"" + std::string(text) + "\"" : std::string(text);
}

std::string_view Unquoted(std::string_view text) {
  // Only one pair of quotes is removed, the inverse of Quoted.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return text;
}

std::optional<std::string_view> HeaderName(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  text.remove_prefix(1);
  // The last ']' ends the name, so a name may itself hold ']'. A header without any ']' takes the
  // rest of the line.
  const std::size_t close = text.rfind(']');
  return Unquoted(TrimBlanks(close == std::string_view::npos ? text : text.substr(0, close)));
}

std::string HeaderLine(std::string_view name) { return "[" + Quoted(name) + "]"; }

std::optional<std::string_view> EntryKey(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return TrimBlanks(line.substr(0, equals));
}

std::string DecodeValue(std::string_view line) {
  // This is called only for lines EntryKey accepted, so find('=') is never npos here.
  return std::string(Unquoted(TrimBlanks(line.substr(line.find('=') + 1))));
}

std::string EncodeValue(std::string_view value) {
  std::string text(value);
  for (char& c : text) {
    // A line break would end the entry early and start a line of its own in the file.
    if (c == '\r' || c == '\n') c = ' ';
  }
  return Quoted(text);
}

bool NeedsEscape(std::string_view line) {
  // Empty or blank-edged lines would be trimmed or skipped on reading, and a leading '[' would
  // read as a header, so these get a leading backslash. A leading backslash is escaped as well, so
  // DecodeBodyLine strips exactly one. Example: "[x]" is stored as "\[x]".
  if (line.empty() || IsBlank(line.front()) || IsBlank(line.back())) return true;
  return line.front() == '[' || line.front() == '\\';
}

std::string EncodeBodyLine(std::string_view line) {
  return NeedsEscape(line) ? "\\" + std::string(line) : std::string(line);
}

std::string DecodeBodyLine(std::string_view line) {
  if (!line.empty() && line.front() == '\\') return std::string(line.substr(1));
  return std::string(TrimBlanks(line));
}

bool IsBlankLine(std::string_view line) { return TrimBlanks(line).empty(); }

// A name with a line break would write lines of its own into the file (a
// picture file may be named so on Linux); such names address nothing.
bool IsUsableName(std::string_view name) { return name.find_first_of("\r\n") == std::string_view::npos; }

// Blanks around a key are not part of it, as when a file is read; a key that
// starts with "[" would be read back as a section header.
bool IsUsableKey(std::string_view key) {
  return IsUsableName(key) && key.find('=') == std::string_view::npos &&
         (TrimBlanks(key).empty() || TrimBlanks(key).front() != '[');
}

}  // namespace

ProfileDocument ProfileDocument::Parse(std::string_view bytes) {
  ProfileDocument doc;
  // The mark is kept in bom_ and written back by Serialize.
  if (bytes.substr(0, kBom.size()) == kBom) {
    doc.bom_ = kBom;
    bytes.remove_prefix(kBom.size());
  }
  // The first section has no header; it holds the lines before any header.
  doc.sections_.emplace_back();
  bool eol_seen = false;
  while (!bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    Line line;
    if (newline == std::string_view::npos) {
      line.text = bytes;
      bytes = {};
    } else {
      // The line ending is recorded per line, and the first ending seen becomes eol_.
      const bool crlf = newline > 0 && bytes[newline - 1] == '\r';
      line.text = bytes.substr(0, crlf ? newline - 1 : newline);
      line.eol = crlf ? "\r\n" : "\n";
      bytes.remove_prefix(newline + 1);
      if (!eol_seen) {
        doc.eol_ = line.eol;
        eol_seen = true;
      }
    }
    if (auto name = HeaderName(line.text)) {
      // Every section of a name is recorded, so repeated headers are kept; Find uses the first.
      doc.by_name_[AsciiLower(*name)].push_back(doc.sections_.size());
      Section section;
      section.header = std::move(line);
      doc.sections_.push_back(std::move(section));
    } else {
      doc.sections_.back().body.push_back(std::move(line));
    }
  }
  // Keys are indexed once per section, after all lines are split.
  for (Section& section : doc.sections_) doc.IndexKeys(section);
  return doc;
}

void ProfileDocument::IndexKeys(Section& section) {
  section.keys.clear();
  section.duplicate_keys = false;
  for (std::size_t i = 0; i < section.body.size(); ++i) {
    const Line& line = section.body[i];
    if (line.deleted) continue;
    auto key = EntryKey(line.text);
    if (!key) continue;
    // The first line with a key wins; a later one only sets duplicate_keys, for DeleteKey.
    if (!section.keys.emplace(AsciiLower(*key), i).second) section.duplicate_keys = true;
  }
}

std::string ProfileDocument::Serialize() const {
  std::string out = bom_;
  // Each line's ending is written only when another line follows, so the last line ends as it did
  // in the source. A line without an ending of its own takes eol_.
  const Line* pending = nullptr;  // the line before, whose end depends on what follows
  auto emit = [&](const Line& line) {
    if (pending) out += pending->eol.empty() ? eol_ : pending->eol;
    out += line.text;
    pending = &line;
  };
  for (const Section& section : sections_) {
    if (section.erased) continue;
    if (section.header) emit(*section.header);
    for (const Line& line : section.body) {
      if (!line.deleted) emit(line);
    }
  }
  // This writes the last line's own ending, which is empty when the source ended without one.
  if (pending) out += pending->eol;
  return out;
}

const ProfileDocument::Section* ProfileDocument::Find(std::string_view section) const {
  auto it = by_name_.find(AsciiLower(section));
  // Erased sections are taken out of by_name_, so they are not found.
  if (it == by_name_.end() || it->second.empty()) return nullptr;
  return &sections_[it->second.front()];
}

ProfileDocument::Section* ProfileDocument::Find(std::string_view section) {
  // Shares the const lookup; the result may be mutable because this object is.
  return const_cast<Section*>(static_cast<const ProfileDocument*>(this)->Find(section));
}

ProfileDocument::Section& ProfileDocument::AddSection(std::string_view name) {
  // A new section always goes last, after every existing one.
  by_name_[AsciiLower(name)].push_back(sections_.size());
  Section section;
  section.header = NewLine(HeaderLine(name));
  sections_.push_back(std::move(section));
  return sections_.back();
}

std::optional<std::string> ProfileDocument::FindValue(std::string_view section,
                                                      std::string_view key) const {
  const Section* found = Find(section);
  if (!found) return std::nullopt;
  // The key is trimmed and folded as in IndexKeys, so lookups ignore ASCII case.
  auto it = found->keys.find(AsciiLower(TrimBlanks(key)));
  if (it == found->keys.end()) return std::nullopt;
  return DecodeValue(found->body[it->second].text);
}

bool ProfileDocument::SetValue(std::string_view section, std::string_view key,
                               std::string_view value) {
  // Lines with breaks, or keys holding '=' or starting with '[', would read back differently, so
  // they are refused with false.
  if (!IsUsableName(section) || !IsUsableKey(key)) return false;
  key = TrimBlanks(key);
  Section* found = Find(section);
  if (!found) found = &AddSection(section);
  const std::string folded = AsciiLower(key);
  auto it = found->keys.find(folded);
  if (it != found->keys.end()) {
    Line& line = found->body[it->second];
    // The key keeps its spelling from the file and only the value is rewritten. Unchanged text
    // returns false, so the caller can tell nothing changed.
    std::string text = std::string(*EntryKey(line.text)) + "=" + EncodeValue(value);
    if (text == line.text) return false;
    line.text = std::move(text);
    return true;
  }
  // New keys go after the section's last entry, before any blank lines that
  // separate it from the next section.
  std::size_t at = found->body.size();
  while (at > 0 && (found->body[at - 1].deleted || IsBlankLine(found->body[at - 1].text))) --at;
  // Only blank or deleted lines move, and they are not in the key index.
  found->body.insert(found->body.begin() + static_cast<std::ptrdiff_t>(at),
                     NewLine(std::string(key) + "=" + EncodeValue(value)));
  // Example: for a body of "a=1", "", "" the position is 1, so the new entry follows "a=1" and the
  // blanks follow it.
  found->keys.emplace(folded, at);
  return true;
}

bool ProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
  key = TrimBlanks(key);
  Section* found = Find(section);
  if (!found) return false;
  const std::string folded = AsciiLower(key);
  auto it = found->keys.find(folded);
  if (it == found->keys.end()) return false;
  // The line is only marked, so other index entries still point at the right lines.
  found->body[it->second].deleted = true;
  found->keys.erase(it);
  // With duplicates, later lines of the same key are marked too, so none of them is written out
  // again.
  if (found->duplicate_keys) {
    for (Line& line : found->body) {
      auto line_key = EntryKey(line.text);
      if (!line.deleted && line_key && EqualsIgnoreAsciiCase(*line_key, key)) line.deleted = true;
    }
  }
  return true;
}

bool ProfileDocument::HasSection(std::string_view section) const {
  return Find(section) != nullptr;
}

std::vector<std::string> ProfileDocument::SectionBody(std::string_view section) const {
  std::vector<std::string> lines;
  const Section* found = Find(section);
  if (!found) return lines;
  for (const Line& line : found->body) {
    // Blank lines are dropped, and each other line loses its escape backslash or its surrounding
    // blanks.
    if (!line.deleted && !IsBlankLine(line.text)) lines.push_back(DecodeBodyLine(line.text));
  }
  return lines;
}

bool ProfileDocument::SetSectionBody(std::string_view section,
                                     const std::vector<std::string>& lines) {
  if (!IsUsableName(section)) return false;
  Section* found = Find(section);
  const bool added = !found;
  if (added) found = &AddSection(section);
  std::vector<Line> body;
  body.reserve(lines.size());
  for (const std::string& text : lines) body.push_back(NewLine(EncodeBodyLine(text)));
  // A new section always counts as changed. Otherwise the encoded lines are compared with the old
  // live lines, in order and in number.
  bool same = !added;
  if (same) {
    std::size_t i = 0;
    for (const Line& old : found->body) {
      if (old.deleted) continue;
      if (i >= body.size() || old.text != body[i].text) {
        same = false;
        break;
      }
      ++i;
    }
    same = same && i == body.size();
  }
  if (same) return false;
  found->body = std::move(body);
  // The new body may hold "key=value" lines, so the key index is rebuilt.
  IndexKeys(*found);
  return true;
}

bool ProfileDocument::EraseSection(std::string_view section) {
  auto it = by_name_.find(AsciiLower(section));
  if (it == by_name_.end()) return false;
  // All sections of the name are marked, not removed, which keeps the positions that by_name_
  // holds for other names.
  for (std::size_t index : it->second) sections_[index].erased = true;
  by_name_.erase(it);
  return true;
}

}  // namespace zarvenna
