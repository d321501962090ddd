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
  float timeScale = 1.0f;          // game seconds per real second
  float fixedDeltaTime = 0.02f;    // game seconds of one fixed step
  double fixedTime = 0.0;          // game seconds at the start of the latest fixed step
  float maximumDeltaTime = 1.0f / 3.0f;  // real seconds; longer frames count as this long in game time
  float fixedAccumulator = 0.0f;   // game seconds not yet consumed by fixed steps
  double realtime = 0.0;           // real seconds since start of run (the loop sums frame times)
  long frameCount = 0;             // frames begun; the first frame is 1
  bool inFixedStep = false;
};

/// Read access for game code, as properties of the current world's clock.
class Time {
 public:
  /// Seconds of game time at this frame (fixed time inside FixedUpdate).
  static float time();
  /// Game seconds this frame took: real seconds capped at 1/3 s, times the time scale (the fixed
  /// step inside FixedUpdate).
  static float deltaTime();
  /// Seconds of real time since the run began, at the start of this frame (the time scale
  /// does not touch it).
  static float unscaledTime();
  /// Real seconds this frame took, uncapped and independent of the time scale.
  static float unscaledDeltaTime();
  /// Game seconds per real second (1: normal speed, 0: paused).
  static float timeScale();
  /// Game seconds per real second; 0 pauses game time (negatives count as 0); real-time waits and
  /// tweens go on.
  static void SetTimeScale(float scale);
  /// Game seconds of one fixed step (0.02 unless set).
  static float fixedDeltaTime();
  /// Game seconds of one fixed step, at least 0.0001.
  static void SetFixedDeltaTime(float seconds);
  /// Seconds of game time at the start of the current (or last) fixed step.
  static float fixedTime();
  /// Real seconds since the run began, as of this frame (the loop counts them frame by frame).
  static float realtimeSinceStartup();
  /// time() at full precision, for clocks that must not drift over a long session.
  static double timeAsDouble();
  /// Frames begun since the run started; the first frame is 1.
  static long frameCount();
};

}  // namespace eng
