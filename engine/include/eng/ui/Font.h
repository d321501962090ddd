#pragma once
// A TrueType font whose glyphs are rasterised on demand, per pixel size, into atlas textures.
// A font that cannot be opened logs one error line and draws every glyph as a hollow box.
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Math.h"
#include "eng/render/Texture.h"

namespace eng::ui {

class Font {
 public:
  struct LineMetrics {
    float ascender = 0;    // pixels above the baseline
    float descender = 0;   // pixels below it, negative
    float lineHeight = 0;  // baseline to baseline, pixels
  };
  struct Glyph {
    float advance = 0;          // pixels
    int width = 0, height = 0;  // bitmap pixels
    int bearingX = 0;           // pen to the bitmap's left edge
    int bearingY = 0;           // baseline to the bitmap's top edge
    TextureRef texture;         // null for an empty glyph (a space)
    Vec2 uvTopLeft{0, 0}, uvBottomRight{0, 0};
    bool visible() const { return texture != nullptr && width > 0 && height > 0; }
  };

  /// Opens the font file at `path`. On failure it logs one error line naming the path and
  /// returns a font in fallback mode; never null. Owned by the caller; glyph textures live as
  /// long as the font.
  static std::shared_ptr<Font> Load(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  /// True when the file could not be opened and glyphs are boxes.
  bool isFallback() const;
  /// Metrics at `pixelSize` (the em size in pixels).
  LineMetrics Metrics(int pixelSize);
  /// The glyph of code point `cp` at `pixelSize`, rasterised on first use. The reference stays
  /// valid as long as the font.
  const Glyph& GetGlyph(char32_t cp, int pixelSize);
  /// Extra pen movement between `left` and `right`, pixels (0 without kerning data).
  float Kerning(char32_t left, char32_t right, int pixelSize);
  /// The atlas pages made so far.
  const std::vector<TextureRef>& pages() const;
  std::size_t glyphCount() const;

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string path_;
};

using FontRef = std::shared_ptr<Font>;

}  // namespace eng::ui
