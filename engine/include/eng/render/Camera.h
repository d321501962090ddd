#pragma once
// A lens. Of the active, enabled cameras the one with the highest depth renders the frame (a
// tie goes to the most recently enabled); switch views by activating their objects.
#include "eng/core/Component.h"
#include "eng/core/Math.h"

namespace eng {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

enum class CameraClear {
  Sky,         // the world's sky gradient
  SolidColor,  // backgroundColor
};

class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;  // world units
  float farClipPlane = 500.0f;  // world units
  float depth = 0.0f;  // draw priority, no unit: the highest enabled one renders
  CameraClear clearFlags = CameraClear::Sky;
  Vec4 backgroundColor{0.5f, 0.7f, 0.9f, 1.0f};  // straight RGBA, 0..1

  /// Width over height of the drawable, in pixels (Screen).
  float aspect() const;
  /// World → view, in the GL convention (looking down -z); valid until the transform changes.
  Mat4 viewMatrix() const;
  /// View → clip for the drawable's aspect and the vertical field of view.
  Mat4 projectionMatrix() const;

  /// Drawable pixels (origin bottom left, y up) and, in z, the distance in world units in front
  /// of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// The world point at screen pixel (x, y) that lies z world units in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// The ray from the camera through drawable pixel `screen` (origin bottom left).
  Ray ScreenPointToRay(Vec2 screen) const;

  /// The enabled camera tagged "MainCamera", else the one that renders; null when none is on.
  static Camera* main();
  /// The camera that renders this frame (highest depth), or null.
  static Camera* current();

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

 private:
  friend class RenderModule;
  int registryIndex_ = -1;
  long enableStamp_ = 0;
};

}  // namespace eng
