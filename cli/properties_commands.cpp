// zarvenna-cli properties | move: the "Album Properties" dialog from a terminal.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "cli/album_access.h"
#include "cli/commands.h"
#include "document/album_keys.h"
#include "document/date_text.h"
#include "document/recent_files.h"
#include "document/settings_locations.h"
#include "document/talbum.h"
#include "pictures/album_properties.h"
#include "pictures/move_album.h"
#include "platform/color_hex.h"
#include "platform/utf8_text.h"

namespace zarvenna::cli {
namespace {

using namespace album;

// An index outside the array, such as -1 for an empty Cut, prints as an empty string instead of
// reading past the end: with three items, index 3 gives an empty string.
template <std::size_t N>
std::string Chosen(const std::array<const char*, N>& items, int index) {
  return index >= 0 && index < static_cast<int>(N) ? items[static_cast<std::size_t>(index)] : "";
}

void PrintFields(const AlbumPropertyFields& f) {
  auto line = [](const char* label, const std::string& value) { std::printf("%s %s\n", label, value.c_str()); };
  line("Album Location:", f.location);
  line("Album Title:", f.title);
  line("Album Link Name:", f.link_name);
  line("Album Link Address:", f.link_address);
  line("Default page name:", f.default_page);
  line("Char set:", f.char_set);
  line("Width:", f.width);
  line("Height:", f.height);
  line("Quality:", f.quality);
  line("Enter:", f.enter_height ? "Height" : "Width");
  line("Cut:", Chosen(kCutCaptions, f.cut));
  line("Thumbnails Location:", f.thumbs_vertical ? "Vertical" : "Horizontal");
  line("Picture Location Horizontal:", Chosen(kPictureLocationH, f.picture_h));
  line("Picture Location Vertical:", Chosen(kPictureLocationV, f.picture_v));
  line("Picture Scale:", kPictureScaleItems[f.wide_scale ? 1 : 0]);
  line("Signature:", f.signature);
  // Labels come from kAlbumColours and values from f.colours at the same index, so the two must
  // stay in step.
  for (std::size_t i = 0; i < kAlbumColours.size(); ++i) {
    std::printf("%s: %s\n", kAlbumColours[i].label, f.colours[i].c_str());
  }
  line("Height (3:2):", f.height_3_2);
  line("Height (4:3):", f.height_4_3);
  line("Width (3:2):", f.width_3_2);
  line("Width (4:3):", f.width_4_3);
}

// Matches ignoring ASCII case and returns the first matching index; a value matching no item
// throws with the key named.
template <std::size_t N>
int ItemOf(const std::array<const char*, N>& items, const std::string& key, const std::string& value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (EqualsIgnoreAsciiCase(items[i], value)) return static_cast<int>(i);
  }
  throw Failure("not a value of " + key + ": " + value);
}

// One KEY=VALUE of the album file's keys, set as the dialog's control would be.
void SetField(AlbumProperties& properties, const std::string& assignment) {
  // Only the first '=' splits, so the value may hold more: "Title=a=b" sets the title to "a=b".
  const std::size_t equals = assignment.find('=');
  if (equals == std::string::npos) throw Failure("expected KEY=VALUE: " + assignment);
  const std::string key = assignment.substr(0, equals);
  const std::string value = assignment.substr(equals + 1);
  AlbumPropertyFields& f = properties.EditFields();
  // Keys match ignoring ASCII case, so "title=x" sets the title just as "Title=x" does.
  auto is = [&](const char* name) { return EqualsIgnoreAsciiCase(key, name); };
  // Width and height go through setters on the properties rather than straight into the fields.
  // UseDimension, ThumbLoc and PicScale take only their listed letters; any other value falls to
  // the last branch and fails as not one of the dialog's values. Cut is matched against kCutCodes
  // but printed from kCutCaptions at the same index, and an empty Cut stores -1.
  if (is(kTitle)) f.title = value;
  else if (is(kName)) f.link_name = value;
  else if (is(kAddress)) f.link_address = value;
  else if (is(kDefPageName)) f.default_page = value;
  else if (is(kCharSet)) f.char_set = value;
  else if (is(kImpPicWidth)) properties.SetWidth(value);
  else if (is(kImpPicHeight)) properties.SetHeight(value);
  else if (is(kImpPicQuality)) f.quality = value;
  else if (is(kUseDimension) && (value == "H" || value == "W")) f.enter_height = value == "H";
  else if (is(kCut)) f.cut = value.empty() ? -1 : ItemOf(kCutCodes, key, value);
  else if (is(kThumbLoc) && (value == "H" || value == "V")) f.thumbs_vertical = value == "V";
  else if (is(kPicLocH)) f.picture_h = ItemOf(kPictureLocationH, key, value);
  else if (is(kPicLocV)) f.picture_v = ItemOf(kPictureLocationV, key, value);
  else if (is(kPicScale) && (value.empty() || value == "W")) f.wide_scale = value == "W";
  else if (is(kSignature)) f.signature = value;
  else {
    for (std::size_t i = 0; i < kAlbumColours.size(); ++i) {
      if (!is(kAlbumColours[i].key)) continue;
      // A colour key accepts only what HexToColor parses; it is stored as ColorToHex gives it
      // back, not as typed.
      const std::optional<std::uint32_t> colour = HexToColor(value);
      if (!colour) throw Failure("not a colour of six hexadecimal digits: " + value);
      f.colours[i] = ColorToHex(*colour);
      // Returning here skips the failure after the loop.
      return;
    }
    throw Failure("not a property of the dialog, or not one of its values: " + assignment);
  }
}

SizePreset PresetNamed(const std::string& name) {
  // Unlike keys, preset names match exactly, case included.
  if (name == "1024x768") return SizePreset::k1024x768;
  if (name == "1280x1024") return SizePreset::k1280x1024;
  if (name == "1920x1080") return SizePreset::k1920x1080;
  throw Failure("not a size preset (1024x768, 1280x1024, 1920x1080): " + name);
}

struct PropertiesArgs {
  std::string path;
  std::vector<std::string> assignments;
  std::string preset;
  bool default_colours = false;
};

void Properties(const PropertiesArgs& args) {
  AlbumProperties properties;
  properties.Fill(ExistingAlbumFile(args.path));
  // Colours are reset before the preset and the assignments, so a colour KEY=VALUE still wins;
  // likewise the assignments come after the preset and override it.
  if (args.default_colours) properties.DefaultValues();
  // --default-colours alone does not count as a write, so Ok() and the title check below are
  // skipped for it.
  const bool writes = !args.assignments.empty() || !args.preset.empty();
  if (!args.preset.empty()) properties.ApplyPreset(PresetNamed(args.preset));
  for (const std::string& assignment : args.assignments) SetField(properties, assignment);
  if (writes) {
    if (const Status status = properties.Ok(); !status.ok()) throw Failure(status.message());
    // When Ok() accepted a changed title, the album's picture descriptions are marked changed
    // through a fresh TAlbum of the same file.
    if (properties.TitleChanged()) TAlbum(properties.AlbumFile()).SetPicDescChanged(true);
  }
  // The fields are printed whether or not anything was set.
  PrintFields(properties.Fields());
}

void Move(const std::string& path, const std::string& chosen) {
  const std::string album_file = ExistingAlbumFile(path);
  // MovedAlbumPath works on the absolute form of NEW, resolved against the current directory.
  const std::string new_path = MovedAlbumPath(std::filesystem::absolute(chosen).string());
  // Folders compare ignoring case, so a new folder that differs from the current one only in case
  // is refused too.
  if (SameFolderIgnoringCase(std::filesystem::path(new_path).parent_path().string(),
                             TAlbum(album_file).AlbumDir())) {
    throw Failure("New and original album locations directories are the same.");
  }
  if (const Status moved = MoveAlbumFolder(album_file, new_path); !moved.ok()) {
    throw Failure("There were errors moving album to a new location.\nThe original album left intact: " +
                  moved.message());
  }
  // Only after a successful move is the date written into the album at its new path and the old
  // path dropped from the recent files list.
  TAlbum(new_path).WriteValue(kAlbum, kDateUpdated, TodayText());
  RemoveRecentFile(SettingsFilePath(), album_file);
  std::printf("%s\n", new_path.c_str());
}

}  // namespace

void RegisterPropertiesCommands(CLI::App& app) {
  auto* properties = app.add_subcommand(
      "properties", "Show an album's properties as the dialog does, or set them as its OK does (KEY=VALUE)");
  auto args = std::make_shared<PropertiesArgs>();
  properties->add_option("ALBUM", args->path, "The album file (.palb)")->required();
  properties->add_option("KEY=VALUE", args->assignments, "Album keys to set, e.g. Title=Lisbon ImpPicWidth=1024");
  properties->add_option("--preset", args->preset, "A size preset: 1024x768, 1280x1024 or 1920x1080");
  properties->add_flag("--default-colours", args->default_colours, "Reset the seven colours as \"Default Values\" does");
  properties->callback([args] { Properties(*args); });

  auto* move = app.add_subcommand("move", "Move an album into a new folder named after NEW (.palb)");
  // first holds ALBUM, second NEW.
  auto paths = std::make_shared<std::pair<std::string, std::string>>();
  move->add_option("ALBUM", paths->first, "The album file (.palb)")->required();
  move->add_option("NEW", paths->second, "The new album file; its folder is made beside it")->required();
  move->callback([paths] { Move(paths->first, paths->second); });
}

}  // namespace zarvenna::cli
