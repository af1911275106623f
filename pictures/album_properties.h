// The state and commands behind the "Album Properties" dialog: every album-wide
// option as the dialog shows it, the size presets and derived sizes, the colour
// labels, "Default Values", moving the album and what OK writes.
//
// The dialog is long-lived: the lists of page names and character sets keep
// what earlier fills added. Commands talk to the user only through Ui().
// Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/status.h"

namespace zarvenna {

inline constexpr int kAlbumColourCount = 7;

// One colour label: its [Options] key, its caption under " Color ".
struct AlbumColour {
  const char* key;
  const char* label;
};
// In the order "Default Values" writes them.
extern const std::array<AlbumColour, kAlbumColourCount> kAlbumColours;

// The cut buttons' captions and the codes they store, in button order.
extern const std::array<const char*, 4> kCutCaptions;
extern const std::array<const char*, 4> kCutCodes;
extern const std::array<const char*, 3> kPictureLocationH;
extern const std::array<const char*, 3> kPictureLocationV;
extern const std::array<const char*, 2> kPictureScaleItems;

enum class SizePreset { k1024x768, k1280x1024, k1920x1080 };

// Every control's content. Radio groups hold the chosen item's index, -1 when
// none is chosen.
struct AlbumPropertyFields {
  std::string location;
  std::string title;
  std::string link_name;
  std::string link_address;
  std::string default_page;
  std::string char_set;
  std::string width;
  std::string height;
  std::string quality;
  bool enter_height = true;
  int cut = 0;
  bool thumbs_vertical = true;
  int picture_h = 0;
  int picture_v = 0;
  bool wide_scale = false;
  std::string signature;
  std::array<std::string, kAlbumColourCount> colours;  // six hexadecimal digits
  // Read-only, derived from width and height.
  std::string height_3_2;
  std::string height_4_3;
  std::string width_3_2;
  std::string width_4_3;
};

// A whole number of 0 or more times numerator / denominator, rounded to the
// nearest integer with ties to even; nothing when `text` is not such a number.
std::optional<long long> DerivedSize(const std::string& text, int numerator, int denominator);

class AlbumProperties {
 public:
  AlbumProperties();

  // Fills every field from the album file; an empty link name becomes the
  // title at once in the file. Resets the title-changed flag.
  void Fill(const std::string& album_file);

  const std::string& AlbumFile() const { return album_file_; }
  const AlbumPropertyFields& Fields() const { return fields_; }
  // The face keeps the plain fields in step with its controls through this.
  AlbumPropertyFields& EditFields() { return fields_; }
  const std::vector<std::string>& DefaultPageItems() const { return default_page_items_; }
  const std::vector<std::string>& CharSetItems() const { return char_set_items_; }

  // The number fields; each change recomputes the derived sizes.
  void SetWidth(const std::string& text);
  void SetHeight(const std::string& text);
  void RecomputeDerivedSizes();
  // Width, height and quality for the thumbnails location chosen now.
  void ApplyPreset(SizePreset preset);
  // A click on colour label `index`: the colour dialog, and the label takes
  // the colour the user confirmed.
  void ChooseColour(int index);
  // "Default Values": writes the colour reset at once and fills again.
  void DefaultValues();
  // The "..." button: asks for the new place, moves the album there and fills
  // again; the album stays where it was when anything fails.
  void MoveAlbum();

  // OK: writes every key in the dialog's order, only those that changed. A
  // default page name that is not a plain file name is refused before
  // anything is written.
  Status Ok();
  // Whether the last OK changed the title.
  bool TitleChanged() const { return title_changed_; }

 private:
  static void Offer(std::vector<std::string>& items, const std::string& value);

  std::string album_file_;
  AlbumPropertyFields fields_;
  // Stored texts that no item of their radio group matches: OK keeps them.
  std::string unmatched_picture_h_;
  std::string unmatched_picture_v_;
  std::vector<std::string> default_page_items_;
  std::vector<std::string> char_set_items_;
  bool title_changed_ = false;
};

}  // namespace zarvenna
