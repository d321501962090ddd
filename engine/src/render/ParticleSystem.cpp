#include "eng/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "RenderInternal.h"
#include "eng/core/GameObject.h"

namespace eng {

void ParticleSystem::Awake() {
  // Each system gets the next seed of its own sequence: a run replays the same sparks, and an
  // effect added to a scene does not shift the game's random draws (the roads a seed builds).
  static std::uint32_t created = 0;
  rng_.seed(0x9E3779B9u * ++created + 1u);
}

void ParticleSystem::OnEnable() {
  RenderModule::Get().Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop(true);
  if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

ParticleSystem::~ParticleSystem() {
  if (registryIndex_ >= 0)
    if (auto* m = detail::FindRenderModule()) m->Remove(this);
}

void ParticleSystem::Play() {
  playing_ = emitting_ = true;
  cycleTime_ = 0.0f;
  emitDebt_ = 0.0f;
  nextBurst_ = 0;
  std::stable_sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) { Spawn(count); }

float ParticleSystem::Jitter(float range) {
  if (range == 0.0f) return 0.0f;
  std::uniform_real_distribution<float> d(-range, range);
  return d(rng_);
}

void ParticleSystem::Spawn(int count) {
  if (count <= 0) return;
  count = std::min(count, std::max(maxParticles - particleCount(), 0));
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rot = t.rotation();
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const float cosSpread = std::cos(Clamp(spreadAngle, 0.0f, 180.0f) * kDeg2Rad);
  for (int i = 0; i < count; ++i) {
    // A direction inside the cone around the local up axis, uniform over the sphere's cap.
    float c = 1.0f - unit(rng_) * (1.0f - cosSpread);
    float s = std::sqrt(std::max(0.0f, 1.0f - c * c));
    float phi = unit(rng_) * 2.0f * kPi;
    Vec3 dir = rot * Vec3(s * std::cos(phi), c, s * std::sin(phi));
    Vec3 offset{0, 0, 0};
    if (shapeRadius > 0) {
      Vec3 r{unit(rng_) * 2 - 1, unit(rng_) * 2 - 1, unit(rng_) * 2 - 1};
      if (glm::dot(r, r) > 1e-8f) offset = glm::normalize(r) * (shapeRadius * std::cbrt(unit(rng_)));
    }
    Particle p;
    p.position = origin + offset;
    p.velocity = dir * std::max(0.0f, startSpeed + Jitter(startSpeedRandom));
    p.color = startColor;
    p.size = std::max(0.0f, startSize + Jitter(startSizeRandom));
    p.age = 0.0f;
    p.lifetime = std::max(0.01f, startLifetime + Jitter(startLifetimeRandom));
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  if (emitting_) {
    float end = cycleTime_ + dt;
    // Bursts and steady emission over [cycleTime_, end), wrapping cycles when looping.
    while (true) {
      float stop = std::min(end, duration);
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= stop) Spawn(bursts[nextBurst_++].count);
      emitDebt_ += rateOverTime * (stop - cycleTime_);
      // The small allowance keeps float sums of many short frames from losing a particle.
      int n = static_cast<int>(emitDebt_ + 1e-3f);
      if (n > 0) {
        Spawn(n);
        emitDebt_ -= static_cast<float>(n);
      }
      cycleTime_ = stop;
      if (end < duration) break;
      if (!loop || duration <= 0.0f) {
        emitting_ = false;
        break;
      }
      cycleTime_ = 0.0f;
      nextBurst_ = 0;
      end -= duration;
    }
  }
  const float g = 9.81f * gravityModifier * dt;
  const float keep = std::max(0.0f, 1.0f - drag * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= g;
    p.velocity *= keep;
    p.position += p.velocity * dt;
    ++i;
  }
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace eng
