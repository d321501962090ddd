#pragma once
// The OpenGL 3.3 core backend: draws a frame plan and the UI lists into the current context.
// Needs a current GL context for its whole life (the SDL platform owns the context).
#include "render/GlApi.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "RenderBackend.h"
#include "eng/render/Texture.h"

namespace eng {

/// Sets the GL blend state of a material's mode (colour and alpha; premultiplied-friendly).
void ApplyBlend(BlendMode mode);

class GlRenderer final : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// False when a shader failed to build (logged); nothing is drawn then.
  bool ok() const { return ok_; }

  void DrawScene(const FramePlan& plan) override;
  void DrawUi(const DrawList2D& list) override;
  bool PrewarmStep() override;  // GlPrewarm.cpp

  /// The back buffer as an image, rows top to bottom, alpha forced opaque.
  Image ReadPixels(int width, int height) const;

  // The bare loop: the last scene drawn, replayed as plain per-object draw calls from static
  // buffers with the same shaders and no engine work (the floor the benchmark compares with).
  void CaptureNextScene() { captureNext_ = true; }
  bool hasCapture() const { return capture_ != nullptr; }
  void DrawCapturedScene();
  int capturedDrawCalls() const;

 private:
  struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    std::uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ebo = 0;
    size_t vboBytes = 0, eboBytes = 0;
    bool instanced = true;
  };
  struct GpuTexture {
    std::weak_ptr<Texture> owner;
    std::uint64_t version = 0;
    GLuint id = 0;
  };
  struct LitProgram {
    GLuint id = 0;
    GLint viewProj, cameraPos, lightDir, lightColor, ambientSky, ambientGround, rimColor;
    GLint fogOn, fogColor, fogRange, color, emission, shading, rim, useTexture, tex;
  };
  struct Capture;
  struct Warm;

  GpuMesh& Upload(const MeshRef& mesh, bool instanced, std::unordered_map<const Mesh*, GpuMesh>& cache);
  GLuint TextureFor(const TextureRef& texture);
  void SetFrameUniforms(const FramePlan& plan);
  void SetMaterial(const Material& m, const FramePlan& plan);
  void DrawBatches(const FramePlan& plan);
  void DrawSky(const FramePlan& plan);
  void DrawShadows(const FramePlan& plan);
  void DrawBillboards(const FramePlan& plan);
  void BeginScene(const FramePlan& plan);
  void PointInstanceSlice(size_t byteOffset);
  void Purge();
  void CheckErrors(const char* where);

  bool ok_ = false;
  LitProgram lit_;
  GLuint skyProgram_ = 0, shadowProgram_ = 0, billboardProgram_ = 0, uiProgram_ = 0;
  GLuint emptyVao_ = 0;
  GLuint instanceBuffer_ = 0;
  size_t instanceBytes_ = 0;
  GLuint shadowVao_ = 0, shadowCorners_ = 0, shadowInstances_ = 0;
  GLuint billboardVao_ = 0, billboardVbo_ = 0, billboardEbo_ = 0;
  GLuint uiVao_ = 0, uiVbo_ = 0, uiEbo_ = 0;
  GLuint whiteTexture_ = 0;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  std::vector<unsigned char> scratch_;
  std::vector<InstanceData> instanceScratch_;
  long frame_ = 0;
  int errorLines_ = 0;
  int width_ = 0, height_ = 0;

  bool captureNext_ = false;
  std::unique_ptr<Capture> capture_;
  std::shared_ptr<Warm> warm_;  // shared: its type is complete in GlPrewarm.cpp only
};

}  // namespace eng
