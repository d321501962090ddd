/*
 * Draws one FramePlan per frame with OpenGL, then a 2D list over it, and keeps GPU copies of the
 * meshes and textures they refer to. DrawScene clears, then draws opaque batches, sky, shadows,
 * blended batches and billboards in that order; DrawUi comes after it, since it takes the screen
 * size that BeginScene stored. Mesh and texture caches are keyed by address: a weak owner and a
 * version tell whether an entry is reused, refilled or replaced, and Purge drops those whose owner
 * is gone. DrawScene can also keep a copy of a frame, which DrawCapturedScene replays with one
 * draw call per object. Everything here needs the GL context to be current, and the passes share
 * its state, so their order matters.
 */
#include "GlRenderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "eng/core/Log.h"

namespace eng {

namespace {

// ---- Shaders ---------------------------------------------------------------------------------

const char* kLitVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aNormal0;
layout(location = 9) in vec4 aNormal1;
layout(location = 10) in vec4 aNormal2;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// Soft toon or Lambert light from one sun and a sky/ground ambient, a rim at grazing angles,
// emission, then linear distance fog.
const char* kLitFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uRimColor;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uShading;
uniform float uRim;
uniform int uUseTexture;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
  if (uUseTexture != 0) base *= texture(uTex, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 rgb = base.rgb;
  if (uShading != 2) {
    vec3 v = normalize(uCameraPos - vWorld);
    float ndl = dot(n, -uLightDir);
    float wrap = ndl * 0.5 + 0.5;
    float diffuse = uShading == 0 ? mix(0.25, 1.0, smoothstep(0.42, 0.62, wrap)) : max(ndl, 0.0) * 0.8 + wrap * 0.2;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * uRim * (0.35 + 0.65 * wrap);
    rgb = base.rgb * (ambient + uLightColor * diffuse) + uRimColor * rim;
  }
  rgb += uEmission;
  if (uFogOn != 0) {
    float f = clamp((length(uCameraPos - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  fragColor = vec4(rgb, base.a);
}
)";

// One triangle that covers the screen, made from gl_VertexID without any vertex buffer: ids 0, 1
// and 2 give (-1, -1), (3, -1) and (-1, 3). With z equal to w its depth is exactly 1.0, the far
// plane, so it shows where no opaque surface wrote a nearer depth.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns the pixel back into a world point on the far plane and colours by the height of the
// direction towards it. The power 0.6 makes the blend leave the horizon colour quickly: at d.y =
// 0.25 it is already about 0.44 of the way to uTop.
const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
  vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(p.xyz / p.w - uCameraPos);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(d.y, 0.0, 1.0), 0.6))
                      : mix(uHorizon, uBottom, pow(clamp(-d.y, 0.0, 1.0), 0.6));
  fragColor = vec4(c, 1.0);
}
)";

// Lays each quad flat in the world's xz plane around its centre. Fog weakens the shadow instead of
// tinting it: with a range of 10 to 30, a corner 20 away keeps half its strength. The max with
// 0.001 avoids a division by zero when the range is empty.
const char* kShadowVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterRadius;
layout(location = 2) in float aStrength;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform int uFogOn;
uniform vec2 uFogRange;
out vec2 vCorner;
out float vStrength;
void main() {
  vec3 w = aCenterRadius.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aCenterRadius.w;
  float fog = uFogOn != 0 ? clamp((length(uCameraPos - w) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) : 0.0;
  vCorner = aCorner;
  vStrength = aStrength * (1.0 - fog);
  gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Makes a soft disc out of the quad: full strength up to r = 0.25, half at 0.625, nothing from 1
// on, so the corners at r = 1.41 stay invisible.
const char* kShadowFs = R"(#version 330 core
in vec2 vCorner;
in float vStrength;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  fragColor = vec4(uShadowColor, vStrength * (1.0 - smoothstep(0.25, 1.0, r)));
}
)";

// There is no model matrix, because the plan's billboard vertices are already in world space.
const char* kBillboardVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A disc needs no image: its alpha is full within 0.35 of the centre and reaches 0 at the middle
// of each edge, where uv (1, 0.5) gives a length of 1. Fog does not reach billboards.
const char* kBillboardFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform int uDisc;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uDisc != 0) c.a *= 1.0 - smoothstep(0.35, 1.0, length(vUv * 2.0 - 1.0));
  else c *= texture(uTex, vUv);
  fragColor = c;
}
)";

// Positions are pixels from the bottom left: on a screen 800 wide, x = 200 becomes -0.5.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// No switch for untextured shapes is needed: TextureFor answers a null texture with the white one,
// which leaves the vertex colour as it is.
const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// The shaders are written for GL 3.3 core; GLES 3.0 takes them with its own header and
// default precisions.
std::string ForThisGl(const char* source) {
  std::string text = source;
#ifdef __EMSCRIPTEN__
  // GLSL wants #version before anything else, so the header is looked for at the very start and
  // the precisions go right behind it. A GLES fragment shader has no default float precision and
  // would not compile without one.
  const std::string desktop = "#version 330 core";
  if (text.compare(0, desktop.size(), desktop) == 0)
    text.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;");
#endif
  return text;
}

// Returns 0 after logging the driver's message when the source does not compile; otherwise the
// caller owns the shader.
GLuint Compile(GLenum type, const char* source, const char* name) {
  GLuint s = glCreateShader(type);
  const std::string text = ForThisGl(source);
  // Points into text, which therefore has to live until glShaderSource has copied it.
  const char* src = text.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    Log::Error("GlRenderer: ", name, type == GL_VERTEX_SHADER ? " vertex" : " fragment", " shader: ", log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Compiles both stages before looking at either, so a fault in each is logged in one run. Returns
// 0 on failure with nothing left behind, which the constructor turns into ok_ = false.
GLuint Link(const char* vs, const char* fs, const char* name) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, name), f = Compile(GL_FRAGMENT_SHADER, fs, name);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // The program keeps attached shaders alive, so deleting them here only marks them to go together
  // with it.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
    Log::Error("GlRenderer: ", name, " program: ", log);
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

// Gives -1 for a uniform that the program lacks or the driver dropped as unused; glUniform calls
// ignore that location silently.
GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Interleaved vertex: position, normal, uv (floats), colour (4 normalised bytes).
constexpr GLsizei kVertexBytes = 36;
// Seven vec4 per instance: four columns of the model matrix, then three of the normal matrix. The
// numbers must agree with the layout locations in kLitVs.
constexpr GLuint kInstanceAttrib = 4;  // 4..10
// The stride between instances. PointInstances reads seven Vec4 in a row from the start of each,
// so InstanceData must begin with the model matrix and then normal0 to normal2.
constexpr GLsizei kInstanceBytes = sizeof(InstanceData);

// Adding 0.5 before the cut rounds to the nearest step: 0.5 gives 128, and 1.0 gives 255.5, cut to
// 255.
unsigned char ToByte(float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void PointInstances(GLuint buffer, size_t byteOffset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint i = 0; i < 7; ++i)
    glVertexAttribPointer(kInstanceAttrib + i, 4, GL_FLOAT, GL_FALSE, kInstanceBytes,
                          reinterpret_cast<const void*>(byteOffset + i * sizeof(Vec4)));
}

// Sets current attribute values, which the shader reads where the vertex array has no array
// enabled at that location. It therefore works with meshes uploaded as not instanced; with enabled
// arrays these values would be ignored.
void SetInstanceConstant(const InstanceData& d) {
  for (GLuint i = 0; i < 4; ++i) glVertexAttrib4fv(kInstanceAttrib + i, &d.model[static_cast<int>(i)][0]);
  glVertexAttrib4fv(kInstanceAttrib + 4, &d.normal0[0]);
  glVertexAttrib4fv(kInstanceAttrib + 5, &d.normal1[0]);
  glVertexAttrib4fv(kInstanceAttrib + 6, &d.normal2[0]);
}


}  // namespace

// Sets blending alone; depth writes are left to the caller.
void ApplyBlend(BlendMode mode) {
  switch (mode) {
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    case BlendMode::Transparent:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up properly: 0.5 drawn over an alpha of 0
      // leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Adds the colour scaled by its alpha and keeps the alpha already in the buffer.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

// A frame plan kept for the bare loop: its meshes copied so that dynamic ones stay as they were.
struct GlRenderer::Capture {
  // A copy whose batches share materials and non-dynamic meshes with the game, so later changes to
  // those do show in the replay.
  FramePlan plan;
  // Separate from meshes_ because these vertex arrays are made without instance attributes, and an
  // entry's layout is fixed when it is created.
  std::unordered_map<const Mesh*, GpuMesh> meshes;
};

// Links all five programs before testing them, so each broken one is logged. If one is missing,
// ok_ stays false and the drawing methods return at once.
GlRenderer::GlRenderer() {
  lit_.id = Link(kLitVs, kLitFs, "lit");
  skyProgram_ = Link(kSkyVs, kSkyFs, "sky");
  shadowProgram_ = Link(kShadowVs, kShadowFs, "shadow");
  billboardProgram_ = Link(kBillboardVs, kBillboardFs, "billboard");
  uiProgram_ = Link(kUiVs, kUiFs, "ui");
  ok_ = lit_.id && skyProgram_ && shadowProgram_ && billboardProgram_ && uiProgram_;
  if (!ok_) return;
  GLuint p = lit_.id;
  // The lit locations are looked up once because SetMaterial uses them for batch after batch; the
  // other passes ask by name when they draw.
  lit_.viewProj = U(p, "uViewProj");
  lit_.cameraPos = U(p, "uCameraPos");
  lit_.lightDir = U(p, "uLightDir");
  lit_.lightColor = U(p, "uLightColor");
  lit_.ambientSky = U(p, "uAmbientSky");
  lit_.ambientGround = U(p, "uAmbientGround");
  lit_.rimColor = U(p, "uRimColor");
  lit_.fogOn = U(p, "uFogOn");
  lit_.fogColor = U(p, "uFogColor");
  lit_.fogRange = U(p, "uFogRange");
  lit_.color = U(p, "uColor");
  lit_.emission = U(p, "uEmission");
  lit_.shading = U(p, "uShading");
  lit_.rim = U(p, "uRim");
  lit_.useTexture = U(p, "uUseTexture");
  lit_.tex = U(p, "uTex");

  // The core profile refuses to draw without a vertex array bound, even when the shader reads no
  // attributes, as in DrawSky.
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);

  // Shadows: a unit quad of corners, one (centre, radius, strength) per instance.
  glGenVertexArrays(1, &shadowVao_);
  glGenBuffers(1, &shadowCorners_);
  glGenBuffers(1, &shadowInstances_);
  glBindVertexArray(shadowVao_);
  // Listed around the quad's edge, as the triangle fan in DrawShadows needs.
  const float corners[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, shadowCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
  glEnableVertexAttribArray(1);
  // Reads centre and radius as one vec4, so ShadowDraw must start with those four floats.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowDraw), nullptr);
  // A divisor of 1 moves on once per instance, while the corners still advance per vertex.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ShadowDraw), reinterpret_cast<const void*>(offsetof(ShadowDraw, strength)));
  glVertexAttribDivisor(2, 1);

  glGenVertexArrays(1, &billboardVao_);
  glGenBuffers(1, &billboardVbo_);
  glGenBuffers(1, &billboardEbo_);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  // The vertex array remembers its index buffer, so this has to happen while billboardVao_ is
  // bound. The GL_ARRAY_BUFFER binding is not part of it; each glVertexAttribPointer below records
  // that buffer for itself.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardEbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), reinterpret_cast<const void*>(offsetof(BillboardVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), reinterpret_cast<const void*>(offsetof(BillboardVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), reinterpret_cast<const void*>(offsetof(BillboardVertex, color)));

  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  glGenBuffers(1, &uiEbo_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
  glBindVertexArray(0);

  // Multiplying by white changes nothing, so this one texel stands in wherever an image is
  // missing.
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter expects mipmaps; without them the texture would be incomplete and
  // sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  CheckErrors("setup");
}

// The context must still be current here, since each cached object is deleted through GL.
GlRenderer::~GlRenderer() {
  auto dropMeshes = [](std::unordered_map<const Mesh*, GpuMesh>& cache) {
    for (auto& [k, g] : cache) {
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vbo);
      glDeleteBuffers(1, &g.ebo);
    }
    cache.clear();
  };
  dropMeshes(meshes_);
  // The capture has its own buffers for the meshes it replayed, apart from those in meshes_.
  if (capture_) dropMeshes(capture_->meshes);
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  GLuint vaos[] = {emptyVao_, shadowVao_, billboardVao_, uiVao_};
  glDeleteVertexArrays(4, vaos);
  GLuint buffers[] = {instanceBuffer_, shadowCorners_, shadowInstances_, billboardVbo_, billboardEbo_, uiVbo_, uiEbo_};
  glDeleteBuffers(7, buffers);
  glDeleteTextures(1, &whiteTexture_);
  for (GLuint p : {lit_.id, skyProgram_, shadowProgram_, billboardProgram_, uiProgram_})
    if (p) glDeleteProgram(p);
}

// An error may stem from any GL call since the previous check, so where names the last step rather
// than the exact culprit.
void GlRenderer::CheckErrors(const char* where) {
#ifdef __EMSCRIPTEN__
  // WebGL answers glGetError only once the GPU process has drawn everything asked of it: asked
  // every frame, the page waits out each frame's drawing instead of preparing the next one.
  // The first frames and one in 240 still log a fault.
  if (frame_ > 2 && frame_ % 240 != 0) return;
#endif
  // GL can hold several error flags at once, so it is asked until none is left. The loop goes on
  // after eight lines have been logged, which keeps old errors from being blamed on a later step.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
    if (errorLines_ < 8) {
      ++errorLines_;
      Log::Error("GlRenderer: GL error 0x", std::hex, e, std::dec, " after ", where);
    }
}

// Finds or creates the mesh's GPU copy and refills it when the version has changed. A current
// entry returns without being bound, so callers bind g.vao themselves. The instanced flag counts
// only when the entry is created, so one cache must always be used with the same value: true for
// meshes_, false for the capture's.
GlRenderer::GpuMesh& GlRenderer::Upload(const MeshRef& mesh, bool instanced, std::unordered_map<const Mesh*, GpuMesh>& cache) {
  auto it = cache.find(mesh.get());
  if (it != cache.end() && it->second.owner.lock() != mesh) {
    // A new mesh at the address of a freed one.
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    cache.erase(it);
    it = cache.end();
  }
  if (it == cache.end()) {
    GpuMesh g;
    // Kept as a weak reference: the cache does not hold the mesh alive, and it can tell a new mesh
    // from a dead one at the same address.
    g.owner = mesh;
    g.instanced = instanced;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexBytes, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kVertexBytes, reinterpret_cast<const void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexBytes, reinterpret_cast<const void*>(24));
    glEnableVertexAttribArray(3);
    // The offsets 0, 12, 24 and 32 must match the copies into scratch_ further down: 12 + 12 + 8 +
    // 4 = 36 bytes. GL_TRUE scales the colour bytes back to 0 to 1.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexBytes, reinterpret_cast<const void*>(32));
    if (instanced)
      for (GLuint i = 0; i < 7; ++i) {
        // Only enabled here; PointInstances sets the pointers before each draw, as the slice
        // changes from batch to batch.
        glEnableVertexAttribArray(kInstanceAttrib + i);
        glVertexAttribDivisor(kInstanceAttrib + i, 1);
      }
    it = cache.emplace(mesh.get(), g).first;
  }
  GpuMesh& g = it->second;
  // The size is tested as well, so an entry that has received no vertices is never taken as
  // current, whatever its version says.
  if (g.version == mesh->version() && g.vboBytes) return g;
  g.version = mesh->version();

  const Mesh& m = *mesh;
  const size_t n = m.positions.size();
  scratch_.resize(n * kVertexBytes);
  unsigned char* w = scratch_.data();
  for (size_t i = 0; i < n; ++i, w += kVertexBytes) {
    // Each optional array may be empty or shorter than the positions; a vertex without data gets
    // an upward normal, uv 0 and white.
    Vec3 nrm = i < m.normals.size() ? m.normals[i] : Vec3(0, 1, 0);
    Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
    Vec4 c = i < m.colors.size() ? m.colors[i] : Vec4(1);
    std::memcpy(w, &m.positions[i], 12);
    std::memcpy(w + 12, &nrm, 12);
    std::memcpy(w + 24, &uv, 8);
    w[32] = ToByte(c.x);
    w[33] = ToByte(c.y);
    w[34] = ToByte(c.z);
    w[35] = ToByte(c.w);
  }
  const GLenum usage = m.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  // Binding the vertex array also brings back its index buffer. Without this line the indices
  // below would go into whichever buffer the last bound vertex array refers to.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  // An equal size is overwritten in place, as with a mesh that merely deforms; another size needs
  // new storage. The usage hint takes effect only with new storage.
  if (scratch_.size() != g.vboBytes) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data(), usage);
    g.vboBytes = scratch_.size();
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(scratch_.size()), scratch_.data());
  }
  size_t ib = m.indices.size() * sizeof(std::uint32_t);
  if (ib != g.eboBytes) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ib), m.indices.data(), usage);
    g.eboBytes = ib;
  } else {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), m.indices.data());
  }
  return g;
}

// Returns the texture's GL name, uploading it first if its version has changed. A usable image is
// left bound on the active unit, which SetMaterial relies on; for a null or empty one the white
// texture's name comes back unbound, and DrawUi binds the result itself.
GLuint GlRenderer::TextureFor(const TextureRef& texture) {
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return whiteTexture_;
  auto it = textures_.find(texture.get());
  // Another texture now lives at a freed one's address, so the old GL object must not be reused.
  if (it != textures_.end() && it->second.owner.lock() != texture) {
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
    it = textures_.end();
  }
  if (it == textures_.end()) {
    GpuTexture t;
    t.owner = texture;
    glGenTextures(1, &t.id);
    it = textures_.emplace(texture.get(), t).first;
  }
  GpuTexture& t = it->second;
  glBindTexture(GL_TEXTURE_2D, t.id);
  // The filter is set in here too, so changing it on a texture has no effect until its version
  // changes.
  if (t.version != texture->version()) {
    t.version = texture->version();
    const Image& img = texture->image();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top first, so v = 0 samples the image's top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // No mipmaps are made, so the same plain filter has to serve for shrinking and enlarging.
    GLint filter = texture->filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Keeps linear filtering at an edge from mixing in the opposite side; uv beyond 0 to 1 repeats
    // the edge texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  return t.id;
}

// Frees the GPU copies of meshes and textures that nobody owns any more. Between two runs a dead
// entry costs memory but is not drawn by mistake, as Upload and TextureFor check the owner. The
// capture's cache is left alone.
void GlRenderer::Purge() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ebo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Sets what stays the same for a whole frame. It also makes the lit program current, which
// SetMaterial depends on. The fog switch is not here because a material can opt out of fog.
void GlRenderer::SetFrameUniforms(const FramePlan& plan) {
  const RenderSettings& s = plan.settings;
  // Read from right to left: world to view, then view to clip. glm stores columns first as GL
  // does, hence GL_FALSE for the transpose below.
  Mat4 vp = plan.projection * plan.view;
  glUseProgram(lit_.id);
  glUniformMatrix4fv(lit_.viewProj, 1, GL_FALSE, &vp[0][0]);
  glUniform3fv(lit_.cameraPos, 1, &plan.cameraPosition[0]);
  glUniform3fv(lit_.lightDir, 1, &plan.lightDirection[0]);
  glUniform3fv(lit_.lightColor, 1, &plan.lightColor[0]);
  glUniform3fv(lit_.ambientSky, 1, &s.ambientSky[0]);
  glUniform3fv(lit_.ambientGround, 1, &s.ambientGround[0]);
  glUniform3fv(lit_.rimColor, 1, &s.rimColor[0]);
  glUniform3fv(lit_.fogColor, 1, &s.fogColor[0]);
  glUniform2f(lit_.fogRange, s.fogStart, s.fogEnd);
  glUniform1i(lit_.tex, 0);
}

// Needs the lit program in use. The state it sets lasts, so DrawBatches can skip the call while
// the material stays the same.
void GlRenderer::SetMaterial(const Material& m, const FramePlan& plan) {
  glUniform4fv(lit_.color, 1, &m.color[0]);
  glUniform3fv(lit_.emission, 1, &m.emission[0]);
  // The numbers must fit kLitFs: 0 is the toon step, 2 skips the light, anything else is the
  // Lambert mix. For toon, a surface edge-on to the sun has wrap 0.5, which smoothstep turns into
  // 0.352, so diffuse is 0.25 + 0.75 * 0.352 = 0.514.
  glUniform1i(lit_.shading, static_cast<int>(m.shading));
  glUniform1f(lit_.rim, m.rimStrength);
  glUniform1i(lit_.fogOn, plan.settings.fog && !m.ignoreFog ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  if (m.texture) {
    glUniform1i(lit_.useTexture, 1);
    TextureFor(m.texture);
  } else {
    glUniform1i(lit_.useTexture, 0);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  }
  if (m.doubleSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  ApplyBlend(m.blend);
  // Blended surfaces are hidden by nearer opaque ones but write no depth, so they do not cut out
  // others drawn after them. Depth writes can thus still be off when the batches end.
  glDepthMask(m.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
}

void GlRenderer::BeginScene(const FramePlan& plan) {
  // Remembered for DrawUi, whose list carries no screen size of its own.
  width_ = plan.width;
  height_ = plan.height;
  glViewport(0, 0, plan.width, plan.height);
  // A scissor rectangle would limit glClear, and a depth mask left off would stop the depth from
  // being cleared, so both are reset first.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Any mode but a solid colour clears to the horizon colour; DrawSky then paints over it if the
  // mode is Sky.
  Vec4 clear = plan.clear == CameraClear::SolidColor ? plan.backgroundColor : Vec4(plan.settings.skyHorizon, 1.0f);
  glClearColor(clear.x, clear.y, clear.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  // The sky lies at a depth of exactly 1.0, the cleared value, and would fail a plain GL_LESS.
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // the view mirrors z only: what the camera sees as clockwise stays clockwise on screen
  glCullFace(GL_BACK);
}

// Lets the prewarm steps reach PointInstances, which is local to this file. The mesh's vertex
// array must be bound.
void GlRenderer::PointInstanceSlice(size_t byteOffset) { PointInstances(instanceBuffer_, byteOffset); }

void GlRenderer::DrawBatches(const FramePlan& plan) {
  // All instances of the frame go up in one buffer; each batch draws its slice.
  instanceScratch_.clear();
  // The order must be that of the drawing loop below, which finds each batch's slice by counting
  // instances.
  for (const auto* list : {&plan.opaque, &plan.transparent})
    for (const DrawBatch& b : *list) instanceScratch_.insert(instanceScratch_.end(), b.instances.begin(), b.instances.end());
  size_t bytes = instanceScratch_.size() * sizeof(InstanceData);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  if (bytes > instanceBytes_) {
    // At least doubles, so slow growth does not change the size each frame: 1000 bytes held and
    // 1100 needed gives 2000, while 5000 needed gives 5000.
    instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr, GL_STREAM_DRAW);  // orphan
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceScratch_.data());

  SetFrameUniforms(plan);
  size_t offset = 0;
  // Neighbouring batches with the same material set it once; the test is by address.
  const Material* current = nullptr;
  for (const auto* list : {&plan.opaque, &plan.transparent}) {
    for (const DrawBatch& b : *list) {
      GpuMesh& g = Upload(b.mesh, true, meshes_);
      if (b.material.get() != current) {
        SetMaterial(*b.material, plan);
        current = b.material.get();
      }
      glBindVertexArray(g.vao);
      // Batches of 3, 5 and 2 instances start at 0, 3 and 8; the count becomes a byte offset here.
      PointInstances(instanceBuffer_, offset * sizeof(InstanceData));
      SubMesh sm = b.mesh->GetSubMesh(b.subMesh);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                              reinterpret_cast<const void*>(static_cast<size_t>(sm.firstIndex) * 4),
                              static_cast<GLsizei>(b.instances.size()));
      offset += b.instances.size();
    }
    if (list == &plan.opaque) {
      // Sky and shadows between the opaque and the blended pass.
      DrawSky(plan);
      DrawShadows(plan);
      // The sky and shadow passes switch programs. The lit uniforms survive that, as they belong
      // to the program, so SetFrameUniforms need not run again.
      glUseProgram(lit_.id);
      // Those passes also changed culling, blending and depth writes. Forgetting the material
      // forces a full SetMaterial even if the first blended batch shares the last opaque one's.
      current = nullptr;
    }
  }
}

// Runs after the opaque batches, so the depth test spares the sky shader the pixels they cover.
void GlRenderer::DrawSky(const FramePlan& plan) {
  if (plan.clear != CameraClear::Sky) return;
  Mat4 inv = glm::inverse(plan.projection * plan.view);
  const RenderSettings& s = plan.settings;
  glUseProgram(skyProgram_);
  glUniformMatrix4fv(U(skyProgram_, "uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
  glUniform3fv(U(skyProgram_, "uCameraPos"), 1, &plan.cameraPosition[0]);
  glUniform3fv(U(skyProgram_, "uTop"), 1, &s.skyTop[0]);
  glUniform3fv(U(skyProgram_, "uHorizon"), 1, &s.skyHorizon[0]);
  glUniform3fv(U(skyProgram_, "uBottom"), 1, &s.skyBottom[0]);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// Draws all blob shadows in one instanced call, over the opaque surfaces and under the blended
// ones.
void GlRenderer::DrawShadows(const FramePlan& plan) {
  if (plan.shadows.empty()) return;
  Mat4 vp = plan.projection * plan.view;
  const RenderSettings& s = plan.settings;
  glUseProgram(shadowProgram_);
  glUniformMatrix4fv(U(shadowProgram_, "uViewProj"), 1, GL_FALSE, &vp[0][0]);
  glUniform3fv(U(shadowProgram_, "uCameraPos"), 1, &plan.cameraPosition[0]);
  glUniform1i(U(shadowProgram_, "uFogOn"), s.fog ? 1 : 0);
  glUniform2f(U(shadowProgram_, "uFogRange"), s.fogStart, s.fogEnd);
  glUniform3fv(U(shadowProgram_, "uShadowColor"), 1, &s.shadowColor[0]);
  glBindVertexArray(shadowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan.shadows.size() * sizeof(ShadowDraw)), plan.shadows.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  ApplyBlend(BlendMode::Transparent);
  // Overlapping shadows must not reject each other, so they test depth without writing it.
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the quads slightly towards the camera; otherwise they would flicker
  // against a floor at the same height.
  glPolygonOffset(-1.0f, -2.0f);
  glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(plan.shadows.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
}

// The batches share one vertex and one index buffer and are drawn in plan order. With blending on
// and no depth written, that order decides what appears on top.
void GlRenderer::DrawBillboards(const FramePlan& plan) {
  if (plan.billboards.empty()) return;
  Mat4 vp = plan.projection * plan.view;
  glUseProgram(billboardProgram_);
  glUniformMatrix4fv(U(billboardProgram_, "uViewProj"), 1, GL_FALSE, &vp[0][0]);
  glUniform1i(U(billboardProgram_, "uTex"), 0);
  glBindVertexArray(billboardVao_);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan.billboardVertices.size() * sizeof(BillboardVertex)),
               plan.billboardVertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan.billboardIndices.size() * sizeof(std::uint32_t)),
               plan.billboardIndices.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  for (const BillboardBatch& b : plan.billboards) {
    glUniform1i(U(billboardProgram_, "uDisc"), b.disc ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, b.texture ? TextureFor(b.texture) : whiteTexture_);
    ApplyBlend(b.additive ? BlendMode::Additive : BlendMode::Transparent);
    // firstIndex counts indices, GL wants bytes, and each index takes 4.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * 4));
  }
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawScene(const FramePlan& plan) {
  if (!ok_) return;
  // Counts drawn scenes; it paces Purge and, in the browser, the error checks.
  ++frame_;
  BeginScene(plan);
  // Without a camera the frame is still cleared, so no old picture remains.
  if (plan.hasCamera) {
    DrawBatches(plan);
    DrawBillboards(plan);
  }
  glBindVertexArray(0);
  // A request waits until a frame with a camera comes along. The copy is taken after drawing, so
  // the captured frame itself appears as usual.
  if (captureNext_ && plan.hasCamera) {
    captureNext_ = false;
    capture_ = std::make_unique<Capture>();
    capture_->plan = plan;
    // Freeze deformed meshes as they are now: the bare loop must not see them change.
    for (auto* list : {&capture_->plan.opaque, &capture_->plan.transparent})
      for (DrawBatch& b : *list)
        if (b.mesh->dynamic) {
          auto copy = std::make_shared<Mesh>(*b.mesh);
          // The copy no longer changes, so its buffers get the static usage hint.
          copy->dynamic = false;
          b.mesh = copy;
        }
  }
  // After 120 drawn frames, not on each one, since it walks both caches in full.
  if (frame_ % 120 == 0) Purge();
  CheckErrors("scene");
}

// Repeats the passes of DrawScene in the same order from the kept plan; without a capture it does
// nothing. Materials are set for each batch, even when two in a row share one.
void GlRenderer::DrawCapturedScene() {
  if (!ok_ || !capture_) return;
  const FramePlan& plan = capture_->plan;
  BeginScene(plan);
  SetFrameUniforms(plan);
  // One draw call per object, the model matrix as a constant attribute: the plain loop.
  for (const auto* list : {&plan.opaque, &plan.transparent}) {
    for (const DrawBatch& b : *list) {
      // With false, locations 4 to 10 have no arrays, so the shader sees the constants from
      // SetInstanceConstant.
      GpuMesh& g = Upload(b.mesh, false, capture_->meshes);
      SetMaterial(*b.material, plan);
      glBindVertexArray(g.vao);
      SubMesh sm = b.mesh->GetSubMesh(b.subMesh);
      for (const InstanceData& inst : b.instances) {
        SetInstanceConstant(inst);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(sm.firstIndex) * 4));
      }
    }
    if (list == &plan.opaque) {
      DrawSky(plan);
      DrawShadows(plan);
      glUseProgram(lit_.id);
    }
  }
  DrawBillboards(plan);
  glBindVertexArray(0);
  CheckErrors("bare loop");
}

// Counts by the same rules as DrawCapturedScene: 2 billboard batches, some shadows, a sky, and
// batches of 3 and 5 instances make 2 + 1 + 1 + 8 = 12. It is 0 before a capture exists.
int GlRenderer::capturedDrawCalls() const {
  if (!capture_) return 0;
  const FramePlan& p = capture_->plan;
  int n = static_cast<int>(p.billboards.size()) + (p.shadows.empty() ? 0 : 1) + (p.clear == CameraClear::Sky ? 1 : 0);
  for (const auto* list : {&p.opaque, &p.transparent})
    for (const DrawBatch& b : *list) n += static_cast<int>(b.instances.size());
  return n;
}

void GlRenderer::DrawUi(const DrawList2D& list) {
  if (!ok_ || list.commands.empty() || list.vertices.empty()) return;
  glUseProgram(uiProgram_);
  // The size comes from the last BeginScene; at least 1 keeps the shader from dividing by zero.
  glUniform2f(U(uiProgram_, "uScreen"), static_cast<float>(std::max(width_, 1)), static_cast<float>(std::max(height_, 1)));
  glUniform1i(U(uiProgram_, "uTex"), 0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiEbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
               GL_STREAM_DRAW);
  // Without depth, later commands simply cover earlier ones, so the list's order is the stacking
  // order.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  ApplyBlend(BlendMode::Transparent);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawCommand2D& c : list.commands) {
    // Skips a command that reaches past the index list: start 90 with 12 indices out of 100 would
    // end at 102.
    if (c.indexCount == 0 || static_cast<size_t>(c.firstIndex) + c.indexCount > list.indices.size()) continue;
    if (c.scissor) {
      glEnable(GL_SCISSOR_TEST);
      // The rectangle is x, y, width and height in pixels from the bottom left. GL rejects a
      // negative size and would keep the previous rectangle; zero hides the command's shapes
      // instead.
      glScissor(static_cast<GLint>(c.scissorRect.x), static_cast<GLint>(c.scissorRect.y),
                static_cast<GLsizei>(std::max(c.scissorRect.z, 0.0f)), static_cast<GLsizei>(std::max(c.scissorRect.w, 0.0f)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, TextureFor(c.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(c.firstIndex) * 4));
  }
  // Puts back what the next scene and the prewarm steps start from.
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  CheckErrors("ui");
}

// Reads the lower left part of the current read framebuffer, and waits until the GPU has finished
// drawing into it. A size of zero or less returns before GL is asked.
Image GlRenderer::ReadPixels(int width, int height) const {
  Image img(width, height);
  if (width <= 0 || height <= 0) return img;
  std::vector<unsigned char> rows(img.pixels.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const size_t stride = static_cast<size_t>(width) * 4;
  // GL delivers the bottom row first while an Image starts at the top: with height 3, row 0 is
  // taken from row 2.
  for (int y = 0; y < height; ++y)
    std::memcpy(img.pixels.data() + static_cast<size_t>(y) * stride, rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride);
  // Blending leaves alpha below 1 in an offscreen buffer; a screenshot is opaque.
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  return img;
}

}  // namespace eng
