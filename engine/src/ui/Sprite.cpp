/*
 * Packs sprites into shared square texture pages and finds them by name. Paint reserves a region
 * through Allocate, lets a callback draw into it, extrudes the edges and records the sprite; Add
 * is Paint with a callback that copies an image. pages_ and packers_ run in parallel, so an index
 * from Allocate holds for both.
 */
#include "eng/ui/Sprite.h"

#include <algorithm>
#include <cstring>

#include "eng/core/Log.h"
#include "ShelfPacker.h"

namespace eng::ui {

namespace {
constexpr int kPadding = 2;  // pixels around each sprite; edges are repeated into it

// Repeats the region's outer pixels into its padding so filtering at the edge never reads a
// neighbour.
void Extrude(eng::Image& img, IntRect r) {
  for (int y = r.y - kPadding; y < r.y + r.height + kPadding; ++y) {
    if (y < 0 || y >= img.height) continue;
    const int sy = std::clamp(y, r.y, r.y + r.height - 1);
    for (int x = r.x - kPadding; x < r.x + r.width + kPadding; ++x) {
      if (x < 0 || x >= img.width) continue;
      if (y == sy && x >= r.x && x < r.x + r.width) {
        // The loop's increment then lands on the right padding: with r.x 10 and width 4, x jumps
        // from 10 to 13 and goes on at 14.
        x = r.x + r.width - 1;  // skip the inside
        continue;
      }
      std::memcpy(img.At(x, y), img.At(std::clamp(x, r.x, r.x + r.width - 1), sy), 4);
    }
  }
}
}  // namespace

Vec2 Sprite::UvAt(float px, float py) const {
  float w = texture ? float(texture->width()) : 1.0f;
  float h = texture ? float(texture->height()) : 1.0f;
  // py counts up from the sprite's bottom while rect counts rows down, so v is flipped: with y 10
  // and height 20, py 0 gives row 30 and py 20 gives row 10.
  return {(float(rect.x) + px) / w, (float(rect.y + rect.height) - py) / h};
}
Vec2 Sprite::uvLowerLeft() const { return UvAt(0, 0); }
Vec2 Sprite::uvUpperRight() const { return UvAt(float(rect.width), float(rect.height)); }

SpriteAtlas::SpriteAtlas(std::string name, int pageSize) : name_(std::move(name)), pageSize_(std::max(pageSize, 16)) {}
SpriteAtlas::~SpriteAtlas() = default;

int SpriteAtlas::Allocate(int w, int h, IntRect& out) {
  // This check also ends the loop below: whatever passes it fits on a fresh page.
  if (w <= 0 || h <= 0 || w + 2 * kPadding > pageSize_ || h + 2 * kPadding > pageSize_) return -1;
  for (size_t p = 0;; ++p) {
    if (p == pages_.size()) {
      pages_.push_back(std::make_shared<Texture>(eng::Image(pageSize_, pageSize_), name_ + ":" + std::to_string(p)));
      packers_.emplace_back(pageSize_);
    }
    if (packers_[p].Allocate(w, h, kPadding, out)) return static_cast<int>(p);
  }
}

SpriteRef SpriteAtlas::Paint(const std::string& name, int width, int height,
                             const std::function<void(eng::Image&, IntRect)>& paint, Vec4 border) {
  IntRect r;
  int page = Allocate(width, height, r);
  if (page < 0) {
    Log::Error("SpriteAtlas '", name_, "': sprite '", name, "' (", width, "x", height, ") does not fit a ", pageSize_,
               " page; skipped");
    return nullptr;
  }
  eng::Image& img = pages_[static_cast<size_t>(page)]->EditImage();
  if (paint) paint(img, r);
  // Must follow paint, since it copies the finished edge pixels outwards.
  Extrude(img, r);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = pages_[static_cast<size_t>(page)];
  sprite->rect = r;
  sprite->border = border;
  // A repeated name replaces the entry; the earlier region stays taken, and references already
  // handed out keep the old sprite alive.
  sprites_[name] = sprite;
  return sprite;
}

SpriteRef SpriteAtlas::Add(const std::string& name, const eng::Image& image, Vec4 border, Vec2 pivot) {
  SpriteRef s = Paint(name, image.width, image.height, [&image](eng::Image& img, IntRect r) {
    for (int y = 0; y < r.height; ++y) std::memcpy(img.At(r.x, r.y + y), image.At(0, y), static_cast<size_t>(r.width) * 4);
  }, border);
  // The map shares this object, so Find returns the sprite with its pivot too.
  if (s) std::const_pointer_cast<Sprite>(s)->pivot = pivot;
  return s;
}

SpriteRef SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace eng::ui
