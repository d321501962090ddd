#pragma once
// The game clock. World::Frame advances it; tests and the headless runner step it by fixed amounts.

namespace eng {

struct TimeState {
  // The running clocks are kept in double: in float, an hour of 1/60 s steps drifts by seconds
  // and the fixed-step clock parts from the frame clock.
  double time = 0.0;               // seconds of game time at the start of this frame
  float deltaTime = 0.0f;          // game seconds of this frame (fixed step inside FixedUpdate)
  double unscaledTime = 0.0;       // real seconds since start of run, at the start of this frame
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  double fixedTime = 0.0;
  float maximumDeltaTime = 1.0f / 3.0f;  // longer frames are counted as this long
  float fixedAccumulator = 0.0f;
  double realtime = 0.0;
  long frameCount = 0;
  bool inFixedStep = false;
};

/// Read access for game code, as properties of the current world's clock.
class Time {
 public:
  /// Seconds of game time at this frame (fixed time inside FixedUpdate).
  static float time();
  /// Game seconds this frame took (the fixed step inside FixedUpdate).
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float timeScale();
  /// 0 pauses game time; real-time waits and tweens go on.
  static void SetTimeScale(float scale);
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float realtimeSinceStartup();
  /// time() at full precision, for clocks that must not drift over a long session.
  static double timeAsDouble();
  static long frameCount();
};

}  // namespace eng
