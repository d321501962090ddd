/*
 * Builds one frame plan per frame from the registered render components and hands it to the
 * backend, if there is one. Components sit in per-type lists, and each holds its own slot number
 * in registryIndex_. Render moves the cameras and particles, fills plan_ through BuildPlan and has
 * it drawn. UI lists that arrive before the 3D pass wait in lateUi_, because that pass clears the
 * frame. EndFrame has to close each frame: it empties the queued immediate meshes and makes UI
 * wait for the next scene again.
 */
#include "eng/render/RenderModule.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "RenderBackend.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/platform/Screen.h"
#include "eng/render/BlobShadow.h"
#include "eng/render/Camera.h"
#include "eng/render/CameraBrain.h"
#include "eng/render/Light.h"
#include "eng/render/LineRenderer.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/render/VirtualCamera.h"

namespace eng {

namespace {

// The six planes of a view-projection matrix (Gribb and Hartmann), pointing inward.
struct Frustum {
  Vec4 planes[6];
  // A clip coordinate is a matrix row times the point, and glm stores columns, so the transpose
  // makes t[i] row i. A point is inside the left plane when w + x >= 0, hence row 3 plus row 0.
  // The planes are not normalised; Sees only tests a sign, so their scale does not matter.
  explicit Frustum(const Mat4& m) {
    Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
  }
  // Tests the box corner farthest along each plane's normal. With normal (1,0,0), w 5 and centre x
  // -7, an extent of 3 gives 1 and passes, while an extent of 1 gives -1 and is rejected. A box
  // near a frustum corner can pass though it is outside, which costs a draw but loses nothing
  // visible.
  bool Sees(const Bounds& b) const {
    for (const Vec4& p : planes) {
      Vec3 n{p};
      float r = glm::dot(glm::abs(n), b.extents);
      if (glm::dot(n, b.center) + p.w + r < 0) return false;
    }
    return true;
  }
};

struct BatchKey {
  const Mesh* mesh;
  int subMesh;
  const Material* material;
  bool operator==(const BatchKey&) const = default;
};
struct BatchKeyHash {
  size_t operator()(const BatchKey& k) const {
    size_t h = std::hash<const void*>()(k.mesh);
    h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ static_cast<size_t>(k.subMesh) * 31u;
  }
};

bool IsBlended(const Material& m) { return m.blend != BlendMode::Opaque; }

// Puts each sub-mesh of a mesh into the frame's plan: blended ones into the transparent list,
// batchable opaque ones into the instance batch of their mesh, sub-mesh and material.
class MeshPlacer {
 public:
  explicit MeshPlacer(FramePlan& plan) : p(plan), eye(plan.cameraPosition) {}

  // Files each sub-mesh separately, since one mesh may mix blended and opaque materials.
  // Sub-meshes without a material or without indices are skipped.
  void operator()(const MeshRef& mesh, const Renderer* owner, const InstanceData& inst, const Bounds& bounds,
                  bool canBatch) {
    float dist = Distance(eye, bounds.center);
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      MaterialRef mat = owner ? owner->MaterialFor(s) : nullptr;
      if (!mat) continue;
      if (mesh->GetSubMesh(s).indexCount == 0) continue;
      if (IsBlended(*mat)) {
        // Blended sub-meshes get a batch per object, because each needs its own place in the
        // far-to-near order.
        p.transparent.push_back({mesh, s, mat, {inst}, dist});
        continue;
      }
      if (canBatch) {
        BatchKey key{mesh.get(), s, mat.get()};
        // The map stores an index into p.opaque, not a pointer, since push_back may move the
        // batches. The indices hold only while the list just grows, so sorting has to wait until
        // placing is done.
        auto [it, fresh] = groups.try_emplace(key, p.opaque.size());
        if (fresh) p.opaque.push_back({mesh, s, mat, {}, dist});
        DrawBatch& b = p.opaque[it->second];
        b.instances.push_back(inst);
        // A batch sorts by its nearest instance: distances 12, 5 and 9 give 5.
        b.sortDistance = std::min(b.sortDistance, dist);
      } else {
        p.opaque.push_back({mesh, s, mat, {inst}, dist});
      }
    }
  }

  /// A mesh drawn for this frame only, with one material for all its sub-meshes.
  void Immediate(const MeshRef& mesh, const Mat4& model, const MaterialRef& material, const Frustum& frustum) {
    Bounds b = mesh->bounds.Transformed(model);
    if (!frustum.Sees(b)) return;
    // The inverse transpose keeps normals perpendicular to their surface under non-uniform scale,
    // where the model matrix itself would tilt them.
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
    InstanceData inst{model, Vec4(n[0], 0), Vec4(n[1], 0), Vec4(n[2], 0)};
    float dist = Distance(eye, b.center);
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
      auto& list = IsBlended(*material) ? p.transparent : p.opaque;
      list.push_back({mesh, s, material, {inst}, dist});
    }
  }

 private:
  FramePlan& p;
  const Vec3 eye;
  std::unordered_map<BatchKey, size_t, BatchKeyHash> groups;
};

// Opaque batches near to far (early depth rejection saves shading on a software rasteriser),
// and their instances too; transparent ones far to near, so that blending comes out right.
void SortForDrawing(FramePlan& p) {
  const Vec3 eye = p.cameraPosition;
  for (DrawBatch& b : p.opaque)
    if (b.instances.size() > 1)
      std::sort(b.instances.begin(), b.instances.end(), [&](const InstanceData& x, const InstanceData& y) {
        // Compares the model origins, not the box centres used for the batch distance; squared
        // lengths give the same order without a root.
        return SqrMagnitude(Vec3(x.model[3]) - eye) < SqrMagnitude(Vec3(y.model[3]) - eye);
      });
  std::stable_sort(p.opaque.begin(), p.opaque.end(),
                   [](const DrawBatch& a, const DrawBatch& b) { return a.sortDistance < b.sortDistance; });
  // Sub-meshes of one object share one distance, so the stable sort keeps them in sub-mesh order
  // from frame to frame.
  std::stable_sort(p.transparent.begin(), p.transparent.end(),
                   [](const DrawBatch& a, const DrawBatch& b) { return a.sortDistance > b.sortDistance; });
}

// The blob shadows strong enough to see, where the camera sees them.
void PlanShadows(const std::vector<BlobShadow*>& shadows, const Frustum& frustum, FramePlan& p) {
  for (BlobShadow* s : shadows) {
    float strength = s->StrengthNow();
    if (strength <= 0.001f) continue;
    Vec3 c = s->GroundPoint();
    float r = s->RadiusNow();
    // The shadow is culled as a flat box around its ground point, as wide as its radius on both
    // horizontal axes.
    if (!frustum.Sees({c, {r, 0.01f, r}})) continue;
    p.shadows.push_back({c, r, strength});
  }
}

// For skinned meshes, whose deformed vertices and bounds are already in world space.
const InstanceData kIdentity{};

}  // namespace

RenderModule::RenderModule() = default;
RenderModule::~RenderModule() = default;

RenderModule& RenderModule::Get() { return World::Current().Module<RenderModule>(); }

// A registryIndex_ below zero means not registered, so adding an item twice has no effect. The
// item holds one index only and can be in one list at a time.
template <class T> void RenderModule::AddTo(std::vector<T*>& list, T* item) {
  if (item->registryIndex_ >= 0) return;
  item->registryIndex_ = static_cast<int>(list.size());
  list.push_back(item);
}

// Removes in constant time by moving the last item into the gap: taking A out of A, B, C leaves C,
// B. List order therefore says nothing about age. The item's own index is reset last, because when
// it is the last entry the moved item is the item itself.
template <class T> void RenderModule::RemoveFrom(std::vector<T*>& list, T* item) {
  int i = item->registryIndex_;
  if (i < 0 || static_cast<size_t>(i) >= list.size() || list[static_cast<size_t>(i)] != item) return;
  list[static_cast<size_t>(i)] = list.back();
  list[static_cast<size_t>(i)]->registryIndex_ = i;
  list.pop_back();
  item->registryIndex_ = -1;
}

void RenderModule::Add(Renderer* r) { AddTo(renderers_, r); }
void RenderModule::Remove(Renderer* r) { RemoveFrom(renderers_, r); }
void RenderModule::Add(BlobShadow* s) { AddTo(shadows_, s); }
void RenderModule::Remove(BlobShadow* s) { RemoveFrom(shadows_, s); }
void RenderModule::Add(ParticleSystem* p) { AddTo(particles_, p); }
void RenderModule::Remove(ParticleSystem* p) { RemoveFrom(particles_, p); }
void RenderModule::Add(LineRenderer* l) { AddTo(lines_, l); }
void RenderModule::Remove(LineRenderer* l) { RemoveFrom(lines_, l); }
void RenderModule::Add(Camera* c) { AddTo(cameras_, c); }
void RenderModule::Remove(Camera* c) { RemoveFrom(cameras_, c); }
void RenderModule::Add(CameraBrain* b) { AddTo(brains_, b); }
void RenderModule::Remove(CameraBrain* b) { RemoveFrom(brains_, b); }
void RenderModule::Add(Light* l) { AddTo(lights_, l); }
void RenderModule::Remove(Light* l) { RemoveFrom(lights_, l); }
void RenderModule::Add(VirtualCamera* v) { AddTo(virtualCameras_, v); }
void RenderModule::Remove(VirtualCamera* v) { RemoveFrom(virtualCameras_, v); }

void RenderModule::SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

// The highest depth wins, and a tie goes to the larger enable stamp. Null when no camera is
// registered.
Camera* RenderModule::RenderingCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_)
    if (!best || c->depth > best->depth || (c->depth == best->depth && c->enableStamp_ > best->enableStamp_)) best = c;
  return best;
}

// The newest camera with the tag wins whatever its depth; without one, this is the rendering
// camera, which may be null.
Camera* RenderModule::MainCamera() const {
  Camera* tagged = nullptr;
  for (Camera* c : cameras_)
    if (c->CompareTag("MainCamera") && (!tagged || c->enableStamp_ > tagged->enableStamp_)) tagged = c;
  return tagged ? tagged : RenderingCamera();
}

// Queues the mesh until EndFrame; a missing mesh or material is dropped here, so the placer can
// dereference both.
void RenderModule::DrawMesh(MeshRef mesh, const Mat4& model, MaterialRef material) {
  if (!mesh || !material) return;
  immediate_.push_back({std::move(mesh), model, std::move(material)});
}

void RenderModule::Render() {
  const TimeState& t = World::Current().time();
  // Brains first: they place the camera the rest of the frame is seen from.
  for (size_t i = 0; i < brains_.size(); ++i) {
    // Size and element are read afresh each turn, so a Step that registers another brain leaves no
    // stale iterator behind.
    CameraBrain* b = brains_[i];
    b->Step(b->ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime);
  }
  for (size_t i = 0; i < particles_.size(); ++i) particles_[i]->Simulate(t.deltaTime);

  scenePassDone_ = false;
  if (!backend_) {
    // Without a backend the simulation above has still run, but no plan is built and the counters
    // return to zero.
    plan_.stats = {};
    return;
  }
  if (prewarming_) prewarming_ = backend_->PrewarmStep();
  BuildPlan();
  backend_->DrawScene(plan_);
  // Must be set before the waiting lists are replayed: otherwise SubmitUi would push them back
  // into lateUi_ while this loop walks it.
  scenePassDone_ = true;
  for (const DrawList2D& list : lateUi_) SubmitUi(list);
  lateUi_.clear();
}

void RenderModule::EndFrame() {
  immediate_.clear();
  lateUi_.clear();
  scenePassDone_ = false;
}

void RenderModule::SubmitUi(const DrawList2D& list) {
  if (backend_ && !scenePassDone_) {
    lateUi_.push_back(list);  // drawn right after this frame's 3D pass
    return;
  }
  // UI adds to the counters that BuildPlan has reset and filled. A list of two commands with 6 and
  // 12 indices adds 2 draw calls and 6 triangles.
  plan_.stats.drawCalls += static_cast<int>(list.commands.size());
  for (const DrawCommand2D& c : list.commands) plan_.stats.triangles += c.indexCount / 3;
  if (backend_) backend_->DrawUi(list);
}

const FramePlan& RenderModule::BuildPlan() {
  FramePlan& p = plan_;
  p.opaque.clear();
  p.transparent.clear();
  p.shadows.clear();
  p.billboardVertices.clear();
  p.billboardIndices.clear();
  p.billboards.clear();
  p.stats = {};
  p.width = Screen::width();
  p.height = Screen::height();
  p.settings = settings;

  Light* sun = nullptr;
  // The brightest light becomes the sun; with equal intensity the earlier one in the list stays.
  // Without lights the colour is zero and a fixed direction stands in.
  for (Light* l : lights_)
    if (!sun || l->intensity > sun->intensity) sun = l;
  p.lightDirection = sun ? sun->direction() : Normalized(Vec3(0.3f, -1.0f, 0.5f));
  p.lightColor = sun ? sun->color * sun->intensity : Vec3(0);

  Camera* cam = RenderingCamera();
  p.hasCamera = cam != nullptr;
  // The plan lists stay empty without a camera, but the view, projection and camera position keep
  // their earlier values, so hasCamera decides whether they mean anything.
  if (!cam) {
    p.clear = CameraClear::SolidColor;
    p.backgroundColor = {0, 0, 0, 1};
    return p;
  }
  p.view = cam->viewMatrix();
  p.projection = cam->projectionMatrix();
  p.cameraPosition = cam->transform().position();
  p.farClip = cam->farClipPlane;
  p.clear = cam->clearFlags;
  p.backgroundColor = cam->backgroundColor;
  PlanMeshes(p.projection * p.view);
  PlanBillboards(p.view);
  // Runs last, as it counts the finished lists.
  CountStats();
  return p;
}

void RenderModule::PlanMeshes(const Mat4& viewProjection) {
  FramePlan& p = plan_;
  Frustum frustum(viewProjection);
  MeshPlacer place(p);
  // The scene's renderers, each culled by its box.
  for (Renderer* r : renderers_) {
    if (r->IsSkinned()) {
      auto* smr = static_cast<SkinnedMeshRenderer*>(r);
      if (!smr->sharedMesh) continue;
      // Cull on the current pose's box (not the last drawn one, which would keep a character that
      // left the view culled for good) so off-screen characters are not deformed at all.
      if (!frustum.Sees(smr->worldBounds())) {
        ++p.stats.culled;
        continue;
      }
      const MeshRef& out = smr->Skinned();
      p.stats.skinnedVertices += out->vertexCount();
      // The deformed mesh has its own box, which may lie out of view though the pose's box did
      // not.
      if (!frustum.Sees(out->bounds)) {
        ++p.stats.culled;
        continue;
      }
      place(out, smr, kIdentity, out->bounds, false);
      continue;
    }
    auto* mr = static_cast<MeshRenderer*>(r);
    if (!mr->mesh || mr->mesh->indices.empty()) continue;
    // Comes before the cull, which reads the cached bounds.
    mr->Refresh();
    if (!frustum.Sees(mr->cachedBounds_)) {
      ++p.stats.culled;
      continue;
    }
    // A dynamic mesh gets a batch of its own even when its renderer allows batching.
    place(mr->mesh, mr, mr->cachedInstance_, mr->cachedBounds_, mr->batchable && !mr->mesh->dynamic);
  }

  for (const Immediate& im : immediate_) place.Immediate(im.mesh, im.model, im.material, frustum);
  // Only now is p.opaque complete, so reordering it no longer breaks the placer's indices.
  SortForDrawing(p);
  PlanShadows(shadows_, frustum, p);
}

void RenderModule::PlanBillboards(const Mat4& view) {
  FramePlan& p = plan_;
  // The camera's right and up in world space are the first two rows of the view rotation.
  Vec3 right{view[0][0], view[1][0], view[2][0]};
  Vec3 up{view[0][1], view[1][1], view[2][1]};
  auto& V = p.billboardVertices;
  auto& I = p.billboardIndices;
  // Corners go around the quad, split into triangles 0-1-2 and 0-2-3; with four vertices already
  // stored, the next quad uses 4-5-6 and 4-6-7.
  auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 ca, Vec4 cb, Vec4 cc, Vec4 cd) {
    auto base = static_cast<std::uint32_t>(V.size());
    V.push_back({a, {0, 0}, ca});
    V.push_back({b, {1, 0}, cb});
    V.push_back({c, {1, 1}, cc});
    V.push_back({d, {0, 1}, cd});
    I.insert(I.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  // Continues the last batch when its look matches, so neighbouring systems can share a draw call.
  // Earlier batches are not searched, which keeps the drawing order.
  auto open = [&](const TextureRef& tex, bool disc, bool additive) {
    auto first = static_cast<std::uint32_t>(I.size());
    if (!p.billboards.empty()) {
      BillboardBatch& last = p.billboards.back();
      if (last.texture == tex && last.disc == disc && last.additive == additive) return;
    }
    p.billboards.push_back({tex, disc, additive, first, 0});
  };
  auto close = [&] {
    // Counts from the batch's first index, so a continued batch covers its old and new quads:
    // first index 12 and 30 indices in total give 18.
    if (!p.billboards.empty()) p.billboards.back().indexCount = static_cast<std::uint32_t>(I.size()) - p.billboards.back().firstIndex;
  };

  for (ParticleSystem* ps : particles_) {
    if (ps->particles_.empty()) continue;
    open(ps->texture, ps->texture == nullptr, ps->additive);
    for (const ParticleSystem::Particle& q : ps->particles_) {
      float t = q.lifetime > 0 ? q.age / q.lifetime : 1.0f;
      // Half the edge length, as the quad reaches out both ways from the centre. Size 2 with an
      // end scale of 0.5 gives 0.75 at half the lifetime, a quad 1.5 wide.
      float h = 0.5f * q.size * LerpUnclamped(1.0f, ps->endSizeScale, t);
      Vec4 c = q.color;
      c.w *= LerpUnclamped(1.0f, ps->endAlpha, t);
      Vec3 rx = right * h, uy = up * h;
      quad(q.position - rx - uy, q.position + rx - uy, q.position + rx + uy, q.position - rx + uy, c, c, c, c);
    }
    p.stats.particles += ps->particleCount();
    close();
  }
  for (LineRenderer* l : lines_) {
    std::vector<Vec3> pts = l->WorldPoints();
    // Two points are the least that make a segment, and the divisions by n - 1 below rely on it.
    if (pts.size() < 2) continue;
    open(nullptr, false, false);
    const size_t n = pts.size();
    std::vector<Vec3> side(n);
    for (size_t i = 0; i < n; ++i) {
      // Inner points use the direction between both neighbours, end points that of their only
      // segment. Of three points, the middle one takes the last minus the first.
      Vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
      float f = static_cast<float>(i) / static_cast<float>(n - 1);
      float w = LerpUnclamped(l->startWidth, l->endWidth, f) * 0.5f;
      Vec3 s = glm::cross(tangent, p.cameraPosition - pts[i]);
      // The cross product is perpendicular to both the line and the direction to the eye, so the
      // ribbon faces the camera. It vanishes where the line points at the eye or points coincide;
      // the camera's right stands in there.
      side[i] = glm::length(s) > 1e-9f ? glm::normalize(s) * w : right * w;
    }
    for (size_t i = 0; i + 1 < n; ++i) {
      float f0 = static_cast<float>(i) / static_cast<float>(n - 1), f1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      Vec4 c0 = Lerp(l->startColor, l->endColor, f0), c1 = Lerp(l->startColor, l->endColor, f1);
      // Adjoining segments use the same side vector at their shared point, so the ribbon has no
      // gaps at bends.
      quad(pts[i] - side[i], pts[i] + side[i], pts[i + 1] + side[i + 1], pts[i + 1] - side[i + 1], c0, c0, c1, c1);
    }
    close();
  }
}

void RenderModule::CountStats() {
  FramePlan& p = plan_;
  FrameStats& s = p.stats;
  auto count = [&](const std::vector<DrawBatch>& list) {
    for (const DrawBatch& b : list) {
      ++s.batches;
      s.instances += static_cast<int>(b.instances.size());
      // Triangles count once per instance: 300 indices drawn 10 times make 1000.
      s.triangles += static_cast<long>(b.mesh->GetSubMesh(b.subMesh).indexCount / 3) * static_cast<long>(b.instances.size());
    }
  };
  count(p.opaque);
  count(p.transparent);
  s.drawCalls = s.batches + static_cast<int>(p.billboards.size());
  s.triangles += static_cast<long>(p.billboardIndices.size() / 3);
  // The blob shadows together count as one draw call, with two triangles each.
  if (!p.shadows.empty()) {
    s.drawCalls += 1;
    s.triangles += static_cast<long>(p.shadows.size()) * 2;
  }
  if (p.clear == CameraClear::Sky) {
    s.drawCalls += 1;
    s.triangles += 1;
  }
}

}  // namespace eng
