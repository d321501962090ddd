#pragma once
// Procedural meshes for content: primitives, revolved profiles, swept paths, and merging several
// pieces into one mesh with their own transforms and colours. Every mesh is centred on its own
// origin unless said otherwise, has unit normals and uvs, and winds its triangles clockwise seen
// from outside. Sizes and radii are in world units (metres).
#include <vector>

#include "eng/core/Math.h"
#include "eng/render/Mesh.h"

namespace eng::MeshBuilder {

/// A box of `size` (world units) centred on the origin; flat faces.
/// Each face carries the whole image: on the four upright faces the image stands upright and
/// reads left to right seen from outside the -z face (the one a +z-looking camera meets).
MeshRef Box(Vec3 size = {1, 1, 1});
/// A box whose edges and corners are rounded by `radius` (clamped to half the smallest side),
/// with `segments` steps per quarter round.
MeshRef RoundedBox(Vec3 size, float radius, int segments = 3);
/// A UV sphere.
MeshRef Sphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
/// A capsule along y: total height `height` (at least 2 × radius), hemispherical ends.
MeshRef Capsule(float radius = 0.5f, float height = 2.0f, int longitude = 20, int capRings = 6);
/// A closed cylinder along y, centred on the origin.
MeshRef Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// A closed cone along y: the base at -height/2, the tip at +height/2.
MeshRef Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
/// A torus around y: `majorRadius` to the tube's centre, `minorRadius` of the tube.
MeshRef Torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int majorSegments = 32, int minorSegments = 12);
/// A flat quad in the xz plane facing up.
MeshRef Plane(Vec2 size = {1, 1}, int subdivisions = 1);
/// Revolves `profile` (x = distance from the y axis ≥ 0, y = height; listed bottom to top)
/// around y. Points on the axis close the shape there; smooth normals along the profile.
MeshRef Lathe(const std::vector<Vec2>& profile, int segments = 24);
/// Sweeps the closed 2D outline `profile` (x right, y up, listed clockwise as seen looking
/// along the path) along the 3D polyline `path`; `capEnds` closes both ends.
MeshRef Extrude(const std::vector<Vec2>& profile, const std::vector<Vec3>& path, bool capEnds = true);

/// Collects pieces into one mesh (a whole static prop in one draw).
class Merger {
 public:
  /// Adds `mesh` moved by `transform`; its vertex colours (white when it has none) are
  /// multiplied by `color`.
  void Add(const Mesh& mesh, const Mat4& transform = Mat4(1.0f), Vec4 color = {1, 1, 1, 1});
  /// Starts a new sub-mesh for the pieces added after this call (one per material).
  void NextSubMesh();
  /// The merged mesh (bounds computed); the merger is left empty.
  MeshRef Build();
  int vertexCount() const { return static_cast<int>(out_.positions.size()); }

 private:
  Mesh out_;
  std::uint32_t subMeshStart_ = 0;
};

}  // namespace eng::MeshBuilder
