#pragma once
// The world's rendering: the registry of cameras, lights and renderers, the per-frame plan, and
// the backend that draws it (GL in a window; none when headless, where every component still
// works and nothing is drawn).
#include <memory>
#include <vector>

#include "eng/core/World.h"
#include "eng/render/DrawList2D.h"
#include "eng/render/RenderFrame.h"
#include "eng/render/RenderSettings.h"

namespace eng {

class Renderer;
class MeshRenderer;
class SkinnedMeshRenderer;
class BlobShadow;
class ParticleSystem;
class LineRenderer;
class Camera;
class CameraBrain;
class Light;
class VirtualCamera;
class RenderBackend;

class RenderModule final : public WorldModule {
 public:
  /// Render-phase order of this module: the 3D scene is drawn here. A UI module draws after it
  /// by returning a larger Order() and calling SubmitUi from its own Render.
  static constexpr int kOrder = 100;
  int Order() const override { return kOrder; }

  RenderModule();
  ~RenderModule() override;

  /// The current world's module (created on first use).
  static RenderModule& Get();

  /// Ambient light, fog and sky of this world.
  RenderSettings settings;

  /// Frame step 6: moves camera brains, advances particles, then (with a backend) plans and
  /// draws the 3D scene.
  void Render() override;
  void EndFrame() override;

  /// Draws `list` (screen pixels, origin bottom left) over this frame's 3D scene. The UI module
  /// calls it once a frame from its Render hook (Order() > kOrder). `list` is read during the
  /// call only. Without a backend it only counts the draw calls.
  void SubmitUi(const DrawList2D& list);

  /// Makes the backend's drawing states ready one a frame from now on, so that the first frame
  /// of a scene still waiting to come in does not pay for them all (for a start-up screen).
  void Prewarm() { prewarming_ = true; }
  bool prewarming() const { return prewarming_; }

  /// Draws `mesh` with `material` at `model` in this frame only (after LateUpdate).
  void DrawMesh(MeshRef mesh, const Mat4& model, MaterialRef material);

  /// Works out this frame's plan from the registered components without drawing it.
  const FramePlan& BuildPlan();
  const FramePlan& plan() const { return plan_; }
  /// Counts of the last frame drawn (or planned): draw calls, triangles, instances.
  const FrameStats& stats() const { return plan_.stats; }

  /// The camera that renders: highest depth among the enabled ones, then the most recently
  /// enabled; null when none.
  Camera* RenderingCamera() const;
  Camera* MainCamera() const;
  const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }

  bool hasBackend() const { return backend_ != nullptr; }
  // Used by the platform backend (engine/src only).
  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend* backend() const { return backend_.get(); }

  // Registration, called by the components as they are enabled and disabled.
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(BlobShadow* s);
  void Remove(BlobShadow* s);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  void Add(LineRenderer* l);
  void Remove(LineRenderer* l);
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(CameraBrain* b);
  void Remove(CameraBrain* b);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(VirtualCamera* v);
  void Remove(VirtualCamera* v);

 private:
  template <class T> static void AddTo(std::vector<T*>& list, T* item);
  template <class T> static void RemoveFrom(std::vector<T*>& list, T* item);
  void PlanMeshes(const Mat4& viewProjection);
  void PlanBillboards(const Mat4& view);
  void CountStats();

  std::vector<Renderer*> renderers_;
  std::vector<BlobShadow*> shadows_;
  std::vector<ParticleSystem*> particles_;
  std::vector<LineRenderer*> lines_;
  std::vector<Camera*> cameras_;
  std::vector<CameraBrain*> brains_;
  std::vector<Light*> lights_;
  std::vector<VirtualCamera*> virtualCameras_;

  struct Immediate {
    MeshRef mesh;
    Mat4 model;
    MaterialRef material;
  };
  std::vector<Immediate> immediate_;

  FramePlan plan_;
  bool scenePassDone_ = false;
  std::vector<DrawList2D> lateUi_;  // UI submitted before the 3D pass of its frame
  std::unique_ptr<RenderBackend> backend_;
  bool prewarming_ = false;
};

}  // namespace eng
