/*
 * Draws random numbers, ranges and points from one shared Mersenne Twister. InitState makes the
 * sequence repeatable, while Stir mixes a salt into the current state; both affect all later
 * draws.
 */
#include "eng/core/Random.h"

#include <cmath>
#include <random>

namespace eng {

namespace {
std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
// 24 random bits over 2^24 - 1 so that 1.0 is reachable: both ends of a float range included.
float Unit() { return float(Engine()() >> 8) / float((1u << 24) - 1u); }
}  // namespace

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

void Random::Stir(std::uint32_t salt) {
  std::uint64_t x = (std::uint64_t(Engine()()) << 32 | Engine()()) ^ (std::uint64_t(salt) * 0x9E3779B97F4A7C15ull);
  // SplitMix64's finaliser: neighbouring salts give unrelated seeds.
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  std::seed_seq seq{std::uint32_t(x), std::uint32_t(x >> 32)};
  Engine().seed(seq);
}

// The upper bound is excluded: Range(0, 3) gives 0, 1 or 2, and an empty range gives min. 64-bit
// arithmetic keeps the span from overflowing when the bounds are far apart.
int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
  std::uniform_int_distribution<std::uint64_t> d(0, span - 1);
  return int(std::int64_t(min) + std::int64_t(d(Engine())));
}

float Random::Range(float min, float max) { return min + (max - min) * Unit(); }
float Random::value() { return Unit(); }

Vec3 Random::onUnitSphere() {
  // Equal slices of z cover equal areas of a sphere, so a uniform height and angle give uniform
  // points.
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 2.0f * kPi);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Volume grows with the cube of the radius, so the cube root stops points from crowding at the
// centre.
Vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(Unit()); }

Vec2 Random::insideUnitCircle() {
  float a = Range(0.0f, 2.0f * kPi);
  // Area grows with the square of the radius: a quarter of the draws fall within radius 0.5, as
  // 0.25 maps to 0.5.
  float r = std::sqrt(Unit());
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace eng
