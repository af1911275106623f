/*
 * State behind the album-properties dialog. Fill reads every album-wide option through TAlbum into
 * AlbumPropertyFields, turning stored codes and names into radio indexes and colours into hex
 * text. The face edits those fields, and SetWidth, SetHeight and ApplyPreset keep the derived 3:2
 * and 4:3 sizes current. Ok checks the default page name, then writes all fields in one
 * TryWriteValues call; only after that succeeds does it update the settings file, the offered
 * lists and the title flag. DefaultValues and MoveAlbum write to the album file directly and then
 * refill, which replaces any unsaved edits.
 */
#include "pictures/album_properties.h"

#include <charconv>
#include <cmath>
#include <filesystem>

#include "document/album_keys.h"
#include "document/date_text.h"
#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/talbum.h"
#include "pictures/move_album.h"
#include "platform/color_hex.h"
#include "platform/text_helpers.h"
#include "platform/user_interface.h"

namespace zarvenna {

using namespace album;
namespace fs = std::filesystem;

// The order matches AlbumPropertyFields::colours index by index, and Ok and DefaultValues write
// the keys in this order.
const std::array<AlbumColour, kAlbumColourCount> kAlbumColours = {{
    {kColorPic, "Pictures"},
    {kColorThumb, "Thumbnails"},
    {kColorText, "Text"},
    {kColorLink, "Link"},
    {kColorLinkA, "Link Active"},
    {kColorLinkV, "Link Visited"},
    {kColorLinkH, "Link Hover"},
}};

// Cut button i stores kCutCodes[i]; Fill and Ok translate between the stored code and this index.
const std::array<const char*, 4> kCutCaptions = {"Keep Original Ratio", "Cut to 16:9 (wider)",
                                                 "Cut to 3:2 (wider)", "Cut to 4:3 (taler)"};
const std::array<const char*, 4> kCutCodes = {"11", "169", "32", "43"};
const std::array<const char*, 3> kPictureLocationH = {"Center", "Left", "Right"};
const std::array<const char*, 3> kPictureLocationV = {"Middle", "Top", "Bottom"};
const std::array<const char*, 2> kPictureScaleItems = {"Don't Scale", "4:3 to 16:9 (widescreen)"};

namespace {

// What the dialog shows for an empty "Cut": nothing is cut.
constexpr char kNoCut[] = "11";

// Case folding covers ASCII letters only; other bytes must match exactly, and texts of different
// lengths never match.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Returns the first case-insensitive match, so a stored "left" selects Left, or -1 when nothing
// matches.
template <std::size_t N>
int ItemIndex(const std::array<const char*, N>& items, const std::string& text) {
  for (std::size_t i = 0; i < N; ++i) {
    if (SameLetters(items[i], text)) return static_cast<int>(i);
  }
  return -1;
}

// The radio group's text for OK: the chosen item, or the stored text no item matched.
template <std::size_t N>
std::string ChosenText(const std::array<const char*, N>& items, int index, const std::string& unmatched) {
  // Any index out of range, including the -1 from ItemIndex, writes back the stored text, so a
  // value the dialog cannot show survives OK unchanged.
  return index >= 0 && index < static_cast<int>(N) ? items[static_cast<std::size_t>(index)] : unmatched;
}

// The start page becomes a file of every album's site: it must stay inside it.
bool IsPlainDefaultPage(const std::string& name) {
  // Rejects a blank name, one IsPlainFileName refuses, and any name containing "..".
  return !TrimBlanks(name).empty() && IsPlainFileName(name) && name.find("..") == std::string::npos;
}

std::string ColourShown(const TAlbum& album, const char* key) {
  // A stored colour that does not parse as hex shows the option's default instead. A parsed colour
  // is rewritten by ColorToHex, so the field holds that form.
  const std::string fallback = OptionDefaultOf(key);
  const std::optional<std::uint32_t> colour = HexToColor(album.ReadOption(key, fallback));
  return colour ? ColorToHex(*colour) : fallback;
}

struct PresetSize {
  const char* horizontal_width;
  const char* horizontal_height;
  const char* vertical_width;
  const char* vertical_height;
};

// The sizes are texts, ready for the edit fields. The final return runs only for a value outside
// the enumerators and gives the 1280x1024 sizes.
PresetSize PresetSizes(SizePreset preset) {
  switch (preset) {
    case SizePreset::k1024x768:
      return {"798", "532", "892", "595"};
    case SizePreset::k1280x1024:
      return {"1119", "746", "1144", "760"};
    case SizePreset::k1920x1080:
      return {"1119", "746", "1173", "880"};
  }
  return {"1119", "746", "1144", "760"};
}

}  // namespace

// Rejects empty text, anything but plain digits (blanks, '+', trailing characters), values that
// overflow, and "-0" through the first-character check. The product is computed in double: "533"
// times 3/2 is 799.5, which rounds to the even 800.
std::optional<long long> DerivedSize(const std::string& text, int numerator, int denominator) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < 0 || text[0] == '-') return std::nullopt;
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return static_cast<long long>(std::nearbyint(static_cast<double>(value) * numerator / denominator));
}

AlbumProperties::AlbumProperties()
    : default_page_items_{"index.htm", "index.html", "default.htm", "default.html"},
      char_set_items_{"iso-8859-1", "windows-1251", "UTF-8"} {}

// The comparison is exact and case-sensitive, so "UTF-8" and "utf-8" become separate items.
void AlbumProperties::Offer(std::vector<std::string>& items, const std::string& value) {
  for (const std::string& item : items) {
    if (item == value) return;
  }
  items.push_back(value);
}

void AlbumProperties::Fill(const std::string& album_file) {
  album_file_ = album_file;
  title_changed_ = false;
  TAlbum album(album_file);
  AlbumPropertyFields f;
  f.location = album.AlbumDir();
  f.title = album.ReadValue(kAlbum, kTitle);
  f.link_name = album.ReadValue(kAlbum, kName);
  // An empty link name is written to the file at once, before the user presses OK.
  if (f.link_name.empty()) {
    f.link_name = f.title;
    album.WriteValue(kAlbum, kName, f.link_name);
  }
  f.link_address = album.ReadValue(kAlbum, kAddress);
  f.default_page = album.DefaultPageName();
  Offer(default_page_items_, f.default_page);
  f.char_set = album.ReadCharSet();
  Offer(char_set_items_, f.char_set);
  f.width = album.ReadOption(kImpPicWidth, OptionDefaultOf(kImpPicWidth));
  f.height = album.ReadOption(kImpPicHeight, OptionDefaultOf(kImpPicHeight));
  f.quality = album.ReadOption(kImpPicQuality, OptionDefaultOf(kImpPicQuality));
  f.enter_height = album.ReadOption(kUseDimension, "H") == "H";
  // A missing Cut key reads as "11", which is index 0. A stored code that matches no button leaves
  // -1, and Ok then writes no Cut key, so the stored code stays.
  const std::string cut = album.ReadOption(kCut, kNoCut);
  f.cut = -1;
  for (std::size_t i = 0; i < kCutCodes.size(); ++i) {
    if (cut == kCutCodes[i]) f.cut = static_cast<int>(i);
  }
  f.thumbs_vertical = album.ThumbsVertical();
  // The stored texts are kept along with their indexes so Ok can write them back unchanged when no
  // item matched.
  unmatched_picture_h_ = album.ReadOption(kPicLocH, "Center");
  unmatched_picture_v_ = album.ReadOption(kPicLocV, "Middle");
  f.picture_h = ItemIndex(kPictureLocationH, unmatched_picture_h_);
  f.picture_v = ItemIndex(kPictureLocationV, unmatched_picture_v_);
  f.wide_scale = album.WideScale();
  f.signature = album.ReadSignature();
  for (int i = 0; i < kAlbumColourCount; ++i) {
    f.colours[static_cast<std::size_t>(i)] = ColourShown(album, kAlbumColours[static_cast<std::size_t>(i)].key);
  }
  fields_ = std::move(f);
  // The derived sizes need the width and height just loaded, so this runs after fields_ is set.
  RecomputeDerivedSizes();
}

void AlbumProperties::SetWidth(const std::string& text) {
  fields_.width = text;
  RecomputeDerivedSizes();
}

void AlbumProperties::SetHeight(const std::string& text) {
  fields_.height = text;
  RecomputeDerivedSizes();
}

void AlbumProperties::RecomputeDerivedSizes() {
  // The 0/1 call only tests that the text is a valid size; when it is not, the derived fields keep
  // their previous texts. For height 532, width 3:2 is 798 and width 4:3 is 709.33, shown as 709.
  if (DerivedSize(fields_.height, 0, 1)) {
    fields_.width_3_2 = std::to_string(*DerivedSize(fields_.height, 3, 2));
    fields_.width_4_3 = std::to_string(*DerivedSize(fields_.height, 4, 3));
  }
  if (DerivedSize(fields_.width, 0, 1)) {
    // For width 798, height 3:2 is 532 and height 4:3 is 598.5, which rounds to the even 598.
    fields_.height_3_2 = std::to_string(*DerivedSize(fields_.width, 2, 3));
    fields_.height_4_3 = std::to_string(*DerivedSize(fields_.width, 3, 4));
  }
}

void AlbumProperties::ApplyPreset(SizePreset preset) {
  const PresetSize size = PresetSizes(preset);
  // The choice follows the thumbnails orientation at the time of the call: 1024x768 gives 892x595
  // when vertical and 798x532 when horizontal.
  fields_.width = fields_.thumbs_vertical ? size.vertical_width : size.horizontal_width;
  fields_.height = fields_.thumbs_vertical ? size.vertical_height : size.horizontal_height;
  fields_.quality = "95";
  RecomputeDerivedSizes();
}

void AlbumProperties::ChooseColour(int index) {
  if (index < 0 || index >= kAlbumColourCount) return;
  std::string& colour = fields_.colours[static_cast<std::size_t>(index)];
  // An unreadable current colour opens the dialog at 0; a cancelled dialog leaves the label as it
  // was.
  const std::optional<std::uint32_t> chosen = Ui().ChooseColor(HexToColor(colour).value_or(0));
  if (chosen) colour = ColorToHex(*chosen);
}

void AlbumProperties::DefaultValues() {
  std::vector<ValueWrite> writes;
  // Each colour key is written empty, and Fill then shows each one through ColourShown. The refill
  // also drops any other unsaved edits.
  for (const AlbumColour& colour : kAlbumColours) writes.push_back({kOptions, colour.key, ""});
  TAlbum(album_file_).WriteValues(writes);
  Fill(album_file_);
}

void AlbumProperties::MoveAlbum() {
  const TAlbum album(album_file_);
  const std::string album_dir = album.AlbumDir();
  std::string new_path;
  // Asks again until the chosen folder differs from the album folder, compared without regard to
  // case. A cancelled dialog ends the command with nothing changed.
  for (;;) {
    FileDialogRequest request;
    request.title = "Select album destination location and name";
    request.start_folder = fs::path(album_dir).parent_path().string();
    request.file_name = fs::path(album_file_).filename().string();
    request.filter_name = "DODeroz Files";
    request.filter_pattern = "*.palb";
    const std::optional<std::string> chosen = Ui().ChooseSaveFile(request);
    if (!chosen) return;
    new_path = MovedAlbumPath(*chosen);
    if (!SameFolderIgnoringCase(fs::path(new_path).parent_path().string(), album_dir)) break;
    ShowWarning("New and original album locations directories are the same.");
  }
  if (Ui().Confirm("Do you want to move album to " + new_path, Buttons::kYesNo) != Answer::kYes) return;
  const std::string old_path = album_file_;
  // On failure album_file_ still names the old file, so the dialog keeps working on the unmoved
  // album.
  if (!MoveAlbumFolder(old_path, new_path).ok()) {
    ShowError("There were errors moving album to a new location.\r\nThe original album left intact");
    return;
  }
  // These steps run only after a successful move: the file name switches, the update date goes
  // into the moved album, the fields are refilled from it, and the old path is removed from the
  // recent-files list.
  album_file_ = new_path;
  TAlbum(new_path).WriteValue(kAlbum, kDateUpdated, TodayText());
  Fill(new_path);
  RemoveRecentFile(SettingsFilePath(), old_path);
  ShowInformation("Album was successfully moved to " + new_path);
}

Status AlbumProperties::Ok() {
  const AlbumPropertyFields& f = fields_;
  // Checked before the album is opened, so a refused name writes nothing.
  if (!IsPlainDefaultPage(f.default_page)) {
    return Status::Invalid("The default page name \"" + f.default_page + "\" is not a plain file name.");
  }
  TAlbum album(album_file_);
  // The title is compared with the stored one before writing. The flag is set only after the save
  // succeeds, so a failed save keeps the previous value.
  const bool title_changed = album.ReadValue(kAlbum, kTitle) != f.title;
  std::vector<ValueWrite> writes = {
      {kAlbum, kDir, f.location},
      {kAlbum, kTitle, f.title},
      {kAlbum, kName, f.link_name},
      {kAlbum, kAddress, f.link_address},
      {kOptions, kDefPageName, f.default_page},
      {kOptions, kCharSet, f.char_set},
      {kOptions, kImpPicWidth, f.width},
      {kOptions, kImpPicHeight, f.height},
      {kOptions, kImpPicQuality, f.quality},
      {kOptions, kUseDimension, f.enter_height ? "H" : "W"},
  };
  // A cut of -1 (no button chosen) writes no Cut key.
  if (f.cut >= 0 && f.cut < static_cast<int>(kCutCodes.size())) {
    writes.push_back({kOptions, kCut, kCutCodes[static_cast<std::size_t>(f.cut)]});
  }
  writes.push_back({kOptions, kThumbLoc, f.thumbs_vertical ? "V" : "H"});
  writes.push_back({kOptions, kPicLocH, ChosenText(kPictureLocationH, f.picture_h, unmatched_picture_h_)});
  writes.push_back({kOptions, kPicLocV, ChosenText(kPictureLocationV, f.picture_v, unmatched_picture_v_)});
  // An unchecked wide scale is stored as empty text, not as a letter.
  writes.push_back({kOptions, kPicScale, f.wide_scale ? "W" : ""});
  writes.push_back({kOptions, kSignature, f.signature});
  for (std::size_t i = 0; i < kAlbumColours.size(); ++i) {
    writes.push_back({kOptions, kAlbumColours[i].key, f.colours[i]});
  }
  Status saved = album.TryWriteValues(writes);
  if (!saved.ok()) return saved;
  // Once the album is saved, the default page also goes to the settings file, and both chosen
  // values join their lists so later fills offer them.
  TINI(SettingsFilePath()).WriteValue(kOptions, kDefPageName, f.default_page);
  Offer(default_page_items_, f.default_page);
  Offer(char_set_items_, f.char_set);
  title_changed_ = title_changed;
  return Status::Ok();
}

}  // namespace zarvenna
