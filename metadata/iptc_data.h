// The IPTC records that image editors store in a JPEG's APP13 section, kept as
// a list of named text values, with the table of datasets known by name.
//
// Parsing never fails and never reads outside its data. One object is used by
// one thread at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "metadata/tag_entry.h"

namespace zarvenna {

// An IPTC entry is a TTagEntry: type holds the record number (2 or 8), tag the
// dataset number, value the dataset's bytes, raw_size its maximum length.
class TIPTCdata {
 public:
  // Empties the list, loads `path` and parses its APP13 section when there is
  // one; true when the list then holds an entry.
  bool ReadIptcFile(const std::string& path);
  // Empties the list and parses `bytes` (an APP13 section's data).
  void ParseIptc(std::string_view bytes);

  int FindIptc(std::string_view name) const;  // -1 when none; case ignored
  std::string IptcValue(std::string_view name, const std::string& fallback) const;
  int SetIptc(std::string_view name, const std::string& value);
  int AddIptcValue(std::string_view name, const std::string& value);
  int SetIptcByName(std::string_view name, const std::string& value);
  void DeleteIptc(std::string_view name);

  int Count() const { return static_cast<int>(entries_.size()); }
  const TTagEntry& Entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
  const std::vector<TTagEntry>& Entries() const { return entries_; }

 private:
  void AddDataset(std::uint8_t record, std::uint8_t dataset, std::string value);

  std::vector<TTagEntry> entries_;
};

// The dataset table row named `name` (case ignored); null when none.
const TTagEntry* FindIptcRow(std::string_view name);
// The row of (record, dataset); null when none.
const TTagEntry* FindIptcRow(int record, int dataset);

// Merges two comma- or blank-separated lists: the items of `added` not yet in
// `list` (case ignored) are appended; items holding blanks, commas or quotes
// are written in double quotes.
std::string MergeItemLists(std::string_view list, std::string_view added);

}  // namespace zarvenna
