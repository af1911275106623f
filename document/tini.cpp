/*
 * Implements TINI on top of the profile store. Each read runs a callback on a parsed
 * ProfileDocument through profile::Read, and each write runs a callback through profile::Update
 * that edits the document in memory and returns whether anything changed. The Document wrapper
 * carries every value write, skips values that are already stored and collects that changed flag.
 * The numbered-list helpers CountIn, InsertIn and DeleteIn shift elements key by key inside one
 * such callback, so each whole-list operation writes the file once. Values are cut to 255 UTF-8
 * characters wherever they are read, inside the list algorithms too.
 */
#include "document/tini.h"

#include <filesystem>
#include <functional>

#include "platform/profile_store.h"
#include "platform/text_helpers.h"
#include "platform/utf8_text.h"

namespace zarvenna {
namespace {

constexpr std::size_t kValueChars = 255;
// A section read fills a 1,024-character buffer: the body's lines, each ended by
// a zero, within the first 1,022 characters; a text block keeps at most 1,021.
constexpr std::size_t kSectionChars = 1022;
constexpr std::size_t kTextBlockChars = 1021;

// The list algorithms below are written against one in-memory copy of the file,
// element by element, exactly as the store's callers expect them; the store then
// writes the result once.
class Document {
 public:
  // Holds only a reference, so it must not outlive the document that profile::Update passes to the
  // callback.
  explicit Document(ProfileDocument& doc) : doc_(doc) {}

  bool changed() const { return changed_; }

  std::string Value(const std::string& section, const std::string& key) const {
    return ValueIn(doc_, section, key);
  }
  void WriteValue(const std::string& section, const std::string& key, const std::string& value) {
    // The comparison is with the value as read back, cut to 255 characters; an equal value leads
    // to no write and no change.
    if (section.empty() || Value(section, key) == value) return;
    // changed_ is only ever set, never cleared, so it reports whether any write through this
    // object altered the document.
    changed_ |= doc_.SetValue(section, key, value);
  }
  void DeleteKey(const std::string& section, const std::string& key) {
    if (!section.empty()) changed_ |= doc_.DeleteKey(section, key);
  }

  static std::string ValueIn(const ProfileDocument& doc, const std::string& section,
                             const std::string& key) {
    if (section.empty()) return {};
    auto value = doc.FindValue(section, key);
    // A missing key and a key with an empty value both read as "".
    return value ? std::string(Utf8Prefix(*value, kValueChars)) : std::string();
  }

 private:
  ProfileDocument& doc_;
  bool changed_ = false;
};

// Elements are numbered from 1: the prefix "Pic" with 3 gives the key "Pic3".
std::string ElementKey(const std::string& prefix, int n) { return prefix + std::to_string(n); }

std::string Element(const ProfileDocument& doc, const std::string& section,
                    const std::string& prefix, int n) {
  return Document::ValueIn(doc, section, ElementKey(prefix, n));
}

// Counting stops at the first empty element, so a gap ends the list: elements 1, 2 and 4 count as
// 2.
int CountIn(const ProfileDocument& doc, const std::string& section, const std::string& prefix) {
  int n = 1;
  while (!Element(doc, section, prefix, n).empty()) ++n;
  return n - 1;
}

void InsertIn(ProfileDocument& raw, Document& doc, const std::string& section,
              const std::string& prefix, int position, const std::string& value) {
  const int count = CountIn(raw, section, prefix);
  // The position is clamped to 1..count+1: any larger position appends, and zero or a negative one
  // inserts first.
  if (count < position) position = count + 1;
  if (position <= 0) position = 1;
  // Elements move up starting from the last, so each is read from raw before its key is
  // overwritten; `doc` writes into that same raw document. With three elements and position 2, key
  // 4 takes 3, key 3 takes 2, then key 2 takes the value.
  for (int n = count; n >= position; --n) {
    doc.WriteValue(section, ElementKey(prefix, n + 1), Element(raw, section, prefix, n));
  }
  doc.WriteValue(section, ElementKey(prefix, position), value);
}

void DeleteIn(ProfileDocument& raw, Document& doc, const std::string& section,
              const std::string& prefix, int position) {
  // A position outside the list changes nothing.
  if (position < 1 || Element(raw, section, prefix, position).empty()) return;
  int n = position + 1;
  for (; !Element(raw, section, prefix, n).empty(); ++n) {
    doc.WriteValue(section, ElementKey(prefix, n - 1), Element(raw, section, prefix, n));
  }
  // n is now the first empty index, so the last element's key is emptied; the key stays with
  // nothing behind its equals sign, which ends the list for CountIn. Deleting 2 from a,b,c sets 2
  // to c and empties 3, leaving a,c.
  doc.WriteValue(section, ElementKey(prefix, n - 1), "");
}

// Whether `value`, stored as an element, reads back as it is.
bool ReadsBackWhole(const std::string& value) {
  // An empty value would end the list, and a longer one would read back cut to 255 characters.
  if (value.empty() || Utf8Length(value) > kValueChars) return false;
  ProfileDocument scratch;
  // A round trip through Serialize and Parse rejects any value the file format would alter, such
  // as one holding a line break.
  scratch.SetValue("s", "k", value);
  return ProfileDocument::Parse(scratch.Serialize()).FindValue("s", "k") == value;
}

std::function<bool(ProfileDocument&)> ValuesWriter(const std::vector<ValueWrite>& writes) {
  // The returned function refers to `writes`, so it must run while the vector still exists, as it
  // does inside WriteValues and TryWriteValues.
  return [&writes](ProfileDocument& raw) {
    Document doc(raw);
    for (const ValueWrite& write : writes) doc.WriteValue(write.section, write.key, write.value);
    return doc.changed();
  };
}

std::string FirstLineOf(const ProfileDocument& doc, const std::string& section) {
  std::vector<std::string> body = doc.SectionBody(section);
  if (body.empty()) return {};
  // Only the first body line counts as the block's text, so later lines are unseen by
  // ReadSectionText and by WriteSectionText's comparison.
  return std::string(Utf8Prefix(body.front(), kTextBlockChars));
}

}  // namespace

// Opening changes nothing on disk: a file that is only read keeps its
// permissions, and a path that is never written gets no folders. The first
// write creates what it needs (see platform/profile_store.h).
TINI::TINI(std::string file_name) : file_name_(std::move(file_name)) {}

bool TINI::HasSection(const std::string& section) const {
  bool found = false;
  // found stays false unless the read callback sees the section.
  profile::Read(file_name_, [&](const ProfileDocument& doc) { found = doc.HasSection(section); });
  return found;
}

std::string TINI::ReadValue(const std::string& section, const std::string& key) const {
  if (section.empty()) return {};
  std::string value;
  profile::Read(file_name_, [&](const ProfileDocument& doc) {
    value = Document::ValueIn(doc, section, key);
  });
  return value;
}

std::string TINI::ReadValueDef(const std::string& section, const std::string& key,
                               const std::string& default_value) const {
  std::string value = ReadValue(section, key);
  // A key that is present but empty also yields the default.
  return value.empty() ? default_value : value;
}

bool TINI::WriteValue(const std::string& section, const std::string& key,
                      const std::string& value) {
  if (section.empty()) return false;
  return profile::Update(file_name_, [&](ProfileDocument& raw) {
    Document doc(raw);
    doc.WriteValue(section, key, value);
    return doc.changed();
  });
}

bool TINI::WriteValues(const std::vector<ValueWrite>& writes) {
  return profile::Update(file_name_, ValuesWriter(writes));
}

Status TINI::TryWriteValues(const std::vector<ValueWrite>& writes) {
  std::string failure;
  // The bool result is not needed: only the failure text tells an error from success, so an
  // unchanged file counts as Ok.
  profile::Update(file_name_, ValuesWriter(writes), failure);
  return failure.empty() ? Status::Ok() : Status::IoError(failure);
}

void TINI::DeleteKey(const std::string& section, const std::string& key) {
  if (section.empty()) return;
  // No Document wrapper is needed here, since DeleteKey reports its own change.
  profile::Update(file_name_, [&](ProfileDocument& raw) { return raw.DeleteKey(section, key); });
}

void TINI::EraseSection(const std::string& section) {
  profile::Update(file_name_, [&](ProfileDocument& raw) { return raw.EraseSection(section); });
}

std::string TINI::ReadSectionText(const std::string& section) const {
  std::string text;
  profile::Read(file_name_, [&](const ProfileDocument& doc) { text = FirstLineOf(doc, section); });
  return text;
}

bool TINI::WriteSectionText(const std::string& section, const std::string& text) {
  return profile::Update(file_name_, [&](ProfileDocument& raw) {
    // Text equal to the current first line is no change, so the file is not written.
    if (text == FirstLineOf(raw, section)) return false;
    // The section is erased and rebuilt, so any old extra lines go; empty text leaves no section
    // at all. Text holding line breaks is stored as several body lines, of which ReadSectionText
    // returns only the first.
    bool changed = raw.EraseSection(section);
    if (!text.empty()) changed |= raw.SetSectionBody(section, SplitAtLineBreaks(text));
    return changed;
  });
}

void TINI::ReadSectionLines(const std::string& section, std::vector<std::string>& list) const {
  profile::Read(file_name_, [&](const ProfileDocument& doc) {
    std::size_t used = 0;
    for (std::string& line : doc.SectionBody(section)) {
      // Each line costs its characters plus one for its terminating zero; lines of 500, 500 and 30
      // characters bring the total to 501, 1,002 and 1,033, so only the first two are appended.
      used += Utf8Length(line) + 1;
      if (used > kSectionChars) break;
      // Lines are added to whatever `list` already holds; it is not cleared first.
      list.push_back(std::move(line));
    }
  });
}

int TINI::ListCount(const std::string& section, const std::string& prefix) const {
  int count = 0;
  profile::Read(file_name_, [&](const ProfileDocument& doc) { count = CountIn(doc, section, prefix); });
  return count;
}

std::vector<std::string> TINI::ReadList(const std::string& section,
                                        const std::string& prefix) const {
  std::vector<std::string> list;
  profile::Read(file_name_, [&](const ProfileDocument& doc) {
    for (int n = 1;; ++n) {
      std::string element = Element(doc, section, prefix, n);
      if (element.empty()) break;
      list.push_back(std::move(element));
    }
  });
  return list;
}

int TINI::FindInList(const std::string& section, const std::string& prefix,
                     const std::string& value) const {
  int found = -1;
  profile::Read(file_name_, [&](const ProfileDocument& doc) {
    for (int n = 1;; ++n) {
      const std::string element = Element(doc, section, prefix, n);
      if (element.empty()) break;
      // The scan does not stop at a match, so the position of the last equal element is returned.
      if (EqualsIgnoreAsciiCase(element, value)) found = n;
    }
  });
  return found;
}

void TINI::InsertInList(const std::string& section, const std::string& prefix, int position,
                        const std::string& value) {
  profile::Update(file_name_, [&](ProfileDocument& raw) {
    Document doc(raw);
    InsertIn(raw, doc, section, prefix, position, value);
    return doc.changed();
  });
}

void TINI::AppendToList(const std::string& section, const std::string& prefix,
                        const std::string& value) {
  profile::Update(file_name_, [&](ProfileDocument& raw) {
    Document doc(raw);
    // Position count + 1 makes InsertIn append without shifting anything.
    InsertIn(raw, doc, section, prefix, CountIn(raw, section, prefix) + 1, value);
    return doc.changed();
  });
}

ListAppendResult TINI::AppendUnlessListed(const std::string& section, const std::string& prefix,
                                          const std::string& value) {
  ListAppendResult result;
  // A value that cannot read back whole is refused before the file is locked: the outcome stays
  // kRefused and nothing is written.
  if (section.empty() || !ReadsBackWhole(value)) return result;
  profile::Update(
      file_name_,
      [&](ProfileDocument& raw) {
        int n = 1;
        // The scan runs to the end, so n stops at the first empty index, count + 1, where a new
        // element goes; with several matches the last one's spelling is reported.
        for (;; ++n) {
          std::string element = Element(raw, section, prefix, n);
          if (element.empty()) break;
          if (EqualsIgnoreAsciiCase(element, value)) {
            result.outcome = ListAppend::kListed;
            result.element = std::move(element);
          }
        }
        // Returning false tells the store there is nothing to write.
        if (result.outcome == ListAppend::kListed) return false;
        Document doc(raw);
        InsertIn(raw, doc, section, prefix, n, value);
        result.outcome = ListAppend::kAppended;
        result.element = value;
        return doc.changed();
      },
      result.failure);
  // A failed save overrides whatever the callback set, kAppended included.
  if (!result.failure.empty()) {
    result.outcome = ListAppend::kNotSaved;
    result.element.clear();
  }
  return result;
}

void TINI::DeleteFromList(const std::string& section, const std::string& prefix, int position) {
  profile::Update(file_name_, [&](ProfileDocument& raw) {
    Document doc(raw);
    DeleteIn(raw, doc, section, prefix, position);
    return doc.changed();
  });
}

void TINI::RemoveFromList(const std::string& section, const std::string& prefix,
                          const std::string& value) {
  profile::Update(file_name_, [&](ProfileDocument& raw) {
    Document doc(raw);
    // n advances only when nothing was deleted, because a deletion moves the next element into
    // position n: removing "b" from a,B,b,c deletes at 2 twice and leaves a,c.
    for (int n = 1;;) {
      const std::string element = Element(raw, section, prefix, n);
      if (element.empty()) break;
      if (EqualsIgnoreAsciiCase(element, value)) DeleteIn(raw, doc, section, prefix, n);
      else ++n;
    }
    return doc.changed();
  });
}

void TINI::MoveInList(const std::string& section, const std::string& prefix, int from, int to) {
  profile::Update(file_name_, [&](ProfileDocument& raw) {
    Document doc(raw);
    const std::string name = Element(raw, section, prefix, from);
    // An empty source position leaves the file alone.
    if (name.empty()) return false;
    // Inserting first keeps the positions of earlier elements: in a,b,c,d, moving 1 to 3 inserts a
    // at 4 (a,b,c,a,d) and then deletes position 1, giving b,c,a,d.
    if (from < to) {
      InsertIn(raw, doc, section, prefix, to + 1, name);
      DeleteIn(raw, doc, section, prefix, from);
    } else {
      // Moving 4 to 2 inserts d at 2 (a,d,b,c,d) and then deletes the copy now at 5; equal from
      // and to leave the list as it was.
      InsertIn(raw, doc, section, prefix, to, name);
      DeleteIn(raw, doc, section, prefix, from + 1);
    }
    return doc.changed();
  });
}

void TINI::WriteList(const std::string& section, const std::string& prefix,
                     const std::vector<std::string>& list, int start) {
  // Positions start at 1, so a start of 0 or less writes nothing.
  if (start <= 0) return;
  profile::Update(file_name_, [&](ProfileDocument& raw) {
    Document doc(raw);
    const int count = static_cast<int>(list.size());
    for (int i = start; i <= count; ++i) {
      // Element i takes list[i - 1]; elements before `start` are not touched.
      doc.WriteValue(section, ElementKey(prefix, i), list[static_cast<std::size_t>(i - 1)]);
    }
    // Keys behind the new end are deleted, not emptied, up to the first empty one: writing a list
    // of 2 over 4 elements removes keys 3 and 4.
    for (int n = count + 1; !Element(raw, section, prefix, n).empty(); ++n) {
      doc.DeleteKey(section, ElementKey(prefix, n));
    }
    return doc.changed();
  });
}

}  // namespace zarvenna
