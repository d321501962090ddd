/*
 * Loads a face through FreeType, rasterises glyphs on demand and packs them into white texture
 * pages whose alpha holds the coverage. GetGlyph caches by size and code point, Rasterise fills a
 * miss, and Store puts the bitmap on the first page that takes it. If FreeType or the font file
 * fails to open, face stays null, and made-up metrics with one shared hollow box stand in. The
 * face has a single current pixel size, so code that reads scaled data calls SetSize first.
 */
#include "eng/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <unordered_map>

#include "eng/core/Log.h"
#include "ShelfPacker.h"

namespace eng::ui {

namespace {
constexpr int kPageSize = 1024;
constexpr int kGlyphPadding = 1;

// Code points that draw nothing: they get an advance but take no atlas space.
bool IsBlank(char32_t cp) { return cp <= 32 || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200B) || cp == 0x3000; }
}  // namespace

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int currentPx = 0;
  std::unordered_map<std::uint64_t, Glyph> glyphs;
  std::unordered_map<int, LineMetrics> metrics;
  std::vector<TextureRef> pages;
  std::vector<detail::ShelfPacker> packers;
  TextureRef box;  // the fallback glyph

  ~Impl() {
    // The face goes first, because FT_Done_FreeType also destroys the faces still open in the
    // library.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  bool fallback() const { return face == nullptr; }

  void SetSize(int px) {
    if (px == currentPx) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    currentPx = px;
  }

  // Copies a coverage bitmap into a page as white with that alpha.
  bool Store(int w, int h, const std::uint8_t* rows, int pitch, bool mono, Glyph& g) {
    IntRect r;
    size_t page = 0;
    // Tries the pages in order and adds one when they run out. The Fits test ends the loop for a
    // glyph too big for a page; without it, each new page would be refused in turn and the loop
    // would never stop.
    for (;; ++page) {
      if (page == pages.size()) {
        pages.push_back(std::make_shared<Texture>(eng::Image(kPageSize, kPageSize), "glyphs:" + std::to_string(page)));
        packers.emplace_back(kPageSize);
      }
      if (!packers[page].Fits(w, h, kGlyphPadding)) return false;
      if (packers[page].Allocate(w, h, kGlyphPadding, r)) break;
    }
    eng::Image& img = pages[page]->EditImage();
    for (int y = 0; y < h; ++y) {
      // FreeType may pad its rows, so step by pitch and not by w.
      const std::uint8_t* src = rows + static_cast<std::ptrdiff_t>(y) * pitch;
      for (int x = 0; x < w; ++x) {
        // Mono bitmaps hold eight pixels a byte, the leftmost in the high bit: x = 10 reads byte 1
        // shifted right by 5.
        std::uint8_t a = mono ? ((src[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0) : src[x];
        std::uint8_t* px = img.At(r.x + x, r.y + y);
        px[0] = px[1] = px[2] = 255;
        px[3] = a;
      }
    }
    g.texture = pages[page];
    g.uvTopLeft = {float(r.x) / kPageSize, float(r.y) / kPageSize};
    g.uvBottomRight = {float(r.x + w) / kPageSize, float(r.y + h) / kPageSize};
    return true;
  }

  Glyph Rasterise(char32_t cp, int px) {
    Glyph g;
    if (fallback()) {
      if (IsBlank(cp)) {
        g.advance = 0.3f * float(px);
        return g;
      }
      if (!box) {
        // A hollow square, stretched to each glyph's box.
        eng::Image img(16, 16);
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 16; ++x) {
            bool edge = x < 2 || y < 2 || x >= 14 || y >= 14;
            std::uint8_t* p = img.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = edge ? 255 : 0;
          }
        box = std::make_shared<Texture>(std::move(img), "glyphs:box");
      }
      // At 20 px the box is 11 wide and 14 high, with a left bearing of 1 and an advance of 13.
      g.width = std::max(1, static_cast<int>(std::lround(0.55f * float(px))));
      g.height = std::max(1, static_cast<int>(std::lround(0.7f * float(px))));
      g.bearingX = static_cast<int>(std::lround(0.05f * float(px)));
      g.bearingY = g.height;
      g.advance = 0.65f * float(px);
      g.texture = box;
      g.uvTopLeft = {0, 0};
      g.uvBottomRight = {1, 1};
      return g;
    }
    SetSize(px);
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // The glyph slot is reused by the next load, so everything needed is copied out before
    // returning. A failed load returns the default glyph, which GetGlyph caches like any other.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return g;
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    // FreeType gives advances in 1/64 pixel, so 640 means 10 pixels.
    g.advance = float(slot->advance.x) / 64.0f;
    g.bearingX = slot->bitmap_left;
    g.bearingY = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    if (g.width > 0 && g.height > 0 && !IsBlank(cp)) {
      bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
      if (!Store(g.width, g.height, bm.buffer, bm.pitch, mono, g)) {
        Log::Warning("Font: glyph U+", std::hex, static_cast<unsigned>(cp), std::dec, " at ", px,
                     " px does not fit an atlas page; drawn as nothing");
        // The advance is kept, so the text after the glyph still lands in its place.
        g.width = g.height = 0;
      }
    } else {
      g.width = g.height = 0;
    }
    return g;
  }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

// Returns a font even on failure; ask isFallback whether a real face was opened.
std::shared_ptr<Font> Font::Load(const std::string& path) {
  std::shared_ptr<Font> font(new Font());
  font->path_ = path;
  Impl& im = *font->impl_;
  FT_Error err = FT_Init_FreeType(&im.library);
  if (err != 0) {
    // Kept null so that the destructor does not close a library that never started.
    im.library = nullptr;
    Log::Error("Font: FreeType did not start (error ", err, "); labels use box glyphs");
    return font;
  }
  err = FT_New_Face(im.library, path.c_str(), 0, &im.face);
  if (err != 0) {
    im.face = nullptr;
    Log::Error("Font: cannot open '", path, "' (FreeType error ", err, "); labels use box glyphs");
  }
  return font;
}

bool Font::isFallback() const { return impl_->fallback(); }

Font::LineMetrics Font::Metrics(int px) {
  px = std::max(px, 1);
  auto it = impl_->metrics.find(px);
  if (it != impl_->metrics.end()) return it->second;
  LineMetrics m;
  if (impl_->fallback()) {
    m = {0.8f * float(px), -0.2f * float(px), 1.17f * float(px)};
  } else {
    impl_->SetSize(px);
    const FT_Size_Metrics& sm = impl_->face->size->metrics;
    m = {float(sm.ascender) / 64.0f, float(sm.descender) / 64.0f, float(sm.height) / 64.0f};
  }
  impl_->metrics.emplace(px, m);
  return m;
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int px) {
  px = std::max(px, 1);
  // The size sits in the high 32 bits and the code point in the low 32, so one character at two
  // sizes makes two entries.
  const std::uint64_t key = (std::uint64_t(static_cast<std::uint32_t>(px)) << 32) | std::uint64_t(cp);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;
  // The returned reference outlives later insertions, because unordered_map does not move its
  // elements when it rehashes.
  return impl_->glyphs.emplace(key, impl_->Rasterise(cp, px)).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int px) {
  if (impl_->fallback() || !FT_HAS_KERNING(impl_->face)) return 0;
  // FT_KERNING_DEFAULT scales to the face's current size, which another call may have changed.
  impl_->SetSize(std::max(px, 1));
  FT_Vector delta{0, 0};
  FT_UInt l = FT_Get_Char_Index(impl_->face, left), r = FT_Get_Char_Index(impl_->face, right);
  if (FT_Get_Kerning(impl_->face, l, r, FT_KERNING_DEFAULT, &delta) != 0) return 0;
  return float(delta.x) / 64.0f;
}

const std::vector<TextureRef>& Font::pages() const { return impl_->pages; }
std::size_t Font::glyphCount() const { return impl_->glyphs.size(); }

}  // namespace eng::ui
