/*
 * Turns a label's string into coloured quads and hands them to the draw builder. Populate compares
 * a Key of the layout's inputs with the one last built, then rebuilds, recolours or reuses the
 * result. Rebuild parses the text and runs Typeset, which measures characters, breaks lines,
 * measures lines and emits quads. info_ holds the layout and drawn_ the copy that is drawn, so
 * edits to the meshes in info_ show only after UpdateVertexData or UpdateGeometry.
 */
#include "eng/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/UiModule.h"
#include "DrawBuilder.h"

namespace eng::ui {

namespace {

// A line may end after one of these. A no-break space is not among them, so it holds its
// neighbours together.
bool IsBreakable(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
bool IsNewline(char32_t c) { return c == '\n'; }

// regular and bold must both be set before Typeset, which dereferences them; atlas may be null.
struct Faces {
  FontRef regular, bold;
  std::shared_ptr<SpriteAtlas> atlas;
};

struct Measured {
  float advance = 0, ascender = 0, descender = 0, lineHeight = 0;
  // Keeps the address of what GetGlyph returned, so a glyph must stay in place while later ones
  // are fetched.
  const Font::Glyph* glyph = nullptr;
  SpriteRef sprite;
  float unit = 1;  // canvas units per glyph pixel
  float size = 0;
};

struct Params {
  float size = 0;
  Rect box;
  // Glyph pixels per canvas unit.
  float scale = 1;
  bool wrap = true;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

// A half-open range of characters; a newline or blank that ends the line belongs to it.
struct Line {
  size_t begin, end;
};

struct LineMetrics {
  float ascender, descender, height, width, offset;  // offset: top of the block to the baseline
};

// Glyph pixels for a size in canvas units.
int Pixels(const Params& p, float size) { return std::max(1, static_cast<int>(std::lround(size * p.scale))); }

// Each character's size, advance and vertical metrics, its glyph or sprite; then the kerning.
std::vector<Measured> MeasureChars(const std::vector<RichChar>& chars, const Params& p, Faces& faces) {
  const size_t n = chars.size();
  std::vector<Measured> m(n);
  // An explicit size wins over a percentage, and that over the label's size: 150 percent of 20
  // gives 30.
  auto sizeOf = [&](const RichChar& c) {
    if (c.size > 0) return c.size;
    if (c.sizePercent > 0) return p.size * c.sizePercent / 100.0f;
    return p.size;
  };
  for (size_t i = 0; i < n; ++i) {
    const RichChar& c = chars[i];
    Measured& mc = m[i];
    mc.size = sizeOf(c);
    const int px = Pixels(p, mc.size);
    // Undoes the rounding to whole pixels: size 15 at scale 1.5 is fetched at 23 pixels, and a
    // unit of 15/23 brings the layout back to 15.
    mc.unit = mc.size / float(px);
    Font& face = *(c.bold ? faces.bold : faces.regular);
    Font::LineMetrics lm = face.Metrics(px);
    mc.ascender = lm.ascender * mc.unit;
    mc.descender = lm.descender * mc.unit;
    mc.lineHeight = lm.lineHeight * mc.unit;
    if (c.isSprite()) {
      mc.sprite = faces.atlas ? faces.atlas->Find(c.sprite) : nullptr;
      if (!mc.sprite) {
        UiModule::Get().WarnOnce("sprite:" + c.sprite, "Text: no sprite named '" + c.sprite + "' in the sprite atlas; drawn as nothing");
        // The advance stays 0, so the missing sprite takes no width, but its vertical metrics
        // still count for the line.
        continue;
      }
      Vec2 ss = mc.sprite->size();
      float h = mc.ascender - mc.descender;
      // The sprite fills the height from descender to ascender and keeps its proportions: 32 by 16
      // in a height of 20 is 40 wide, plus a small gap after it.
      mc.advance = (ss.y > 0 ? h * ss.x / ss.y : 0) + 0.08f * mc.size;
    } else if (IsNewline(c.codepoint)) {
      mc.advance = 0;
    } else {
      // A tab borrows the space glyph and advances four times as far.
      char32_t cp = c.codepoint == '\t' ? U' ' : c.codepoint;
      mc.glyph = &face.GetGlyph(cp, px);
      mc.advance = mc.glyph->advance * mc.unit * (c.codepoint == '\t' ? 4.0f : 1.0f);
    }
  }
  // Kerning moves the pen between two glyphs of the same face and size.
  for (size_t i = 1; i < n; ++i) {
    const RichChar &a = chars[i - 1], &b = chars[i];
    if (a.isSprite() || b.isSprite() || a.bold != b.bold || m[i - 1].size != m[i].size || !m[i - 1].glyph) continue;
    Font& face = *(a.bold ? faces.bold : faces.regular);
    // Added to the earlier character's advance before lines are broken, so wrapping, widths and
    // pen positions all include it.
    m[i - 1].advance += face.Kerning(a.codepoint, b.codepoint, Pixels(p, m[i].size)) * m[i].unit;
  }

  return m;
}

// Greedy line breaking: at the last blank that fits, else before the character that overflows.
std::vector<Line> BreakLines(const std::vector<RichChar>& chars, const std::vector<Measured>& m, const Params& p) {
  const size_t n = chars.size();
  std::vector<Line> lines;
  // Without a positive width, wrapping would put nearly every character on a line of its own.
  const bool wrap = p.wrap && p.box.width > 0;
  size_t lineStart = 0;
  float x = 0;
  // Index of the last blank on the current line, or -1 when there is none.
  long lastBreak = -1;
  for (size_t i = 0; i < n; ++i) {
    const char32_t cp = chars[i].codepoint;
    if (!chars[i].isSprite() && IsNewline(cp)) {
      lines.push_back({lineStart, i + 1});
      lineStart = i + 1;
      x = 0;
      lastBreak = -1;
      continue;
    }
    const bool blank = !chars[i].isSprite() && IsBreakable(cp);
    // Blanks may run past the edge, since MeasureLines leaves trailing ones out of the width. The
    // test against lineStart gives each wrapped line at least one character, even in a box
    // narrower than that character. With advances of 10 and a box of 45, "ab cd" overflows at d
    // and splits into "ab " and "cd".
    if (wrap && !blank && i > lineStart && x + m[i].advance > p.box.width + 1e-3f) {
      if (lastBreak >= static_cast<long>(lineStart)) {
        lines.push_back({lineStart, static_cast<size_t>(lastBreak) + 1});
        lineStart = static_cast<size_t>(lastBreak) + 1;
      } else {
        lines.push_back({lineStart, i});
        lineStart = i;
      }
      x = 0;
      // The characters carried over to the new line already take up part of its width.
      for (size_t k = lineStart; k < i; ++k) x += m[k].advance;
      lastBreak = -1;
    }
    x += m[i].advance;
    if (blank) lastBreak = static_cast<long>(i);
  }
  // Empty text still gets one line, which Typeset relies on, and a final newline opens an empty
  // one: "a" plus a newline gives the ranges 0 to 2 and 2 to 2.
  if (lineStart < n || lines.empty() || (n > 0 && IsNewline(chars[n - 1].codepoint) && !chars[n - 1].isSprite()))
    lines.push_back({lineStart, n});

  return lines;
}

// Line metrics: the tallest character sets the line; empty lines use the label's size. The
// first baseline sits one ascender below the top, each next one a line height lower, and the
// block ends one descender below the last. `widest` gets the widest line.
std::vector<LineMetrics> MeasureLines(const std::vector<RichChar>& chars, const std::vector<Measured>& m,
                                      const std::vector<Line>& lines, const Params& p, Faces& faces, float& widest) {
  std::vector<LineMetrics> lm(lines.size());
  Font::LineMetrics base = faces.regular->Metrics(Pixels(p, p.size));
  const float baseUnit = p.size / float(Pixels(p, p.size));
  widest = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    LineMetrics& L = lm[l];
    L = {base.ascender * baseUnit, base.descender * baseUnit, base.lineHeight * baseUnit, 0, 0};
    bool any = false;
    float w = 0, wNoTrail = 0;
    for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
      if (!chars[i].isSprite() && IsNewline(chars[i].codepoint)) continue;
      // The first character replaces the label's metrics instead of being compared with them, so a
      // line of small characters only is lower than the label's own size.
      if (!any) {
        L.ascender = m[i].ascender, L.descender = m[i].descender, L.height = m[i].lineHeight;
        any = true;
      } else {
        L.ascender = std::max(L.ascender, m[i].ascender);
        L.descender = std::min(L.descender, m[i].descender);
        L.height = std::max(L.height, m[i].lineHeight);
      }
      w += m[i].advance;
      // The width stops at the last character that is not a blank, so trailing blanks do not shift
      // centred or right-aligned lines.
      if (chars[i].isSprite() || !IsBreakable(chars[i].codepoint)) wNoTrail = w;
    }
    L.width = wNoTrail;
    L.height *= p.lineSpacing;
    // Line spacing acts between baselines only and leaves the first line in place: with ascender
    // 18 and height 24 the baselines lie at 18, 42 and 66.
    L.offset = l == 0 ? L.ascender : lm[l - 1].offset + L.height;
    widest = std::max(widest, L.width);
  }
  return lm;
}

// Places every character on its line and fills `info`: characters, lines, and one quad mesh per
// texture.
void Emit(const std::vector<RichChar>& chars, const std::vector<Measured>& m, const std::vector<Line>& lines,
          const std::vector<LineMetrics>& lm, const Params& p, float total,
          const std::function<Vec4(const RichChar&)>& colorOf, TextInfo& info) {
  const size_t n = chars.size();
  info.characterCount = static_cast<int>(n);
  // The single line laid out for empty text is reported as none.
  info.lineCount = n == 0 ? 0 : static_cast<int>(lines.size());
  info.characterInfo.assign(n, {});
  info.meshInfo.clear();
  info.lineInfo.clear();
  // Finds the mesh for a texture or appends one; since meshes are only appended, indices already
  // stored stay right.
  auto meshFor = [&info](const TextureRef& tex) {
    for (size_t k = 0; k < info.meshInfo.size(); ++k)
      if (info.meshInfo[k].texture == tex) return static_cast<int>(k);
    info.meshInfo.push_back({});
    info.meshInfo.back().texture = tex;
    return static_cast<int>(info.meshInfo.size() - 1);
  };
  const Vec2 align = AnchorFraction(p.alignment);
  // align.y is 1 for the top and 0 for the bottom. A block 40 high, centred in a box from 0 to
  // 100, gets its top at 100 - 60 * 0.5 = 70.
  const float top = p.box.y + p.box.height - (p.box.height - total) * (1.0f - align.y);
  for (size_t l = 0; l < lines.size() && n > 0; ++l) {
    const LineMetrics& L = lm[l];
    const float baseline = top - L.offset;
    // The last index is inclusive here, so an empty line's last index is one less than its first.
    info.lineInfo.push_back({static_cast<int>(lines[l].begin), static_cast<int>(lines[l].end) - 1, L.width, baseline,
                             L.ascender, L.descender});
    float pen = p.box.x + (p.box.width - L.width) * align.x;
    for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
      const RichChar& c = chars[i];
      const Measured& mc = m[i];
      TextCharacterInfo& ci = info.characterInfo[i];
      ci.character = c.isSprite() ? 0 : c.codepoint;
      ci.isSprite = c.isSprite();
      ci.lineNumber = static_cast<int>(l);
      ci.origin = pen;
      ci.advance = mc.advance;
      ci.pointSize = mc.size;
      ci.color = colorOf(c);
      // Default corners for characters with nothing to draw, such as blanks; a visible one gets
      // its quad's corners below.
      ci.bottomLeft = {pen, baseline + mc.descender};
      ci.topRight = {pen + mc.advance, baseline + mc.ascender};
      Vec2 lo, hi, uvLo, uvHi;
      TextureRef tex;
      if (mc.sprite) {
        lo = {pen, baseline + mc.descender};
        // Takes off the gap that MeasureChars added, so the image is not stretched over it.
        hi = {pen + mc.advance - 0.08f * mc.size, baseline + mc.ascender};
        uvLo = mc.sprite->uvLowerLeft();
        uvHi = mc.sprite->uvUpperRight();
        tex = mc.sprite->texture;
      } else if (mc.glyph && mc.glyph->visible()) {
        const Font::Glyph& g = *mc.glyph;
        lo.x = pen + float(g.bearingX) * mc.unit;
        // bearingY runs from the baseline up to the glyph's top, so the quad is built downwards
        // from there.
        hi.y = baseline + float(g.bearingY) * mc.unit;
        hi.x = lo.x + float(g.width) * mc.unit;
        lo.y = hi.y - float(g.height) * mc.unit;
        uvLo = {g.uvTopLeft.x, g.uvBottomRight.y};
        uvHi = {g.uvBottomRight.x, g.uvTopLeft.y};
        tex = g.texture;
      }
      if (tex) {
        ci.isVisible = true;
        ci.bottomLeft = lo;
        ci.topRight = hi;
        ci.materialReferenceIndex = meshFor(tex);
        TextMeshInfo& mesh = info.meshInfo[static_cast<size_t>(ci.materialReferenceIndex)];
        ci.vertexIndex = mesh.vertexCount();
        // Lower left, upper left, upper right, lower right. The uvs follow the same order, and
        // Recolor and Populate count on four consecutive vertices per character.
        mesh.vertices.insert(mesh.vertices.end(), {Vec3(lo.x, lo.y, 0), Vec3(lo.x, hi.y, 0), Vec3(hi.x, hi.y, 0), Vec3(hi.x, lo.y, 0)});
        mesh.uvs.insert(mesh.uvs.end(), {Vec2(uvLo.x, uvLo.y), Vec2(uvLo.x, uvHi.y), Vec2(uvHi.x, uvHi.y), Vec2(uvHi.x, uvLo.y)});
        mesh.colors.insert(mesh.colors.end(), 4, ci.color);
      }
      pen += mc.advance;
    }
  }
}

// Lays `chars` out in `p.box`; fills `out` when given. Returns the content's width (widest
// line) and height.
Vec2 Typeset(const std::vector<RichChar>& chars, const Params& p, Faces& faces, TextInfo* out,
             const std::function<Vec4(const RichChar&)>& colorOf) {
  const std::vector<Measured> m = MeasureChars(chars, p, faces);
  const std::vector<Line> lines = BreakLines(chars, m, p);
  ENG_ASSERT(!lines.empty(), "even an empty label has one line");
  float widest = 0;
  const std::vector<LineMetrics> lm = MeasureLines(chars, m, lines, p, faces, widest);
  // The descender is negative below the baseline, so subtracting it adds depth: an offset of 42
  // and a descender of -6 give 48.
  const float total = chars.empty() ? 0.0f : lm.back().offset - lm.back().descender;
  // Without an output only the size is worked out, which the auto-size search and UpdatePreferred
  // use.
  if (out) Emit(chars, m, lines, lm, p, total, colorOf, *out);
  return {widest, total};
}

}  // namespace

void Text::SetText(std::string_view t) {
  if (t == text_) return;
  text_ = std::string(t);
  // The Key compares this counter instead of the whole string.
  ++textVersion_;
}

void Text::SetFontSize(float size) { fontSize_ = std::max(size, 0.0f); }

// Colour is not part of the Key, so this flag lets Populate recolour the quads without a new
// layout.
void Text::OnColorChanged() { colorDirty_ = true; }

Vec4 Text::CharColor(const RichChar& c) const {
  Vec4 base = color();
  // A sprite keeps its own colours unless the character sets one; the label adds just its alpha.
  // Alphas multiply, so 0.5 on a character and 0.5 on the label give 0.25.
  if (c.isSprite()) return c.hasColor ? Vec4(Vec3(c.color), c.color.w * base.w) : Vec4(1, 1, 1, base.w);
  return c.hasColor ? Vec4(Vec3(c.color), c.color.w * base.w) : base;
}

// Gathers the inputs whose change calls for a new layout. A new layout setting must be added here,
// or Populate and UpdatePreferred go on using stale results.
Text::Key Text::CurrentKey() const {
  Key k;
  k.textVersion = textVersion_;
  k.fontSize = fontSize_;
  k.lineSpacing = lineSpacing;
  k.fontSizeMin = fontSizeMin;
  k.fontSizeMax = fontSizeMax;
  k.boxSize = rectTransform().rect().size();
  Canvas* c = rectTransform().canvas();
  k.pixelScale = c ? c->scaleFactor() : 1.0f;
  k.alignment = static_cast<int>(alignment);
  k.wrap = wordWrapping;
  k.rich = richText;
  k.bold = bold;
  k.autoSize = autoSize;
  k.font = font.get();
  k.boldFont = boldFont.get();
  k.atlas = spriteAtlas.get();
  k.fontGeneration = UiModule::Get().fontGeneration();
  return k;
}

void Text::Rebuild(const Key& key) {
  UiModule& ui = UiModule::Get();
  Faces faces;
  faces.regular = font ? font : ui.DefaultFont(false);
  // A label with its own font but no bold one uses that font for bold text as well.
  faces.bold = boldFont ? boldFont : (font ? font : nullptr);
  chars_ = ParseRichText(text_, richText);
  bool anyBold = bold;
  for (RichChar& c : chars_) {
    c.bold = c.bold || bold;
    anyBold = anyBold || c.bold;
  }
  // The default bold font is requested only when some character needs it; otherwise regular fills
  // the slot so that it is never null.
  if (!faces.bold) faces.bold = anyBold ? ui.DefaultFont(true) : faces.regular;
  faces.atlas = spriteAtlas ? spriteAtlas : ui.spriteAtlas();

  Params p;
  p.box = rectTransform().rect();
  p.scale = key.pixelScale > 0 ? key.pixelScale : 1.0f;
  p.wrap = wordWrapping;
  p.lineSpacing = lineSpacing;
  p.alignment = alignment;
  p.size = fontSize_;
  auto colorOf = [this](const RichChar& c) { return CharColor(c); };
  if (autoSize) {
    auto fits = [&](float size) {
      Params q = p;
      q.size = size;
      Vec2 s = Typeset(chars_, q, faces, nullptr, colorOf);
      return s.y <= p.box.height + 1e-3f && s.x <= p.box.width + 1e-3f;
    };
    float lo = std::min(fontSizeMin, fontSizeMax), hi = std::max(fontSizeMin, fontSizeMax);
    // The largest size is tried first, so text that fits at it needs no search.
    if (fits(hi)) {
      p.size = hi;
    } else {
      // Each round halves the range, so a span of 64 narrows to 0.0625 after ten. lo ends as the
      // largest size found to fit, or as the untested minimum when none did.
      for (int it = 0; it < 10; ++it) {
        float mid = 0.5f * (lo + hi);
        (fits(mid) ? lo : hi) = mid;
      }
      p.size = lo;
    }
  }
  builtSize_ = p.size;
  Typeset(chars_, p, faces, &info_, colorOf);
  // Replaces the drawn copy entirely, including vertices edited since the last build.
  drawn_ = info_.meshInfo;
  built_ = key;
  everBuilt_ = true;
  colorDirty_ = false;
}

void Text::Recolor() {
  // Relies on chars_ and characterInfo coming from the same Rebuild, so that index i means the
  // same character in both.
  for (size_t i = 0; i < info_.characterInfo.size() && i < chars_.size(); ++i) {
    TextCharacterInfo& ci = info_.characterInfo[i];
    ci.color = CharColor(chars_[i]);
    if (!ci.isVisible) continue;
    auto mi = static_cast<size_t>(ci.materialReferenceIndex);
    auto vi = static_cast<size_t>(ci.vertexIndex);
    // Both copies are updated, with bounds checks because their arrays can differ in length.
    for (auto* meshes : {&info_.meshInfo, &drawn_})
      if (mi < meshes->size() && vi + 4 <= (*meshes)[mi].colors.size())
        std::fill_n((*meshes)[mi].colors.begin() + static_cast<std::ptrdiff_t>(vi), 4, ci.color);
  }
  colorDirty_ = false;
}

// Lays the text out again even when the Key has not changed, which discards edits made to the
// meshes in info_.
void Text::ForceMeshUpdate() { Rebuild(CurrentKey()); }

// Textures and uvs are copied every time, positions and colours only when asked for.
void Text::UpdateVertexData(VertexData what) {
  drawn_.resize(info_.meshInfo.size());
  for (size_t i = 0; i < info_.meshInfo.size(); ++i) {
    drawn_[i].texture = info_.meshInfo[i].texture;
    drawn_[i].uvs = info_.meshInfo[i].uvs;
    if (static_cast<int>(what) & static_cast<int>(VertexData::Positions)) drawn_[i].vertices = info_.meshInfo[i].vertices;
    if (static_cast<int>(what) & static_cast<int>(VertexData::Colors)) drawn_[i].colors = info_.meshInfo[i].colors;
  }
}

void Text::UpdateGeometry(int meshIndex) {
  if (meshIndex < 0 || static_cast<size_t>(meshIndex) >= info_.meshInfo.size()) return;
  drawn_.resize(info_.meshInfo.size());
  drawn_[static_cast<size_t>(meshIndex)] = info_.meshInfo[static_cast<size_t>(meshIndex)];
}

void Text::UpdatePreferred() {
  Key k = CurrentKey();
  // Cached under its own Key, independent of built_, so asking for a preferred size does not
  // trigger or hide a rebuild.
  if (prefValid_ && k == prefKey_) return;
  UiModule& ui = UiModule::Get();
  Faces faces;
  faces.regular = font ? font : ui.DefaultFont(false);
  // Parsed into a local list, because chars_ must keep matching info_ for Recolor.
  std::vector<RichChar> chars = ParseRichText(text_, richText);
  bool anyBold = bold;
  for (RichChar& c : chars) {
    c.bold = c.bold || bold;
    anyBold = anyBold || c.bold;
  }
  faces.bold = boldFont ? boldFont : (font ? font : (anyBold ? ui.DefaultFont(true) : faces.regular));
  faces.atlas = spriteAtlas ? spriteAtlas : ui.spriteAtlas();
  Params p;
  p.box = rectTransform().rect();
  p.scale = k.pixelScale > 0 ? k.pixelScale : 1.0f;
  p.lineSpacing = lineSpacing;
  // Uses the set font size even with autoSize on.
  p.size = fontSize_;
  auto colorOf = [](const RichChar&) { return Vec4(1); };
  // The width is measured unwrapped, so it is what the longest line would like to have; the height
  // is then measured with the label's own wrapping at the current box width.
  p.wrap = false;
  prefWidth_ = Typeset(chars, p, faces, nullptr, colorOf).x;
  p.wrap = wordWrapping;
  prefHeight_ = Typeset(chars, p, faces, nullptr, colorOf).y;
  prefKey_ = k;
  prefValid_ = true;
}

float Text::preferredWidth() {
  UpdatePreferred();
  return prefWidth_;
}

float Text::preferredHeight() {
  UpdatePreferred();
  return prefHeight_;
}

void Text::Populate(detail::DrawBuilder& out, const detail::Affine2& m, Vec4 colorMul) {
  Key k = CurrentKey();
  if (!everBuilt_ || !(k == built_)) Rebuild(k);
  else if (colorDirty_) Recolor();
  for (const TextMeshInfo& mesh : drawn_) {
    // Takes the shortest of the three arrays, rounded down to whole quads, so lengths of 8, 8 and
    // 6 draw one quad.
    const size_t count = std::min({mesh.vertices.size(), mesh.uvs.size(), mesh.colors.size()}) / 4 * 4;
    if (count == 0) continue;
    out.SetTexture(mesh.texture);
    for (size_t v = 0; v < count; v += 4) {
      std::uint32_t first = 0;
      for (size_t k2 = 0; k2 < 4; ++k2) {
        const Vec3& p = mesh.vertices[v + k2];
        // colorMul is applied on the way out and not stored, so changing it needs neither a
        // rebuild nor a recolour.
        auto idx = out.Vertex(m(p.x, p.y), mesh.uvs[v + k2], mesh.colors[v + k2] * colorMul);
        if (k2 == 0) first = idx;
      }
      // Only the first index is passed, so the quad's four vertices must be added one after
      // another.
      out.Quad(first);
    }
  }
}

}  // namespace eng::ui
