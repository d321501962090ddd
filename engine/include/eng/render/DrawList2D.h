#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in screen pixels
// (origin bottom left, y up), in draw order, with optional scissor rectangles.
#include <cstdint>
#include <vector>

#include "eng/core/Math.h"
#include "eng/render/Texture.h"

namespace eng {

struct Vertex2D {
  Vec2 position;  // pixels
  Vec2 uv;        // texture coordinates, v = 0 at the image's top row
  Vec4 color;     // straight (not premultiplied) RGBA, 0..1
};

struct DrawCommand2D {
  TextureRef texture;      // null: a plain white texture
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  bool scissor = false;
  Vec4 scissorRect{0, 0, 0, 0};  // x, y, width, height in pixels
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawCommand2D> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace eng
