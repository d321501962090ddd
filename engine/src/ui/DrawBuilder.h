#pragma once
// Appends UI triangles to a DrawList2D, starting a new command only when the texture or the
// scissor rectangle changes, so runs of graphics on one atlas page draw in one call.
#include <cstdint>

#include "eng/render/DrawList2D.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui::detail {

class DrawBuilder {
 public:
  explicit DrawBuilder(DrawList2D& list) : list_(list) {}

  void SetClip(bool on, const Rect& r) {
    clipOn_ = on;
    clip_ = on ? Vec4(r.x, r.y, r.width, r.height) : Vec4(0, 0, 0, 0);
  }
  void SetTexture(const TextureRef& t) { texture_ = t; }

  std::uint32_t Vertex(Vec2 p, Vec2 uv, Vec4 c) {
    auto i = static_cast<std::uint32_t>(list_.vertices.size());
    list_.vertices.push_back({p, uv, c});
    return i;
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    Ensure();
    list_.indices.push_back(a);
    list_.indices.push_back(b);
    list_.indices.push_back(c);
    list_.commands.back().indexCount += 3;
  }
  /// Four vertices from `first` in the order bottom left, top left, top right, bottom right.
  void Quad(std::uint32_t first) {
    Triangle(first, first + 1, first + 2);
    Triangle(first + 2, first + 3, first);
  }

 private:
  void Ensure() {
    if (!list_.commands.empty()) {
      const DrawCommand2D& last = list_.commands.back();
      if (last.texture == texture_ && last.scissor == clipOn_ && last.scissorRect == clip_) return;
    }
    DrawCommand2D cmd;
    cmd.texture = texture_;
    cmd.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    cmd.scissor = clipOn_;
    cmd.scissorRect = clip_;
    list_.commands.push_back(std::move(cmd));
  }

  DrawList2D& list_;
  TextureRef texture_;
  bool clipOn_ = false;
  Vec4 clip_{0, 0, 0, 0};
};

}  // namespace eng::ui::detail
