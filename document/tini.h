// TINI: the accessor through which every album, group and settings file is read
// and written. It holds only the file's path: every call reads or writes the file
// at once, so any number of TINI objects on one file, in any thread or process,
// always agree.
//
// Each call is atomic with respect to every other call on the same file (one lock
// per file in the process, an advisory lock between processes), and that includes
// the whole-list operations, which write the file once.
//
// Names of sections and keys match without regard to ASCII letter case. Values
// read back with at most 255 characters, text blocks with at most 1,021.
// A write that fails leaves the old file intact, returns "not changed" and is
// reported to the user once (see platform/profile_store.h).
#pragma once

#include <string>
#include <vector>
#include "platform/status.h"

namespace zarvenna {

struct ValueWrite {
  std::string section;
  std::string key;
  std::string value;
};

// What AppendUnlessListed did.
enum class ListAppend {
  kAppended,  // the value is now the list's last element
  kListed,    // an element equal to it, ASCII case ignored, was there already
  kRefused,   // the list cannot hold it as given: empty, a line break, or too
              // long to read back whole; nothing was written
  kNotSaved,  // the file could not be written (the user has been told)
};

struct ListAppendResult {
  ListAppend outcome = ListAppend::kRefused;
  std::string element;  // the list's spelling of the value (kAppended, kListed)
  std::string failure;  // kNotSaved: why the file could not be written
};

class TINI {
 public:
  // Touches nothing on disk: reading never changes the file or its permissions.
  // The first write creates the missing folders and the file, and gives a
  // read-only file back its owner's write permission.
  // REQUIRES: `file_name` has a folder part.
  explicit TINI(std::string file_name);
  virtual ~TINI() = default;

  const std::string& FileName() const { return file_name_; }

  // Whether the file holds a section of that name (however empty).
  bool HasSection(const std::string& section) const;
  // The key's value, "" when missing; "" at once for an empty section name.
  std::string ReadValue(const std::string& section, const std::string& key) const;
  std::string ReadValueDef(const std::string& section, const std::string& key,
                           const std::string& default_value) const;
  // Writes unless the stored value is already exactly `value`; true when it wrote.
  // An empty value keeps the key with nothing behind its equals sign.
  bool WriteValue(const std::string& section, const std::string& key, const std::string& value);
  // Each write as WriteValue, all of them saved in one write of the file.
  // True when any of them wrote.
  bool WriteValues(const std::vector<ValueWrite>& writes);
  // The same, for callers that must stop when the file cannot be saved: a
  // failure says why it could not (the user has been told).
  Status TryWriteValues(const std::vector<ValueWrite>& writes);
  void DeleteKey(const std::string& section, const std::string& key);
  void EraseSection(const std::string& section);

  // Text blocks: a section whose body is one free line.
  std::string ReadSectionText(const std::string& section) const;
  bool WriteSectionText(const std::string& section, const std::string& text);
  // Appends the section's body lines (within the first 1,022 characters) to `list`.
  void ReadSectionLines(const std::string& section, std::vector<std::string>& list) const;

  // Numbered lists: keys prefix1, prefix2, ... up to the first empty one.
  int ListCount(const std::string& section, const std::string& prefix) const;
  std::vector<std::string> ReadList(const std::string& section, const std::string& prefix) const;
  // Position of the last element equal to `value` (ASCII case ignored), or -1.
  int FindInList(const std::string& section, const std::string& prefix,
                 const std::string& value) const;
  void InsertInList(const std::string& section, const std::string& prefix, int position,
                    const std::string& value);
  void AppendToList(const std::string& section, const std::string& prefix,
                    const std::string& value);
  // Appends `value` unless the list holds it, looking and appending in one
  // call, so that callers adding the same value at once, in any thread or
  // process, list it once.
  ListAppendResult AppendUnlessListed(const std::string& section, const std::string& prefix,
                                      const std::string& value);
  void DeleteFromList(const std::string& section, const std::string& prefix, int position);
  void RemoveFromList(const std::string& section, const std::string& prefix,
                      const std::string& value);
  // Moves element `from` to position `to` (1-based): when from < to, inserts it
  // at to + 1 and deletes position from; otherwise inserts it at to and deletes
  // position from + 1. One write of the file.
  void MoveInList(const std::string& section, const std::string& prefix, int from, int to);
  // Rewrites elements start.. from `list` (1-based) and removes the keys behind it.
  void WriteList(const std::string& section, const std::string& prefix,
                 const std::vector<std::string>& list, int start);

 private:
  std::string file_name_;
};

}  // namespace zarvenna
