/*
 * Turns the indexed vertices of a draw list into separate triangles and measures which points they
 * cover and how large they are. Commands are read in order and their vertices copied, so the
 * triangles stay valid after the list changes. Scissor rectangles are not applied, so coverage and
 * area describe the geometry before clipping.
 */
#pragma once
// Reads triangles back out of a draw list so tests can ask what area it covers.
#include <cmath>
#include <vector>

#include "eng/render/DrawList2D.h"

namespace uitest {

struct Tri {
  eng::Vertex2D v[3];
};

inline std::vector<Tri> Triangles(const eng::DrawList2D& list) {
  std::vector<Tri> out;
  for (const auto& cmd : list.commands)
    for (std::uint32_t i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3)
      out.push_back({{list.vertices[list.indices[i]], list.vertices[list.indices[i + 1]], list.vertices[list.indices[i + 2]]}});
  return out;
}

inline float Cross(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

inline bool Inside(const Tri& t, eng::Vec2 p) {
  float d1 = Cross(t.v[0].position, t.v[1].position, p);
  float d2 = Cross(t.v[1].position, t.v[2].position, p);
  float d3 = Cross(t.v[2].position, t.v[0].position, p);
  // Mixed signs mean the point is outside. Either winding works, and a point on an edge counts as
  // inside.
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

inline bool Covers(const std::vector<Tri>& tris, eng::Vec2 p) {
  for (const Tri& t : tris)
    if (Inside(t, p)) return true;
  return false;
}

// Overlapping triangles are each counted in full.
inline float Area(const std::vector<Tri>& tris) {
  float a = 0;
  for (const Tri& t : tris) a += 0.5f * std::abs(Cross(t.v[0].position, t.v[1].position, t.v[2].position));
  return a;
}

}  // namespace uitest
