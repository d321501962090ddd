#include "level/RoadModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider.h"
#include "level/GlassModul.h"
#include "level/MasterLevel.h"
#include "level/Obstacle.h"
#include "level/Platform.h"
#include "runner/Food.h"
#include "runner/PlayerController.h"

namespace road {

namespace {

constexpr float kFlightHeight = 15;     // the ramp lifts her this far before the upper road
constexpr float kFullWidth = 7;         // an obstacle this wide cannot be passed at its side
constexpr float kGlassFloorLimit = 70;  // a fixed limit, not the runner's
constexpr float kOnRoadBelow = -1.5f;   // metres under the route that still count as on it
constexpr float kOnRoadAbove = 4.5f;
constexpr float kFoodBelow = -0.5f;  // food stands about a metre above the road

struct Extent {
  float s0 = std::numeric_limits<float>::max(), s1 = -std::numeric_limits<float>::max();
  float u0 = std::numeric_limits<float>::max(), u1 = -std::numeric_limits<float>::max();
  float a0 = std::numeric_limits<float>::max(), a1 = -std::numeric_limits<float>::max();
  float distance = 0;  // of the centre from the route
  bool onRoute = false;
};

// Where a box collider lies against the route, from its eight corners.
Extent Measure(const Route& route, const eng::BoxCollider& box) {
  Extent e;
  const eng::Transform& t = box.transform();
  const RoutePoint centre = route.Project(t.TransformPoint(box.center), true);
  e.distance = centre.distance;
  for (int i = 0; i < 8; ++i) {
    const eng::Vec3 corner = box.center + box.size * 0.5f *
                                              eng::Vec3{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
    const RoutePoint p = route.Project(t.TransformPoint(corner), true);
    e.s0 = std::min(e.s0, p.s), e.s1 = std::max(e.s1, p.s);
    e.u0 = std::min(e.u0, p.u), e.u1 = std::max(e.u1, p.u);
    e.a0 = std::min(e.a0, p.above), e.a1 = std::max(e.a1, p.above);
  }
  // On this road when the box reaches into the band she runs through, near the road.
  e.onRoute = e.a1 > kOnRoadBelow && e.a0 < kOnRoadAbove && centre.distance < 12;
  return e;
}

bool OnRoute(const RoutePoint& p) { return p.above > kOnRoadBelow && p.above < kOnRoadAbove && std::abs(p.u) < 8; }

// The launch ramps' volumes, nearest the start first; a fired ramp's volume is switched off but
// still marks where she took off.
std::vector<const eng::Collider*> Ramps(const eng::GameObject& root) {
  std::vector<const eng::Collider*> out;
  for (eng::Collider* c : root.GetComponentsInChildren<eng::Collider>())
    if (c->gameObject().CompareTag("ToTheMoon")) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const eng::Collider* a, const eng::Collider* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  return out;
}

void BuildRoute(RoadModel& m, const MasterLevel& level, const ReadOptions& options,
                eng::Vec3 ramp, bool hasRamp) {
  auto pos = [](const eng::Ref<eng::Transform>& t) { return t ? t->position() : eng::Vec3{0, 0, 0}; };
  m.viaUpper = !level.PathPosSecond.empty() && options.viaUpper && hasRamp;
  if (!m.viaUpper) {
    for (const auto& p : level.PathPos) m.route.Add(pos(p));
    return;
  }
  // Up to the ramp, up into the sky and over to the upper road, along it, then down to the main
  // road where it rejoins.
  const eng::Vec3 forward = eng::kVec3Forward;
  size_t i = 0;
  for (; i < level.PathPos.size(); ++i) {
    const eng::Vec3 p = pos(level.PathPos[i]);
    if (hasRamp && glm::dot(p - ramp, forward) > 0) break;
    m.route.Add(p);
  }
  eng::Vec3 lift = ramp;
  if (!m.route.points().empty()) lift = m.route.points().back() + forward * glm::dot(ramp - m.route.points().back(), forward);
  m.rampS = m.route.length() + (m.route.points().empty() ? 0 : eng::Distance(m.route.points().back(), lift));
  m.route.Add(lift, true);
  m.route.Add(lift + eng::kVec3Up * kFlightHeight, true);
  for (const auto& p : level.PathPosSecond) m.route.Add(pos(p));
  for (size_t k = size_t(std::max(level.ConnectIndexPos, 0)); k < level.PathPos.size(); ++k) m.route.Add(pos(level.PathPos[k]));
}

}  // namespace

const WeightTest* RoadModel::NextTest(float s) const {
  for (const WeightTest& t : tests)
    if (t.s >= s) return &t;
  return nullptr;
}

RoadModel ReadRoad(const GameManager& gm, const MasterLevel& level, const PlayerController& runner,
                   const ReadOptions& options) {
  RoadModel m;
  if (!level.TF_RoadHolder || level.PathPos.size() < 2) return m;
  const eng::GameObject& holder = level.TF_RoadHolder->gameObject();

  const std::vector<const eng::Collider*> ramps = Ramps(holder);
  auto where = [](const eng::Collider* c) { return c->transform().TransformPoint(c->center); };
  BuildRoute(m, level, options, ramps.empty() ? eng::Vec3{0, 0, 0} : where(ramps.front()), !ramps.empty());
  if (m.route.empty()) return m;
  m.finishS = m.route.length();

  const float canJump = runner.weightCanJump;
  for (const eng::Collider* ramp : ramps) {
    if (!ramp->enabled()) continue;
    const RoutePoint p = m.route.Project(where(ramp), true);
    if (!OnRoute(p)) continue;
    // The upper road starts after the first ramp only: at a later one she had better be heavy
    // enough to stay on the ground and smash its booth.
    if (m.viaUpper && ramp == ramps.front())
      m.tests.push_back({p.s, Need::AtMost, canJump, "launch ramp"});
    else if (m.viaUpper)
      m.tests.push_back({p.s, Need::Above, canJump, "second launch ramp"});
    else if (ramp == ramps.front())
      m.tests.push_back({p.s, Need::Above, canJump, "launch ramp, staying down"});
  }

  for (eng::Collider* c : holder.GetComponentsInChildren<eng::Collider>()) {
    if (!c->enabled()) continue;
    auto* box = dynamic_cast<eng::BoxCollider*>(c);
    if (!box) continue;
    const eng::GameObject& go = c->gameObject();
    // Only the tags read below are worth the measuring.
    bool wanted = false;
    for (const char* tag : {"Finish Flag", "Force", "Line", "RunningMachine", "RoadLeft", "RoadRight", "Lose"})
      wanted = wanted || go.CompareTag(tag);
    if (!wanted) continue;
    const Extent e = Measure(m.route, *box);
    if (!e.onRoute) continue;
    if (go.CompareTag("Finish Flag")) {
      m.finishS = std::min(m.finishS, e.s1);
    } else if (go.CompareTag("Force")) {
      // A jump pad (the launch plate spans the road and needs nothing).
      if (e.u1 - e.u0 < kFullWidth)
        m.pads.push_back({e.s0, e.s1, e.u0 + options.girlRadius * 0.5f, e.u1 - options.girlRadius * 0.5f, "jump pad"});
    } else if (go.CompareTag("Line")) {
      const Platform* rope = go.GetComponentInParent<Platform>();
      if (rope && rope->LineLane.size() > 1 && rope->LineLane[1]) {
        const float u = m.route.Project(rope->LineLane[1]->transform().position(), true).u;
        // Three lane volumes side by side: one stretch is enough.
        bool known = false;
        for (Rope& r : m.ropes)
          if (e.s0 < r.s1 && e.s1 > r.s0) known = true;
        if (!known) m.ropes.push_back({e.s0, e.s1, u});
      }
    } else if (go.CompareTag("RunningMachine")) {
      const float speed = std::max(gm.RunningSpeed, 0.5f);
      m.sheds.push_back({{e.s0, e.s1, e.u0, e.u1, "running machine"}, runner.DownWeightSpeed / speed});
    } else if (go.CompareTag("RoadLeft") || go.CompareTag("RoadRight")) {
      const float inner = go.CompareTag("RoadLeft") ? -e.u1 : e.u0;
      const float gap = std::max(inner, runner.TurnBlockOnWay) + options.girlRadius;
      bool merged = false;
      for (Split& sp : m.splits)
        if (e.s0 < sp.s1 && e.s1 > sp.s0) sp.gap = std::max(sp.gap, gap), merged = true;
      if (!merged) m.splits.push_back({e.s0, e.s1, gap});
    } else if (go.CompareTag("Lose") && e.a1 > 0.2f) {
      // A lose zone she would run into (the ones under the jump pads catch only a missed hop).
      m.blocks.push_back({e.s0, e.s1, e.u0 - options.girlRadius, e.u1 + options.girlRadius, "lose zone"});
    }
  }

  for (Obstacle* o : holder.GetComponentsInChildren<Obstacle>()) {
    eng::BoxCollider* box = o->GetBoxCollider();
    if (!box || !box->enabled() || !box->gameObject().activeInHierarchy()) continue;
    const Extent e = Measure(m.route, *box);
    if (!e.onRoute) continue;
    if (e.u1 - e.u0 >= kFullWidth) {
      // Its jump volume stands a couple of metres before the block.
      m.tests.push_back({e.s0 - 2.5f, Need::Below, canJump, "obstacle"});
    } else {
      const float margin = options.girlRadius + 0.25f;
      m.blocks.push_back({e.s0 - margin, e.s1 + margin, e.u0 - margin, e.u1 + margin, "obstacle"});
    }
  }

  for (GlassModul* g : holder.GetComponentsInChildren<GlassModul>()) {
    if (g->ThisRoadClass == RoadClass::ToTheMoon) continue;  // the booth: she flies, or smashes it
    if (!g->MainGlass || !g->MainGlass->activeInHierarchy()) continue;  // broken already
    for (eng::Collider* c : g->gameObject().GetComponentsInChildren<eng::Collider>()) {
      auto* box = dynamic_cast<eng::BoxCollider*>(c);
      if (!box || !c->enabled() || !c->gameObject().CompareTag("Glass")) continue;
      const Extent e = Measure(m.route, *box);
      if (!e.onRoute) continue;
      if (c->isTrigger)
        m.tests.push_back({e.s0, Need::AtMost, kGlassFloorLimit, "glass floor", e.s1});
      else
        m.tests.push_back({e.s0, Need::Above, canJump, "glass wall"});
    }
  }

  for (Food* f : holder.GetComponentsInChildren<Food>()) {
    const eng::Transform& t = f->transform();
    const RoutePoint p = m.route.Project(t.position(), true);
    // Food well under her line (below the glide down from the upper road) stays uneaten.
    if (!OnRoute(p) || p.above < kFoodBelow) continue;
    float radius = 0.5f;
    if (auto* sphere = f->gameObject().GetComponent<eng::SphereCollider>()) {
      const eng::Vec3 scale = t.lossyScale();
      radius = sphere->radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    }
    m.food.push_back({p.s, p.u, f->Calories * float(static_cast<int>(f->type)), radius + options.girlRadius * 0.8f});
  }

  std::sort(m.tests.begin(), m.tests.end(), [](const WeightTest& a, const WeightTest& b) { return a.s < b.s; });
  std::sort(m.food.begin(), m.food.end(), [](const FoodItem& a, const FoodItem& b) { return a.s < b.s; });
  return m;
}

}  // namespace road
