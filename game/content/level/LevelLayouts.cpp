// Obstacle layouts "<folder>\Layout<n>": what stands on a segment besides its own parts. Every
// segment that tests the weight carries, in each of its layouts, enough food of the right kind
// in one lane to pass the test from any weight: eight treats before a glass wall, four healthy
// pieces before a glass floor, a launch ramp or a skate stretch. Treats and healthy food stand
// in different lanes, so the player chooses.
#include <functional>
#include <string>
#include <vector>

#include "content/level/LevelContent.h"
#include "content/level/LevelKit.h"
#include "content/level/SideHint.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/resources/Resources.h"

namespace content::level {

namespace {

using eng::GameObject;
using eng::Transform;
using eng::Vec3;
using F = FoodKind;
namespace c = colour;

constexpr float kLeft = -3;
constexpr float kRight = 3;
constexpr float kFoodY = 0.9f;  // above the road's top

using Layout = std::function<void(Transform&)>;

void Register(const std::string& folder, const std::vector<Layout>& layouts) {
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    Layout fill = layouts[i];
    eng::Resources::Register(folder + "\\Layout" + std::to_string(i + 1), [fill](GameObject& root) { fill(root.transform()); });
  }
}

// A line of food along z at lane x, road height y.
void Line(Transform& t, float x, float y, std::vector<float> zs, F kind, float size = 1.0f) {
  for (float z : zs) AddFood(t, {x, y + kFoodY, z}, kind, size);
}

// Alternating kinds along z.
void Mixed(Transform& t, float x, float y, std::vector<float> zs, F a, F b) {
  for (std::size_t i = 0; i < zs.size(); ++i) AddFood(t, {x, y + kFoodY, zs[i]}, i % 2 ? b : a);
}

float RampY(float z, float z0, float y0, float z1, float y1) { return y0 + (y1 - y0) * (z - z0) / (z1 - z0); }

void Straight1Layouts() {
  Register("Straight1", {
      [](Transform& t) {
        Line(t, kLeft, 0, {-12, -9, -6, -3}, F::Burger);
        Line(t, kRight, 0, {-12, -9, -6, -3}, F::Apple);
      },
      [](Transform& t) {
        AddFood(t, {kLeft, kFoodY, -12}, F::Donut);
        AddFood(t, {0, kFoodY, -9}, F::Donut);
        AddFood(t, {kRight, kFoodY, -6}, F::Donut);
        AddFood(t, {0, kFoodY, -3}, F::Donut);
        Line(t, kLeft, 0, {-6, -3}, F::Carrot);
      },
      [](Transform& t) {
        AddFood(t, {0, kFoodY + 0.2f, -7}, F::Cake, 1.4f);
        Line(t, kLeft, 0, {-10, -4}, F::Broccoli);
        Line(t, kRight, 0, {-10, -4}, F::Broccoli);
      },
      [](Transform& t) {
        Line(t, 0, 0, {-12, -9, -6, -3}, F::Apple);
        Line(t, kLeft, 0, {-10, -4}, F::Burger);
        Line(t, kRight, 0, {-10, -4}, F::Donut);
      },
  });
}

// Before the glass floor (from z -8): healthy food to be light enough.
void Straight2Layouts() {
  Register("Straight2", {
      [](Transform& t) {
        Line(t, 0, 0, {-17, -15, -13, -11}, F::Apple);
        Line(t, kLeft, 0, {-16, -12}, F::Burger);
      },
      [](Transform& t) {
        Line(t, kLeft, 0, {-17, -15, -13, -11}, F::Broccoli);
        Line(t, kRight, 0, {-17, -15, -13, -11}, F::Carrot);
      },
      [](Transform& t) {
        Line(t, kRight, 0, {-17, -15, -13, -11}, F::Apple);
        AddFood(t, {0, kFoodY + 0.2f, -14}, F::Cake, 1.3f);
      },
  });
}

// The treadmill is on the left of the top; treats wait on the right.
void SlopeUpLayouts() {
  Register("SlopeUp", {
      [](Transform& t) { Line(t, kRight, kHumpY, {-6, -2, 2, 6}, F::Burger); },
      [](Transform& t) {
        for (float z : {-15.0f, -12.0f}) {
          AddFood(t, {kRight, RampY(z, -20, 0, -8, kHumpY) + kFoodY, z}, F::Donut);
          AddFood(t, {kLeft, RampY(z, -20, 0, -8, kHumpY) + kFoodY, z}, F::Apple);
        }
        Line(t, kRight, kHumpY, {-4, 2}, F::Donut);
      },
      [](Transform& t) {
        Line(t, kRight, kHumpY, {-5, 0, 5}, F::Cake);
        for (float z : {12.0f, 16.0f}) AddFood(t, {0, RampY(z, 8, kHumpY, 20, 0) + kFoodY, z}, F::Carrot);
      },
  });
}

// Down in the dip, one half has treats and the other healthy food.
void SlopeDownLayouts() {
  Register("SlopeDown", {
      [](Transform& t) {
        Line(t, kLeft, kDipY, {-8, -3, 2, 7}, F::Burger);
        Line(t, kRight, kDipY, {-8, -3, 2, 7}, F::Apple);
      },
      [](Transform& t) {
        Line(t, kLeft, kDipY, {-8, -3, 2, 7}, F::Broccoli);
        Line(t, kRight, kDipY, {-8, -3, 2, 7}, F::Donut);
      },
      [](Transform& t) {
        Line(t, kLeft, kDipY, {-6, 4}, F::Cake, 1.4f);
        Mixed(t, kRight, kDipY, {-8, -3, 2, 7}, F::Apple, F::Carrot);
      },
  });
}

// On the rope (the layout is moved onto the walked lane).
void LineLayouts() {
  Register("Line", {
      [](Transform& t) { Line(t, 0, 0, {-7, -2, 3, 8}, F::Apple); },
      [](Transform& t) { Line(t, 0, 0, {-7, -2, 3, 8}, F::Donut); },
      [](Transform& t) { Mixed(t, 0, 0, {-7, -2, 3, 8}, F::Burger, F::Carrot); },
  });
}

// High in the air, where the hops pass.
void JumpLayouts() {
  constexpr float kAir = 1.8f;
  Register("Jump", {
      [](Transform& t) { Line(t, 0, kAir, {-5, 1}, F::Apple); },
      [](Transform& t) { Line(t, 0, kAir, {-5, 1}, F::Donut); },
      [](Transform& t) { AddFood(t, {0, kAir + kFoodY, -2}, F::Cake, 1.3f); },
  });
}

// Along the slide's line.
void CurveLayouts() {
  auto along = [](Transform& t, float offset, std::vector<float> zs, F kind) {
    for (float z : zs) AddFood(t, {CurveX(z) + offset, kFoodY, z}, kind);
  };
  Register("Curve", {
      [along](Transform& t) { along(t, 0, {-10, -4, 2, 8}, F::Donut); },
      [along](Transform& t) { along(t, 0, {-10, -4, 2, 8}, F::Broccoli); },
      [along](Transform& t) {
        along(t, 2, {-9, -1, 7}, F::Burger);
        along(t, -2, {-9, -1, 7}, F::Apple);
      },
  });
}

// Healthy food before the first obstacle and between the obstacles (they stand at a third
// and two thirds, or at a quarter, a half and three quarters).
void DiameterLayouts() {
  Register("Diameter", {
      [](Transform& t) {
        Line(t, 0, 0, {-28, -26, -24, -22}, F::Apple);
        Line(t, kLeft, 0, {-5, 5}, F::Broccoli);
      },
      [](Transform& t) {
        Line(t, kLeft, 0, {-28, -26, -24, -22}, F::Carrot);
        Line(t, kRight, 0, {-28, -25}, F::Burger);
        Line(t, 0, 0, {-5, 5}, F::Apple);
      },
      [](Transform& t) {
        Line(t, kRight, 0, {-28, -26, -24, -22}, F::Broccoli);
        Line(t, kLeft, 0, {-27, -23}, F::Apple);
        Line(t, kRight, 0, {-5, 5, 22}, F::Carrot);
      },
  });
}

// Treats enough to break the wall at z 12 from any weight.
void GlassLayouts() {
  const std::vector<float> rows{-22, -19, -16, -13, -10, -7, -4, -1, 2};
  Register("Glass", {
      [rows](Transform& t) {
        Line(t, 0, 0, rows, F::Burger);
        Line(t, kRight, 0, {-20, -14, -8}, F::Apple);
      },
      [rows](Transform& t) {
        Line(t, kLeft, 0, rows, F::Donut);
        Line(t, kRight, 0, {-20, -14, -8}, F::Carrot);
      },
      [rows](Transform& t) {
        Line(t, kRight, 0, rows, F::Cake, 1.2f);
        Line(t, kLeft, 0, {-20, -14, -8}, F::Broccoli);
      },
  });
}

// Light enough to fly, or heavy enough to smash the booth.
void ToTheMoonLayouts() {
  Register("ToTheMoon", {
      [](Transform& t) {
        Line(t, kLeft, 0, {-17, -14, -11, -8}, F::Apple);
        Line(t, kRight, 0, {-17, -14, -11, -8}, F::Burger);
      },
      [](Transform& t) {
        Line(t, 0, 0, {-17, -14, -11, -8}, F::Broccoli);
        Line(t, kLeft, 0, {-15, -10}, F::Donut);
        Line(t, kRight, 0, {-15, -10}, F::Donut);
      },
      [](Transform& t) {
        Line(t, kRight, 0, {-17, -14, -11, -8}, F::Carrot);
        Line(t, kLeft, 0, {-17, -14, -11, -8}, F::Cake);
      },
  });
}

void UpperRoadLayouts() {
  Register("UpperStraight1", {
      [](Transform& t) { Line(t, 0, 0, {-8, -5, -2}, F::Apple); },
      [](Transform& t) {
        Line(t, kLeft, 0, {-8, -4}, F::Burger);
        Line(t, kRight, 0, {-8, -4}, F::Carrot);
      },
      [](Transform& t) { Mixed(t, 0, 0, {-8, -5, -2}, F::Donut, F::Broccoli); },
  });
  Register("UpperSlopeUp", {
      [](Transform& t) { Line(t, 0, kUpperHumpY, {-3, 0, 3}, F::Apple); },
      [](Transform& t) {
        Line(t, kLeft, kUpperHumpY, {-2, 2}, F::Donut);
        Line(t, kRight, kUpperHumpY, {-2, 2}, F::Broccoli);
      },
  });
}

// Hints shown at the obstacles until the skate tutorial is done (children of the obstacle).
const Visual& Arrows(bool sideways) {
  static Visual cache[2];
  Visual& v = cache[sideways ? 1 : 0];
  if (v.empty()) {
    Kit k;
    if (sideways) {
      for (float z = -2; z <= 2.01f; z += 2) k.Chevron(Paint::Glow, {0, 0.03f, z}, 1.6f, c::kGlowGold, 35);
    } else {
      // Standing chevrons: jump!
      // Laid flat along z; the hint object stands them up.
      for (float z = 0.6f; z <= 1.81f; z += 0.6f) k.Chevron(Paint::Glow, {0, 0, z}, 2.0f, c::kGlowGold, 0);
    }
    v = k.Build();
  }
  return v;
}

void HintsLayouts() {
  auto jumpSign = [](Transform& t, float z) {
    GameObject* go = Child(t, "JumpHint", {0, 0, z});
    go->transform().SetLocalEulerAngles({-90, 0, 0});
    Show(*go, Arrows(false));
  };
  Register("fullLane", {
      [jumpSign](Transform& t) {
        jumpSign(t, -4);
        Line(t, 0, 0, {-12, -10}, F::Apple);
      },
      [jumpSign](Transform& t) {
        jumpSign(t, -4);
        Line(t, -2, 0, {-11}, F::Carrot);
        Line(t, 2, 0, {-11}, F::Carrot);
      },
  });
  // Laid out for an obstacle on the left lane: the way past is to its right.
  Register("onelane", {
      [](Transform& t) {
        GameObject* hint = Child(t, "SideHint");
        Show(*Child(hint->transform(), "Arrows", {kSideLaneX, 0, -5}), Arrows(true));
        hint->AddComponent<SideHint>();
      },
      [](Transform& t) {
        GameObject* hint = Child(t, "SideHint");
        Show(*Child(hint->transform(), "Arrows", {kSideLaneX, 0, -5}), Arrows(true));
        AddFood(hint->transform(), {kSideLaneX, kFoodY, -9}, F::Apple);
        hint->AddComponent<SideHint>();
      },
  });
}

}  // namespace

void RegisterLayouts() {
  Straight1Layouts();
  Straight2Layouts();
  SlopeUpLayouts();
  SlopeDownLayouts();
  LineLayouts();
  JumpLayouts();
  CurveLayouts();
  DiameterLayouts();
  GlassLayouts();
  ToTheMoonLayouts();
  UpperRoadLayouts();
  HintsLayouts();
}

}  // namespace content::level
