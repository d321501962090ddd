#pragma once
// What one frame draws, worked out on the CPU from the registered components: the camera, the
// light, the grouped opaque draws, the sorted transparent ones, the shadows and the billboards.
// The GL backend draws it as it stands; tests read it to check grouping and culling.
#include <cstdint>
#include <vector>

#include "eng/core/Math.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderSettings.h"

namespace eng {

/// Per-instance data: the model matrix and the normal matrix (inverse transpose) as columns.
struct InstanceData {
  Mat4 model{1.0f};
  Vec4 normal0{1, 0, 0, 0};
  Vec4 normal1{0, 1, 0, 0};
  Vec4 normal2{0, 0, 1, 0};
};

/// One draw call: a sub-mesh with a material at one or more places.
struct DrawBatch {
  MeshRef mesh;
  int subMesh = 0;
  MaterialRef material;
  std::vector<InstanceData> instances;
  float sortDistance = 0;  // world units from the camera: nearest instance for opaque, the object's distance for transparent
};

struct ShadowDraw {
  Vec3 center;     // world space, on the ground
  float radius;    // world units
  float strength;  // 0..1, the blob shadow's opacity now
};

struct BillboardVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

/// A run of billboard triangles sharing a look (one draw call).
struct BillboardBatch {
  TextureRef texture;  // null: soft disc (particles) or plain (lines), by `disc`
  bool disc = true;
  bool additive = false;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

struct FrameStats {
  int drawCalls = 0;       // every draw call, sky and UI included
  long triangles = 0;      // triangles submitted, instances counted
  int batches = 0;         // 3D mesh draw calls
  int instances = 0;       // mesh instances drawn
  int culled = 0;          // renderers outside the view
  int skinnedVertices = 0;  // vertices deformed on the CPU this frame
  int particles = 0;
};

struct FramePlan {
  bool hasCamera = false;
  int width = 0, height = 0;  // pixels
  Mat4 view{1.0f}, projection{1.0f};
  Vec3 cameraPosition{0, 0, 0};
  float farClip = 500.0f;  // world units
  CameraClear clear = CameraClear::Sky;
  Vec4 backgroundColor{0, 0, 0, 1};
  Vec3 lightDirection{0, -1, 0};  // unit, the way light travels
  Vec3 lightColor{1, 1, 1};       // colour × intensity
  RenderSettings settings;

  std::vector<DrawBatch> opaque;       // sorted near to far
  std::vector<DrawBatch> transparent;  // sorted far to near
  std::vector<ShadowDraw> shadows;
  std::vector<BillboardVertex> billboardVertices;
  std::vector<std::uint32_t> billboardIndices;
  std::vector<BillboardBatch> billboards;

  FrameStats stats;
};

}  // namespace eng
