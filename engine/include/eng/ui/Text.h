#pragma once
// A text label: rich text laid out in its box, one quad per visible character. The last built
// mesh is open to code (TextInfo): move and tint character quads, then push them back with
// UpdateVertexData without a new layout.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/render/Texture.h"
#include "eng/ui/Font.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/RichText.h"
#include "eng/ui/Sprite.h"

namespace eng::ui {

class SpriteAtlas;

struct TextCharacterInfo {
  char32_t character = 0;         // 0 for an inline sprite
  bool isVisible = false;         // has a quad
  bool isSprite = false;
  int materialReferenceIndex = 0;  // which mesh holds its quad
  int vertexIndex = 0;             // its first vertex there: bottom left, top left, top right, bottom right
  int lineNumber = 0;
  Vec2 bottomLeft{0, 0}, topRight{0, 0};  // quad corners, label space
  float origin = 0;                // pen x where it starts, label space
  float advance = 0;               // pen movement, canvas units
  float pointSize = 0;             // its font size, canvas units
  Vec4 color{1, 1, 1, 1};
};

struct TextMeshInfo {
  TextureRef texture;  // a glyph page or a sprite atlas page
  std::vector<Vec3> vertices;  // label space, canvas units, pivot at the origin
  std::vector<Vec2> uvs;
  std::vector<Vec4> colors;
  int vertexCount() const { return static_cast<int>(vertices.size()); }
};

struct TextLineInfo {
  int firstCharacterIndex = 0;
  int lastCharacterIndex = -1;
  float width = 0;      // canvas units, without trailing blanks
  float baseline = 0;   // label space y
  float ascender = 0, descender = 0;  // canvas units from the baseline (descender negative)
};

struct TextInfo {
  int characterCount = 0;
  int lineCount = 0;
  std::vector<TextCharacterInfo> characterInfo;
  std::vector<TextMeshInfo> meshInfo;
  std::vector<TextLineInfo> lineInfo;
};

/// Which parts UpdateVertexData pushes back.
enum class VertexData { Positions = 1, Colors = 2, All = 3 };

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  /// UTF-8; markup per RichText.h when `richText`.
  void SetText(std::string_view text);
  /// Canvas units (the em size).
  float fontSize() const { return fontSize_; }
  /// Canvas units; negative sizes become 0.
  void SetFontSize(float size);

  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrapping = true;
  bool richText = true;
  /// Multiplies the font's line height.
  float lineSpacing = 1.0f;
  /// Starts in the bold face.
  bool bold = false;
  /// Shrinks the size (from fontSizeMax down to fontSizeMin) until the text fits the box.
  bool autoSize = false;
  float fontSizeMin = 18.0f;  // canvas units, as fontSize
  float fontSizeMax = 72.0f;
  /// Null: the UI module's DejaVu Sans (regular and bold).
  FontRef font;
  FontRef boldFont;
  /// Where <sprite name=...> looks; null: the UI module's atlas.
  std::shared_ptr<SpriteAtlas> spriteAtlas;

  /// The last built layout and mesh (editable). It is rebuilt when drawn after a change, or now
  /// by ForceMeshUpdate.
  TextInfo& textInfo() { return info_; }
  const TextInfo& textInfo() const { return info_; }
  /// Lays the text out and rebuilds the mesh now, whatever changed.
  void ForceMeshUpdate();
  /// Copies textInfo's vertex positions and/or colours into the mesh that is drawn.
  void UpdateVertexData(VertexData what = VertexData::All);
  /// Same for one mesh.
  void UpdateGeometry(int meshIndex);
  /// The size the text wants in canvas units: its widest line unwrapped, and its height wrapped at
  /// the box width.
  float preferredWidth();
  float preferredHeight();
  /// The size in canvas units used by the last layout (differs from fontSize with autoSize).
  float renderedFontSize() const { return builtSize_; }

  void Populate(detail::DrawBuilder& out, const detail::Affine2& toScreen, Vec4 colorMul) override;

 protected:
  void OnColorChanged() override;

 private:
  struct Key {
    std::uint64_t textVersion = 0;
    float fontSize = 0, lineSpacing = 0, fontSizeMin = 0, fontSizeMax = 0;
    Vec2 boxSize{0, 0};
    float pixelScale = 0;
    int alignment = 0;
    bool wrap = false, rich = false, bold = false, autoSize = false;
    const void* font = nullptr;
    const void* boldFont = nullptr;
    const void* atlas = nullptr;
    int fontGeneration = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Key CurrentKey() const;
  void Rebuild(const Key& key);
  void Recolor();
  Vec4 CharColor(const RichChar& c) const;

  std::string text_;
  std::uint64_t textVersion_ = 1;
  float fontSize_ = 36.0f;
  float builtSize_ = 0;
  Key built_;
  bool everBuilt_ = false;
  bool colorDirty_ = false;
  TextInfo info_;
  std::vector<RichChar> chars_;  // the parsed text of the last build
  std::vector<TextMeshInfo> drawn_;  // what Populate draws
  Key prefKey_;
  bool prefValid_ = false;
  float prefWidth_ = 0, prefHeight_ = 0;
  void UpdatePreferred();
};

}  // namespace eng::ui
