#include "level/LinePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace road {

namespace {

constexpr float kForbidden = -1e6f;
constexpr float kSteerCost = 0.05f;   // per metre sideways: keep the line calm
constexpr float kCentreCost = 0.01f;  // per metre off the middle: a tie goes to the middle
constexpr float kCrashPull = 40;      // what a crashing bot gains inside an obstacle

// +1 when the food's weight helps the test after it, -1 when it hurts, 0 with no test ahead.
float Wanted(const RoadModel& road, float s) {
  const WeightTest* t = road.NextTest(s);
  if (!t) return 0;
  return t->need == Need::Above ? 1.0f : -1.0f;
}

bool Inside(const Area& a, float s, float u) { return s >= a.s0 && s <= a.s1 && u >= a.u0 && u <= a.u1; }

}  // namespace

float Plan::At(float s) const {
  if (u.empty()) return 0;
  const float x = (s - s0) / step;
  if (x <= 0) return u.front();
  const size_t i = size_t(x);
  if (i + 1 >= u.size()) return u.back();
  const float t = x - float(i);
  return u[i] + (u[i + 1] - u[i]) * t;
}

float Plan::WeightAt(float s, float fallback) const {
  if (w.empty()) return fallback;
  const float x = (s - s0) / step;
  if (x <= 0) return w.front();
  return w[std::min(size_t(x), w.size() - 1)];
}

Plan PlanLine(const RoadModel& road, float s, float u, const PlanOptions& o) {
  Plan plan;
  plan.s0 = s;
  plan.step = o.step;
  const float end = std::min(s + o.horizon, std::max(road.finishS, s + o.step));
  const int rows = std::max(2, int((end - s) / o.step) + 1);
  const int cols = std::max(3, int(2 * o.halfWidth / o.cell) + 1);
  const int reach = std::max(1, int(o.maxSlope * o.step / o.cell));
  const bool crash = o.policy == Policy::Crash;
  auto colU = [&](int c) { return -o.halfWidth + float(c) * o.cell; };

  // What each cell is worth, row by row.
  std::vector<float> gain(size_t(rows) * size_t(cols), 0.0f);
  std::vector<char> rope(size_t(rows), 0);
  auto at = [&](int r, int c) -> float& { return gain[size_t(r) * size_t(cols) + size_t(c)]; };
  for (int r = 0; r < rows; ++r) {
    const float rs = s + float(r) * o.step;
    for (const Rope& rp : road.ropes)
      if (rs >= rp.s0 && rs <= rp.s1) rope[size_t(r)] = 1;
    for (int c = 0; c < cols; ++c) {
      const float cu = colU(c);
      float g = -kCentreCost * std::abs(cu);
      for (const Area& b : road.blocks)
        if (Inside(b, rs, cu)) g += crash ? kCrashPull : kForbidden;
      for (const Area& p : road.pads)
        if (rs >= p.s0 && rs <= p.s1) {
          const bool on = cu >= p.u0 && cu <= p.u1;
          if (on == crash) g += kForbidden;
        }
      for (const Split& sp : road.splits)
        if (rs >= sp.s0 && rs <= sp.s1 && std::abs(cu) < sp.gap) g += kForbidden;
      for (const ShedArea& sh : road.sheds)
        if (Inside(sh.area, rs, cu)) g += -Wanted(road, rs) * sh.perMetre * o.step * (crash ? -1.0f : 1.0f);
      for (const Rope& rp : road.ropes)
        if (rs >= rp.s0 && rs <= rp.s1 && std::abs(cu - rp.u) > o.cell) g += kForbidden;
      at(r, c) = g;
    }
  }
  // Each piece of food counts in the row of its distance, for every column that reaches it.
  for (const FoodItem& f : road.food) {
    const int r = int(std::lround((f.s - s) / o.step));
    if (r < 0 || r >= rows) continue;
    const float worth = f.delta * Wanted(road, f.s) * (crash ? -1.0f : 1.0f);
    for (int c = 0; c < cols; ++c)
      if (std::abs(colU(c) - f.u) <= f.reach) at(r, c) += worth;
  }

  // Best total from each cell to the end, then walk it forward from the girl's column.
  std::vector<float> best(gain.size(), 0.0f);
  std::vector<int> next(gain.size(), -1);
  auto idx = [&](int r, int c) { return size_t(r) * size_t(cols) + size_t(c); };
  for (int c = 0; c < cols; ++c) best[idx(rows - 1, c)] = at(rows - 1, c);
  for (int r = rows - 2; r >= 0; --r) {
    // Stepping onto the rope snaps her onto it: any column may follow.
    const bool snap = rope[size_t(r) + 1] && !rope[size_t(r)];
    for (int c = 0; c < cols; ++c) {
      float top = -std::numeric_limits<float>::max();
      int choice = c;
      const int lo = snap ? 0 : std::max(0, c - reach), hi = snap ? cols - 1 : std::min(cols - 1, c + reach);
      for (int n = lo; n <= hi; ++n) {
        const float v = best[idx(r + 1, n)] - (snap ? 0.0f : kSteerCost * std::abs(colU(n) - colU(c)));
        if (v > top) top = v, choice = n;
      }
      best[idx(r, c)] = at(r, c) + top;
      next[idx(r, c)] = choice;
    }
  }
  int c = std::clamp(int(std::lround((u + o.halfWidth) / o.cell)), 0, cols - 1);
  plan.u.reserve(size_t(rows));
  for (int r = 0; r < rows; ++r) {
    plan.u.push_back(colU(c));
    c = next[idx(r, c)] >= 0 ? next[idx(r, c)] : c;
  }
  return plan;
}

}  // namespace road
