#pragma once
// Sprites: named regions of a texture, and the atlas that packs painted or loaded images into
// one or a few textures. Text labels look sprites up by name for their <sprite name="..."> tags.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eng/core/Math.h"
#include "eng/render/Texture.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui {

namespace detail {
class ShelfPacker;
}

struct Sprite {
  std::string name;
  TextureRef texture;
  IntRect rect;                 // pixels of the texture, top-left origin
  Vec4 border{0, 0, 0, 0};      // 9-slice insets in pixels: left, bottom, right, top
  Vec2 pivot{0.5f, 0.5f};       // 0..1 of the rect from its lower left; stored, not read by drawing

  /// Pixels of the texture.
  Vec2 size() const { return {float(rect.width), float(rect.height)}; }
  /// Texture coordinates of the lower-left and upper-right corners (v = 0 at the top row).
  Vec2 uvLowerLeft() const;
  Vec2 uvUpperRight() const;
  /// Texture coordinates of a pixel offset (x right, y up) from the sprite's lower-left corner.
  Vec2 UvAt(float px, float py) const;
};

using SpriteRef = std::shared_ptr<const Sprite>;

class SpriteAtlas {
 public:
  /// Pages are `pageSize`² RGBA textures named after the atlas.
  explicit SpriteAtlas(std::string name = "ui-atlas", int pageSize = 1024);
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  /// Copies `image` into a page and registers it as `name` (replacing an earlier one).
  /// An image larger than a page is refused with an error line and a null result.
  SpriteRef Add(const std::string& name, const eng::Image& image, Vec4 border = {0, 0, 0, 0}, Vec2 pivot = {0.5f, 0.5f});
  /// Reserves a transparent `width`×`height` region, lets `paint` draw into it on the page
  /// image, and registers the result as `name`.
  SpriteRef Paint(const std::string& name, int width, int height,
                  const std::function<void(eng::Image&, IntRect)>& paint, Vec4 border = {0, 0, 0, 0});
  /// The sprite called `name`, or null.
  SpriteRef Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }

  const std::vector<TextureRef>& pages() const { return pages_; }
  const std::string& name() const { return name_; }
  std::size_t spriteCount() const { return sprites_.size(); }

 private:
  // Finds room for w×h pixels; returns the page index and the region, or -1.
  int Allocate(int w, int h, IntRect& out);

  std::string name_;
  int pageSize_;
  std::vector<TextureRef> pages_;
  std::vector<detail::ShelfPacker> packers_;
  std::unordered_map<std::string, SpriteRef> sprites_;
};

}  // namespace eng::ui
