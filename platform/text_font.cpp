/*
 * Measures and draws UTF-8 text with one process-wide font object built from the fontconfig
 * ranking for "sans-serif". Text is decoded to code points, each is mapped to the first ranked
 * font that has it, and the glyph advances are summed; Draw repeats that sum to size its white
 * box, then renders each glyph and darkens the pixels by its coverage. Faces open lazily, and a
 * font that fails to open is remembered so it is tried only once. One mutex serializes all use of
 * the faces, since each FreeType face has a single glyph slot that every load overwrites.
 */
#include "platform/text_font.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace zarvenna {
namespace {

// FT_Set_Char_Size receives 8 * 64 = 512 in 26.6 units at this resolution, about 10.67 pixels per
// em.
constexpr int kPointSize = 8;
constexpr int kDotsPerInch = 96;
constexpr char32_t kReplacement = 0xFFFD;

// Decodes leniently: a byte that does not begin a complete, well-formed sequence yields one
// U+FFFD, and decoding resumes at the next byte. Example: "A\xC3" gives 'A', then 0xC3 wants two
// bytes but only one remains, so U+FFFD.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t code = 0;
    // Leads 0x80 to 0xC1 and 0xF5 to 0xFF keep length 0: these are continuation bytes, the
    // always-overlong C0 and C1, or leads past U+10FFFF.
    if (lead < 0x80) length = 1, code = lead;
    else if (lead >= 0xC2 && lead <= 0xDF) length = 2, code = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, code = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, code = lead & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // smallest[] is indexed by length and is only reached when valid. Example: E0 80 80 decodes to
    // 0, which is below 0x800, so only E0 is consumed and each 80 then becomes its own U+FFFD.
    if (valid && (code < smallest[length] || (code >= 0xD800 && code <= 0xDFFF) ||
                  code > 0x10FFFF)) {
      valid = false;
    }
    result.push_back(valid ? code : kReplacement);
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return result;
}

// These deleters let the members release the FreeType and fontconfig objects in reverse
// declaration order.
struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using LibraryHandle = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using FaceHandle = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;
using ConfigHandle = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternHandle = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSetHandle = std::unique_ptr<FcFontSet, FontSetDeleter>;

// One font fontconfig offered for "sans-serif", opened when first needed.
struct Candidate {
  std::string file;
  int index = 0;
  // When null, no character set is known, and Lookup asks the face directly.
  const FcCharSet* characters = nullptr;  // owned by the font set
  FaceHandle face;
  // Set once FT_New_Face or sizing has failed, so Face never retries that file.
  bool unusable = false;
};

// The face is borrowed from candidates_ and lives as long as the font object.
struct GlyphRef {
  FT_Face face;
  FT_UInt index;
};

class DefaultFont {
 public:
  static DefaultFont& Instance() {
    static DefaultFont font;  // a failed load throws and is tried again next time
    return font;
  }

  // The height is the fixed line height, whatever the text. A glyph that fails to load adds no
  // width, so empty text gives {0, ascent + descent}.
  TextExtent Measure(std::string_view utf8_text) {
    std::lock_guard lock(mutex_);
    int width = 0;
    for (char32_t code : DecodeUtf8(utf8_text)) {
      const GlyphRef glyph = Lookup(code);
      if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_DEFAULT) == 0) {
        width += Advance(glyph.face);
      }
    }
    return {width, ascent_ + descent_};
  }

  // Each glyph is loaded twice: first with FT_LOAD_DEFAULT to sum the same widths Measure gets,
  // then with FT_LOAD_RENDER to draw it. Only GlyphRefs are kept, because each load overwrites the
  // face's slot.
  void Draw(RgbRasterView raster, int left, int top, std::string_view utf8_text) {
    std::lock_guard lock(mutex_);
    const std::u32string codes = DecodeUtf8(utf8_text);
    std::vector<GlyphRef> glyphs;
    glyphs.reserve(codes.size());
    int width = 0;
    for (char32_t code : codes) {
      glyphs.push_back(Lookup(code));
      if (FT_Load_Glyph(glyphs.back().face, glyphs.back().index, FT_LOAD_DEFAULT) == 0) {
        width += Advance(glyphs.back().face);
      }
    }
    // Example: left = -5, width 40, raster width 30 gives a box from x 0 to 30.
    const Clip box{std::max(left, 0), std::max(top, 0), std::min(left + width, raster.width),
                   std::min(top + ascent_ + descent_, raster.height)};
    if (box.right <= box.left || box.bottom <= box.top) return;
    FillWhite(raster, box);
    // The pen starts at the unclipped left, so glyphs partly off the raster are cut by Blend
    // rather than shifted.
    int pen = left;
    for (const GlyphRef& glyph : glyphs) {
      if (FT_Load_Glyph(glyph.face, glyph.index, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot slot = glyph.face->glyph;
      // The baseline sits at top + ascent, and bitmap_top is the bitmap's height above it.
      Blend(raster, box, slot->bitmap, pen + slot->bitmap_left, top + ascent_ - slot->bitmap_top);
      pen += Advance(glyph.face);
    }
  }

 private:
  struct Clip {
    int left, top, right, bottom;
  };

  // Any failure throws TextFontError, so Instance tries the construction again on the next call.
  DefaultFont() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw TextFontError("FreeType cannot be started");
    library_.reset(library);
    config_.reset(FcInitLoadConfigAndFonts());
    if (!config_) throw TextFontError("fontconfig cannot be started");
    PatternHandle pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    if (!pattern) throw TextFontError("fontconfig cannot be started");
    FcConfigSubstitute(config_.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcTrue trims fonts that add no characters over the fonts ranked above them.
    fonts_.reset(FcFontSort(config_.get(), pattern.get(), FcTrue, nullptr, &result));
    if (fonts_) {
      for (int i = 0; i < fonts_->nfont; ++i) AddCandidate(fonts_->fonts[i]);
    }
    // The primary font is the first candidate that opens and takes the size; it supplies the line
    // metrics.
    for (std::size_t i = 0; i < candidates_.size() && primary_ == nullptr; ++i) primary_ = Face(i);
    if (primary_ == nullptr) throw TextFontError("no sans-serif font is installed");
    // Whole pixels, rounded outward, like a text cell on screen.
    ascent_ = static_cast<int>((primary_->size->metrics.ascender + 63) >> 6);
    descent_ = static_cast<int>((-primary_->size->metrics.descender + 63) >> 6);
  }

  // A font without a file name is skipped; the index stays 0 when the pattern has none.
  void AddCandidate(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return;
    Candidate candidate;
    candidate.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &candidate.index);
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch) {
      candidate.characters = characters;
    }
    candidates_.push_back(std::move(candidate));
  }

  // The face of candidate `i` at the default size, or null when it can't be used.
  FT_Face Face(std::size_t i) {
    Candidate& candidate = candidates_[i];
    if (candidate.face || candidate.unusable) return candidate.face.get();
    FT_Face face = nullptr;
    if (FT_New_Face(library_.get(), candidate.file.c_str(), candidate.index, &face) != 0) {
      candidate.unusable = true;
      return nullptr;
    }
    candidate.face.reset(face);
    // A width of 0 makes the width equal the height; both axes use 96 dpi.
    if (FT_Set_Char_Size(face, 0, kPointSize * 64, kDotsPerInch, kDotsPerInch) != 0) {
      candidate.face.reset();
      candidate.unusable = true;
    }
    return candidate.face.get();
  }

  // The first ranked font that has the character; the primary font's
  // missing-glyph box when none has it.
  GlyphRef Lookup(char32_t code) {
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
      const FcCharSet* characters = candidates_[i].characters;
      // The character-set check skips fonts without opening their files.
      if (characters != nullptr && !FcCharSetHasChar(characters, code)) continue;
      FT_Face face = Face(i);
      if (face == nullptr) continue;
      const FT_UInt index = FT_Get_Char_Index(face, code);
      // Glyph index 0 means the font lacks the character.
      if (index != 0) return {face, index};
    }
    // Glyph 0 of the primary font is its missing-glyph box, so the character still takes width.
    return {primary_, 0};
  }

  // The advance is 26.6 fixed point, and +32 >> 6 rounds to nearest: 608 (9.5 px) gives 640 >> 6 =
  // 10.
  static int Advance(FT_Face face) { return static_cast<int>((face->glyph->advance.x + 32) >> 6); }

  static void FillWhite(RgbRasterView raster, const Clip& box) {
    for (int y = box.top; y < box.bottom; ++y) {
      std::uint8_t* row = raster.pixels + raster.stride * static_cast<std::size_t>(y);
      std::fill(row + 3 * box.left, row + 3 * box.right, std::uint8_t{255});
    }
  }

  // Darkens the box's pixels by the glyph's coverage (black ink on what is there).
  static void Blend(RgbRasterView raster, const Clip& box, const FT_Bitmap& bitmap, int x0, int y0) {
    // Only 1-bit and 8-bit gray bitmaps are blended; other pixel modes paint nothing.
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    for (unsigned gy = 0; gy < bitmap.rows; ++gy) {
      const int y = y0 + static_cast<int>(gy);
      if (y < box.top || y >= box.bottom) continue;
      // The cast keeps the offset signed, so a negative pitch steps backwards.
      const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(gy) * bitmap.pitch;
      std::uint8_t* row = raster.pixels + raster.stride * static_cast<std::size_t>(y);
      for (unsigned gx = 0; gx < bitmap.width; ++gx) {
        const int x = x0 + static_cast<int>(gx);
        if (x < box.left || x >= box.right) continue;
        const unsigned coverage =
            mono ? ((line[gx / 8] >> (7 - gx % 8)) & 1u) * 255u : line[gx];
        for (int c = 0; c < 3; ++c) {
          std::uint8_t& value = row[3 * x + c];
          // Scales each channel by (255 - coverage) / 255, rounded. Example: 255 with coverage 128
          // gives (32385 + 127) / 255 = 127.
          value = static_cast<std::uint8_t>((value * (255u - coverage) + 127u) / 255u);
        }
      }
    }
  }

  std::mutex mutex_;
  LibraryHandle library_;
  ConfigHandle config_;
  FontSetHandle fonts_;
  std::vector<Candidate> candidates_;  // faces before library_ goes: declared after it
  // Borrowed from candidates_; never null once construction succeeds.
  FT_Face primary_ = nullptr;
  int ascent_ = 0;
  int descent_ = 0;
};

}  // namespace

// The first call builds the font and may throw TextFontError.
TextExtent MeasureText(std::string_view utf8_text) {
  return DefaultFont::Instance().Measure(utf8_text);
}

void DrawTextOpaque(RgbRasterView raster, int left, int top, std::string_view utf8_text) {
  DefaultFont::Instance().Draw(raster, left, top, utf8_text);
}

}  // namespace zarvenna
