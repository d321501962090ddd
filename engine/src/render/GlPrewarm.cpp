// Drawing states made ready before their first use. A GL that draws on the CPU (llvmpipe) builds
// machine code for each shader with each blend, depth and sampler state the first time a draw
// uses it: the game scene's first frame paid for a dozen of them at once. Each step here draws
// one such state into a single pixel of the back buffer, which the frame's clear then wipes.
#include <array>

#include "GlRenderer.h"

namespace eng {

namespace {

enum class WarmPass { Lit, Billboard, Ui, Sky, Shadow };

// The textures a draw may sample: the plain white one, or a power-of-two or other sized image
// with either filter (the sampler code differs for each).
enum WarmTexture { kWhite = -1, kPotLinear, kPotNearest, kNpotLinear, kNpotNearest, kWarmTextures };

struct WarmState {
  WarmPass pass;
  BlendMode blend;
  int texture;
};

std::vector<WarmState> WarmStates() {
  std::vector<WarmState> states;
  const std::array blends{BlendMode::Opaque, BlendMode::Transparent, BlendMode::Additive};
  for (int t = kWhite; t < kWarmTextures; ++t) {
    for (BlendMode b : blends) states.push_back({WarmPass::Lit, b, t});
    for (BlendMode b : {BlendMode::Transparent, BlendMode::Additive}) states.push_back({WarmPass::Billboard, b, t});
    states.push_back({WarmPass::Ui, BlendMode::Transparent, t});
  }
  states.push_back({WarmPass::Sky, BlendMode::Opaque, kWhite});
  states.push_back({WarmPass::Shadow, BlendMode::Transparent, kWhite});
  return states;
}


}  // namespace

struct GlRenderer::Warm {
  std::vector<WarmState> states = WarmStates();
  size_t next = 0;
  MeshRef triangle;
  std::array<TextureRef, kWarmTextures> textures;
};

bool GlRenderer::PrewarmStep() {
  if (!ok_) return false;
  if (!warm_) {
    warm_ = std::make_unique<Warm>();
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    mesh->indices = {0, 1, 2};
    mesh->RecalculateBounds();
    warm_->triangle = mesh;
    auto image = [](int w, int h) {
      Image img(w, h);
      std::fill(img.pixels.begin(), img.pixels.end(), std::uint8_t(255));
      return img;
    };
    warm_->textures[kPotLinear] = std::make_shared<Texture>(image(2, 2), "warm", TextureFilter::Linear);
    warm_->textures[kPotNearest] = std::make_shared<Texture>(image(2, 2), "warm", TextureFilter::Nearest);
    warm_->textures[kNpotLinear] = std::make_shared<Texture>(image(3, 2), "warm", TextureFilter::Linear);
    warm_->textures[kNpotNearest] = std::make_shared<Texture>(image(3, 2), "warm", TextureFilter::Nearest);
  }
  if (warm_->next >= warm_->states.size()) {
    warm_.reset();  // its mesh and textures go at the next purge
    return false;
  }
  const WarmState s = warm_->states[warm_->next++];
  const TextureRef texture = s.texture == kWhite ? nullptr : warm_->textures[static_cast<size_t>(s.texture)];

  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);
  switch (s.pass) {
    case WarmPass::Lit: {
      FramePlan plan;
      SetFrameUniforms(plan);
      Material m;
      m.texture = texture;
      m.blend = s.blend;
      SetMaterial(m, plan);
      glDisable(GL_CULL_FACE);
      GpuMesh& g = Upload(warm_->triangle, true, meshes_);
      const InstanceData instance;
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
      if (instanceBytes_ < sizeof instance) {
        instanceBytes_ = sizeof instance;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
      }
      glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof instance, &instance);
      glBindVertexArray(g.vao);
      PointInstanceSlice(0);
      glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
      break;
    }
    case WarmPass::Billboard: {
      const BillboardVertex v[3] = {{{0, 0, 0}, {0, 0}, {1, 1, 1, 1}}, {{0, 1, 0}, {0, 1}, {1, 1, 1, 1}}, {{1, 0, 0}, {1, 0}, {1, 1, 1, 1}}};
      const std::uint32_t i[3] = {0, 1, 2};
      glUseProgram(billboardProgram_);
      glBindVertexArray(billboardVao_);
      glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
      glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardEbo_);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof i, i, GL_STREAM_DRAW);
      glDisable(GL_CULL_FACE);
      glDepthMask(GL_FALSE);
      glBindTexture(GL_TEXTURE_2D, texture ? TextureFor(texture) : whiteTexture_);
      ApplyBlend(s.blend);
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
      break;
    }
    case WarmPass::Ui: {
      const Vertex2D v[3] = {{{0, 0}, {0, 0}, {1, 1, 1, 1}}, {{0, 1}, {0, 1}, {1, 1, 1, 1}}, {{1, 0}, {1, 0}, {1, 1, 1, 1}}};
      const std::uint32_t i[3] = {0, 1, 2};
      glUseProgram(uiProgram_);
      glBindVertexArray(uiVao_);
      glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
      glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_STREAM_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof i, i, GL_STREAM_DRAW);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glDepthMask(GL_FALSE);
      ApplyBlend(s.blend);
      glBindTexture(GL_TEXTURE_2D, TextureFor(texture));
      glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
      break;
    }
    case WarmPass::Sky: {
      FramePlan plan;
      plan.clear = CameraClear::Sky;
      DrawSky(plan);
      break;
    }
    case WarmPass::Shadow: {
      FramePlan plan;
      plan.shadows.push_back({{0, 0, 0}, 1, 1});
      DrawShadows(plan);
      break;
    }
  }
  // What the frame's own passes expect to find.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  CheckErrors("prewarm");
  return warm_->next < warm_->states.size();
}

}  // namespace eng
