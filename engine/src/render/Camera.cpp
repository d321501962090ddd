/*
 * Turns a camera's transform, field of view and clip planes into view and projection matrices, and
 * converts between world points and screen pixels both ways. Enabling takes a fresh stamp and
 * joins the render module's list, and disabling leaves it. The static getters ask that module and
 * give null when there is none.
 */
#include "eng/render/Camera.h"

#include <cmath>

#include "RenderInternal.h"
#include "eng/core/GameObject.h"
#include "eng/platform/Screen.h"

namespace eng {

namespace detail {
long NextEnableStamp() {
  static long counter = 0;
  return ++counter;
}
}  // namespace detail

float Camera::aspect() const {
  int h = Screen::height();
  // A screen of zero height counts as square instead of dividing by zero.
  return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::viewMatrix() const {
  // Our camera looks along +z; GL's looks along -z: the inverse placement, mirrored in z.
  const Transform& t = transform();
  glm::mat3 r = glm::mat3_cast(t.rotation());
  glm::mat3 rt = glm::transpose(r);
  Vec3 p = t.position();
  Mat4 v(rt);
  v[3] = Vec4(-(rt * p), 1.0f);
  Mat4 flip(1.0f);
  flip[2][2] = -1.0f;
  return flip * v;
}

Mat4 Camera::projectionMatrix() const {
  return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec4 viewPos = viewMatrix() * Vec4(world, 1.0f);
  Vec4 clip = projectionMatrix() * viewPos;
  // Keeps the division finite for a point in the camera's own plane.
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  Vec2 ndc{clip.x / w, clip.y / w};
  // Pixels count from the bottom left; z is the depth along the camera's forward axis, negative
  // behind it.
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::width()),
          (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::height()), -viewPos.z};
}

namespace {
// Camera-space direction (+z forward) through a screen pixel, with z = 1.
Vec3 LocalThrough(const Camera& c, Vec2 screen) {
  float w = static_cast<float>(std::max(Screen::width(), 1)), h = static_cast<float>(std::max(Screen::height(), 1));
  Vec2 ndc{screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f};
  float th = std::tan(c.fieldOfView * kDeg2Rad * 0.5f);
  // With a 60 degree field of view the top edge gives y = tan(30°), about 0.577.
  return {ndc.x * th * c.aspect(), ndc.y * th, 1.0f};
}
}  // namespace

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  // The direction has z = 1, so screen.z is depth along the forward axis, not distance along the
  // ray; this undoes WorldToScreenPoint.
  Vec3 local = LocalThrough(*this, {screen.x, screen.y}) * screen.z;
  return transform().position() + transform().rotation() * local;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec3 dir = glm::normalize(transform().rotation() * LocalThrough(*this, screen));
  return {transform().position(), dir};
}

Camera* Camera::main() {
  auto* m = detail::FindRenderModule();
  return m ? m->MainCamera() : nullptr;
}

Camera* Camera::current() {
  auto* m = detail::FindRenderModule();
  return m ? m->RenderingCamera() : nullptr;
}

void Camera::OnEnable() {
  enableStamp_ = detail::NextEnableStamp();
  RenderModule::Get().Add(this);
}
void Camera::OnDisable() {
  if (auto* m = detail::FindRenderModule()) m->Remove(this);
}
Camera::~Camera() {
  if (registryIndex_ >= 0)
    if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

}  // namespace eng
