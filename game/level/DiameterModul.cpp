/*
 * Spreads a random number of blocks from the Obstacles templates along local z between the rear
 * and front markers, drawing one of three lanes for each.
 */
#include "level/DiameterModul.h"

#include <cmath>
#include <string>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Transform.h"
#include "eng/resources/Resources.h"

namespace {
constexpr float kSideLaneX = 3.5f;
}

void DiameterModul::OnEnable() {
  const int n = eng::Random::Range(MinNumberObstacle, MaxNumberObstacle + 1);
  if (!RearPos || !FrontPos) return;
  const float r = RearPos->localPosition().z;
  const float f = FrontPos->localPosition().z;
  if (n <= 0) return;
  for (int i = 1; i <= n; ++i) {
    const int t = eng::Random::Range(0, 3);
    // The centre lane uses template 0, while both side lanes share template 1.
    const std::string path = std::string("Obstacles/Obstacles_") + (t == 0 ? "0" : "1");
    eng::GameObject* obstacle = eng::Instantiate(eng::Resources::Load(path), &transform());
    if (!obstacle) {
      eng::Log::Warning("DiameterModul: no obstacle template \"", path, "\"");
      continue;
    }
    pos.x = t == 0 ? 0.0f : (t == 1 ? kSideLaneX : -kSideLaneX);
    pos.y = 0;
    // Dividing by n + 1 keeps blocks off both ends: r = -10, f = 10 and n = 3 give -5, 0 and 5.
    pos.z = r + float(i) * std::abs(r - f) / float(n + 1);
    obstacle->transform().SetLocalPosition(pos);
  }
}
