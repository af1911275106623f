/*
 * Parses the IPTC datasets of an APP13 section into a list of named TTagEntry records, and edits
 * that list by name. The dataset table is turned once into TTagEntry rows that reuse type for the
 * record number, tag for the dataset number and raw_size for the maximum length. Datasets 20 and
 * 25 are repeatable: values read or set for them are merged into one comma-separated entry through
 * SplitItems, MergeItemLists and JoinItems, and added items already present, ignoring case, are
 * dropped. Lookups by name ignore ASCII case and take the first match.
 */
#include "metadata/iptc_data.h"

#include <cstdint>

#include "metadata/img_data.h"
#include "metadata/tag_values.h"
#include "platform/utf8_text.h"
#include "platform/text_helpers.h"

namespace zarvenna {
namespace {

// One known dataset: its record and dataset numbers, the name used for lookups, a description, and
// a stated maximum length that is copied into raw_size.
struct DatasetRow {
  std::uint8_t record;
  std::uint8_t dataset;
  std::string_view name;
  std::string_view description;
  int max_length;
};

// The datasets known by name; "SKIP" rows are stored as Custom_ entries.
constexpr DatasetRow kDatasets[] = {
    {2, 0, "SKIP", "Record Version", 64},
    {2, 3, "ObjectType", "Object Type Ref", 67},
    {2, 4, "ObjectAttr", "Object Attribute Ref", 67},
    {2, 5, "ObjectName", "Object name", 64},
    {2, 7, "EditStatus", "Edit Status", 64},
    {2, 8, "EditorialUpdate", "Editorial Update", 2},
    {2, 10, "Urgency", "Urgency", 1},
    {2, 12, "SubRef", "Subject Reference", 236},
    {2, 15, "Category", "Category", 3},
    {2, 20, "SuppCategory", "Supplemental category", 32},
    {2, 22, "FixtureID", "Fixture ID", 32},
    {2, 25, "Keywords", "Keywords", 64},
    {2, 26, "ContentLocCode", "Content Location Code", 3},
    {2, 27, "ContentLocName", "Content Location Name", 64},
    {2, 30, "ReleaseDate", "Release Date", 8},
    {2, 35, "ReleaseTime", "Release Time", 11},
    {2, 37, "ExpireDate", "Expiration Date", 8},
    {2, 38, "ExpireTime", "Expiration Time", 11},
    {2, 40, "SpecialInstru", "Special Instructions", 256},
    {2, 42, "ActionAdvised", "Action Advised", 2},
    {2, 45, "RefService", "Reference Service", 10},
    {2, 47, "RefDate", "Reference Date", 8},
    {2, 50, "RefNumber", "Reference Number", 8},
    {2, 55, "DateCreated", "Date created", 8},
    {2, 60, "TimeCreated", "Time created", 11},
    {2, 62, "DigitizeDate", "Digital Creation Date", 8},
    {2, 63, "DigitizeTime", "Digital Creation Time", 11},
    {2, 65, "OriginatingProgram", "Originating Program", 32},
    {2, 70, "ProgramVersion", "Program version", 10},
    {2, 75, "ObjectCycle", "Object Cycle", 1},
    {2, 80, "ByLine", "ByLine", 32},
    {2, 85, "ByLineTitle", "ByLine Title", 32},
    {2, 90, "City", "City", 32},
    {2, 92, "SubLocation", "Sublocation", 32},
    {2, 95, "State", "Province/State", 32},
    {2, 100, "LocationCode", "Country/Primary Location Code", 3},
    {2, 101, "LocationName", "Country/Primary Location Name", 64},
    {2, 103, "TransmissionRef", "Original Transmission Reference", 32},
    {2, 105, "ImageHeadline", "Image headline", 256},
    {2, 110, "ImageCredit", "Image credit", 32},
    {2, 115, "Source", "Source", 32},
    {2, 116, "Copyright", "Copyright Notice", 128},
    {2, 118, "Contact", "Contact", 128},
    {2, 120, "ImageCaption", "Image caption", 2000},
    {2, 122, "ImageCaptionWriter", "Image caption writer", 32},
    {2, 130, "ImageType", "Image type", 2},
    {2, 131, "Orientation", "Image Orientation", 1},
    {2, 135, "LangID", "Language ID", 3},
    {8, 10, "Subfile", "Subfile", 2},
};

// Maximum length given to datasets stored under Custom_ names.
constexpr int kCustomMaxLength = 64;

// Decided by dataset number alone, whatever the record.
bool IsRepeatable(int dataset) { return dataset == 20 || dataset == 25; }

const std::vector<TTagEntry>& DatasetTable() {
  // Built on the first call and shared by every later call.
  static const std::vector<TTagEntry> table = [] {
    std::vector<TTagEntry> rows;
    for (const DatasetRow& row : kDatasets) {
      TTagEntry entry;
      // TTagEntry has no record or length fields, so type carries the record and raw_size the
      // maximum length.
      entry.type = row.record;
      entry.tag = row.dataset;
      entry.name = row.name;
      entry.description = row.description;
      entry.raw_size = row.max_length;
      rows.push_back(std::move(entry));
    }
    return rows;
  }();
  return table;
}

bool IsSeparator(char c) { return c == ',' || c == ' '; }

// Items separated by commas or blanks; an item in double quotes may hold both
// (a doubled quote inside stands for one). Empty items are dropped.
std::vector<std::string> SplitItems(std::string_view text) {
  // For example, red, "big, bold"  blue gives three items: red, then big, bold as one item, then
  // blue.
  std::vector<std::string> items;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    if (i >= text.size()) break;
    std::string item;
    if (text[i] == '"') {
      for (++i; i < text.size(); ++i) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          item += text[i];
        }
      }
    }
    while (i < text.size() && !IsSeparator(text[i])) item += text[i++];
    // Characters after a closing quote, up to the next separator, join the same item; an unclosed
    // quote runs to the end; an empty item (from "" for instance) is dropped.
    if (!item.empty()) items.push_back(std::move(item));
  }
  return items;
}

std::string JoinItems(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) {
    if (!text.empty()) text += ',';
    // Items holding a blank, comma or quote are quoted with inner quotes doubled, so SplitItems
    // reads each back as one item; items are joined by a bare comma.
    if (item.find_first_of(" ,\"") == std::string::npos) {
      text += item;
      continue;
    }
    text += '"';
    for (char c : item) {
      text += c;
      if (c == '"') text += '"';
    }
    text += '"';
  }
  return text;
}

}  // namespace

// Returns the first case-insensitive match, and the "SKIP" row is found by that name too.
const TTagEntry* FindIptcRow(std::string_view name) {
  for (const TTagEntry& row : DatasetTable()) {
    if (EqualsIgnoreAsciiCase(row.name, name)) return &row;
  }
  return nullptr;
}

// Matches the record against type and the dataset against tag, as DatasetTable stores them.
const TTagEntry* FindIptcRow(int record, int dataset) {
  for (const TTagEntry& row : DatasetTable()) {
    if (row.type == record && row.tag == dataset) return &row;
  }
  return nullptr;
}

// Added items are trimmed and appended unless already present, ignoring case, while existing items
// keep their order and form: list "red,blue" with "Blue, green" gives "red,blue,green".
std::string MergeItemLists(std::string_view list, std::string_view added) {
  std::vector<std::string> items = SplitItems(list);
  for (const std::string& candidate : SplitItems(added)) {
    const std::string item(TrimSpaces(candidate));
    bool present = false;
    for (const std::string& existing : items) present = present || EqualsIgnoreAsciiCase(existing, item);
    if (!present && !item.empty()) items.push_back(item);
  }
  return JoinItems(items);
}

// Load failures are not reported; the result is true only when some dataset was stored.
bool TIPTCdata::ReadIptcFile(const std::string& path) {
  entries_.clear();
  // A reader of its own: the picture's TimgData may own this object.
  TimgData data;
  data.LoadPictureFile(path);
  if (const JpegSection* section = data.IptcSection()) ParseIptc(section->data);
  return !entries_.empty();
}

void TIPTCdata::ParseIptc(std::string_view bytes) {
  entries_.clear();
  constexpr std::string_view kSignature = "Photoshop 3.0";
  const std::size_t signature = bytes.find(kSignature);
  // Searching starts after the "Photoshop 3.0" signature wherever it occurs in the section, or at
  // position 12 when the signature is absent.
  std::size_t pos = signature == std::string_view::npos ? 12 : signature + kSignature.size();
  // The datasets start after the first 0x1C marker followed by record 2 or 8.
  for (;; ++pos) {
    // When no marker is found, no entries are stored.
    if (pos + 1 >= bytes.size()) return;
    if (bytes[pos] == '\x1C' && (bytes[pos + 1] == 2 || bytes[pos + 1] == 8)) break;
  }
  // pos now points at the record byte of the first dataset.
  ++pos;
  // Each dataset needs a record byte, a dataset byte and a two-byte big-endian length, so the loop
  // runs only while pos + 3 lies inside the bytes.
  while (bytes.size() >= 3 && pos < bytes.size() - 3) {
    const auto record = static_cast<std::uint8_t>(bytes[pos]);
    const auto dataset = static_cast<std::uint8_t>(bytes[pos + 1]);
    const std::size_t length = ReadU16(bytes, pos + 2, ByteOrder::kBigEndian);
    // A length that runs past the end yields only the bytes present.
    AddDataset(record, dataset, std::string(SliceClamped(bytes, pos + 4, length)));
    // Steps over the 4-byte header, the value and one marker byte: at pos 20 with length 5, the
    // next record byte is at 30.
    pos += 4 + length + 1;  // the 0x1C marker of the next dataset is not checked
  }
}

void TIPTCdata::AddDataset(std::uint8_t record, std::uint8_t dataset, std::string value) {
  // Only records 2 and 8 are kept.
  if (record != 2 && record != 8) return;
  TTagEntry entry;
  const TTagEntry* row = FindIptcRow(record, dataset);
  // Unknown datasets and the "SKIP" row take a Custom_ name built from the dataset number, so
  // dataset 200 becomes Custom_200.
  if (row != nullptr && row->name != "SKIP") {
    entry = *row;
  } else {
    entry.name = "Custom_" + std::to_string(dataset);
    entry.description = entry.name;
    entry.type = record;
    entry.tag = dataset;
    entry.raw_size = kCustomMaxLength;
  }
  entry.value = std::move(value);
  // Repeatable datasets are merged into the entry of that name instead of adding a record each
  // time.
  if (IsRepeatable(dataset)) {
    AddIptcValue(entry.name, entry.value);
  } else if (dataset != 0) {
    // Dataset 0 is never stored, so the "SKIP" row's dataset never becomes an entry.
    entries_.push_back(std::move(entry));
  }
}

int TIPTCdata::FindIptc(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (EqualsIgnoreAsciiCase(entries_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

// fallback is returned only when no entry has the name; an entry with an empty value returns an
// empty text.
std::string TIPTCdata::IptcValue(std::string_view name, const std::string& fallback) const {
  const int index = FindIptc(name);
  return index < 0 ? fallback : entries_[static_cast<std::size_t>(index)].value;
}

int TIPTCdata::SetIptc(std::string_view name, const std::string& value) {
  const int index = FindIptc(name);
  if (index >= 0) {
    // An empty value leaves an existing entry unchanged.
    if (!value.empty()) entries_[static_cast<std::size_t>(index)].value = value;
    return index;
  }
  const TTagEntry* row = FindIptcRow(name);
  // Only names in the dataset table can create entries, so a Custom_ name with no entry yet
  // returns -1.
  if (row == nullptr) return -1;
  TTagEntry entry = *row;
  entry.value = value;
  entries_.push_back(std::move(entry));
  return static_cast<int>(entries_.size()) - 1;
}

int TIPTCdata::AddIptcValue(std::string_view name, const std::string& value) {
  const int index = FindIptc(name);
  // A first value is still normalised: "b, a b" is stored as "b,a".
  if (index < 0) return SetIptc(name, MergeItemLists("", value));
  if (!value.empty()) {
    std::string& stored = entries_[static_cast<std::size_t>(index)].value;
    stored = MergeItemLists(stored, value);
  }
  return index;
}

int TIPTCdata::SetIptcByName(std::string_view name, const std::string& value) {
  const TTagEntry* row = FindIptcRow(name);
  if (row == nullptr) return -1;
  // The table row's dataset number decides between merging and replacing.
  return IsRepeatable(row->tag) ? AddIptcValue(name, value) : SetIptc(name, value);
}

void TIPTCdata::DeleteIptc(std::string_view name) {
  const int index = FindIptc(name);
  // Only the first entry with that name is removed.
  if (index >= 0) entries_.erase(entries_.begin() + index);
}

}  // namespace zarvenna
