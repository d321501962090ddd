#pragma once
// Drives the camera it sits on from the live virtual camera: the active, enabled one with the
// highest priority (a tie goes to the most recently enabled). When the live one changes the lens
// eases from where it was to the new one over `blendSeconds`.
#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng {

class VirtualCamera;

class CameraBrain : public Behaviour {
 public:
  float blendSeconds = 0.5f;  // seconds of game time (real time with ignoreTimeScale); 0 cuts
  /// Blend on real time (a paused game still finishes its camera moves).
  bool ignoreTimeScale = false;

  /// The virtual camera the lens follows (or blends toward); null when none is live.
  VirtualCamera* liveCamera() const { return live_.Get(); }
  bool isBlending() const { return blending_; }
  /// 0 at the switch, 1 when the blend is done (1 when not blending).
  float blendProgress() const;

  /// Chooses the live camera and moves this object (and its Camera's field of view) by `dt`
  /// seconds (the module passes game time, or real time with ignoreTimeScale). The render module calls it once a frame after LateUpdate; tests call it directly.
  void Step(float dt);

  /// The choice rule on its own: highest priority, then the most recently enabled.
  static VirtualCamera* ChooseLive();

  void OnEnable() override;
  void OnDisable() override;
  ~CameraBrain() override;

 private:
  friend class RenderModule;
  Ref<VirtualCamera> live_;
  bool blending_ = false;
  bool everLive_ = false;
  float blendElapsed_ = 0.0f;
  Vec3 fromPosition_{0, 0, 0};
  Quat fromRotation_{1, 0, 0, 0};
  float fromFov_ = 60.0f;
  int registryIndex_ = -1;
};

}  // namespace eng
