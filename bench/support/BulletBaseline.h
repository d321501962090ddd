#pragma once
// Bare Bullet on the benchmark's road: the floor under what the physics module costs. No Bullet
// types here, so the benchmark can include this without Bullet's include path.
#include <memory>

namespace eng::detail {

class BulletBaseline {
 public:
  /// `triggers` static trigger boxes (4 × 2 × 1 m) every 2 m along +z from z = 5, and one
  /// kinematic 1 m box that runs along them.
  explicit BulletBaseline(int triggers);
  ~BulletBaseline();
  BulletBaseline(const BulletBaseline&) = delete;
  BulletBaseline& operator=(const BulletBaseline&) = delete;

  /// Moves the box `metres` on (back to the start past the end), steps 0.02 s and tests the box
  /// against what it touches. Returns the number of trigger boxes it overlaps.
  int Step(float metres);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::detail
