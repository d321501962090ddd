#pragma once
// CPU particles drawn as camera-facing soft discs (or a texture). Positions are simulated in
// world space, so a moving emitter leaves a trail.
#include <cstdint>
#include <random>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/render/Texture.h"

namespace eng {

struct ParticleBurst {
  float time = 0.0f;  // seconds after Play
  int count = 10;
};

class ParticleSystem : public Behaviour {
 public:
  // Emission.
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1.0f;         // seconds of one cycle
  float rateOverTime = 10.0f;    // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 500;

  // Each particle at birth.
  float startLifetime = 1.0f;      // seconds
  float startLifetimeRandom = 0.0f;  // ± seconds
  float startSpeed = 3.0f;         // world units per second
  float startSpeedRandom = 0.0f;   // ± units per second
  float startSize = 0.25f;         // world units across
  float startSizeRandom = 0.0f;    // ± units
  Vec4 startColor{1, 1, 1, 1};     // tint, straight RGBA
  /// Particles leave within this many degrees of the object's up axis (0: a straight jet,
  /// 180: every direction), from a sphere of `shapeRadius` around the object.
  float spreadAngle = 25.0f;
  float shapeRadius = 0.1f;

  // Over each particle's life.
  float gravityModifier = 0.0f;  // multiples of 9.81 m/s² downward
  float drag = 0.0f;             // fraction of speed lost per second (linear in each frame)
  float endSizeScale = 1.0f;     // size at death relative to birth
  float endAlpha = 0.0f;         // alpha at death relative to birth

  TextureRef texture;     // null: a soft round disc
  bool additive = false;  // glow instead of alpha blend

  /// Starts (or restarts) a cycle; emission begins this frame.
  void Play();
  /// Stops emitting; with `clear` the live particles vanish too.
  void Stop(bool clear = false);
  void Clear();
  /// Emits `count` particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Advances the system by `dt` seconds of game time (the render module calls it once a frame).
  void Simulate(float dt);

  struct Particle {
    Vec3 position;   // world space
    Vec3 velocity;   // world units per second
    Vec4 color;
    float size;      // world units across
    float age;       // seconds of game time since birth
    float lifetime;  // seconds
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  ~ParticleSystem() override;

 private:
  friend class RenderModule;
  void Spawn(int count);
  float Jitter(float range);

  std::vector<Particle> particles_;
  std::minstd_rand rng_;
  bool playing_ = false;
  bool emitting_ = false;
  float cycleTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  std::size_t nextBurst_ = 0;
  int registryIndex_ = -1;
};

}  // namespace eng
