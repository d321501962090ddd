/*
 * Fills one road segment with its content. The start stays bare, the finish gets the suit, and
 * other segments load a random layout prefab, after a rope swap if they are a tightrope. Item
 * templates come from the level object reached through the game manager; without it, placing an
 * item only logs a warning.
 */
#include "level/Platform.h"

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Transform.h"
#include "eng/resources/Resources.h"
#include "level/MasterLevel.h"

namespace {

MasterLevel* Assembler(GameManager* gm) { return gm ? gm->_MasterLevel.Get() : nullptr; }

void PlaceItem(const eng::Prefab& item, eng::Transform& parent, const char* what) {
  if (!item) {
    eng::Log::Warning("Platform: no ", what, " template to place on ", parent.gameObject().name);
    return;
  }
  eng::Instantiate(item, &parent);
}

}  // namespace

std::string Platform::LayoutFolder() const {
  return DifRoadNamePath.empty() ? std::string(RoadClassName(ThisRoadClass)) : DifRoadNamePath;
}

void Platform::RandomLayout() {
  // A segment flagged both first and last passes this test and gets the suit.
  if (_isFristLane && !_isLastLane) return;
  if (_isLastLane) {
    MasterLevel* level = Assembler(GM());
    PlaceItem(level ? level->Suit : nullptr, transform(), "suit pickup");
    return;
  }
  eng::GameObject* walked = nullptr;
  if (ThisRoadClass == RoadClass::Line && LineLane.size() > 1 && LineLane[1]) {
    const int a = eng::Random::Range(0, int(LineLane.size()));
    walked = LineLane[1].Get();
    // The walked rope takes the chosen rope's place before the chosen one moves to x and z 0,
    // because the old position is lost after that. Drawing entry 1 itself just centres it.
    if (eng::GameObject* chosen = LineLane[std::size_t(a)].Get()) {
      walked->transform().SetLocalPosition(chosen->transform().localPosition());
      const float height = chosen->transform().localPosition().y;
      chosen->transform().SetLocalPosition({0, height, 0});
    }
  }
  const int n = eng::Random::Range(1, NumberLayout + 1);
  const std::string path = LayoutFolder() + "\\Layout" + std::to_string(n);
  eng::Prefab layout = eng::Resources::Load(path);
  if (!layout) {
    eng::Log::Info("Platform: no layout \"", path, "\"; ", gameObject().name, " stays empty");
    return;
  }
  eng::GameObject* placed = eng::Instantiate(layout, &transform());
  if (placed && walked) {
    // The obstacles follow the walked rope, while y 0 keeps them at the segment's own height.
    eng::Vec3 at = walked->transform().localPosition();
    at.y = 0;
    placed->transform().SetLocalPosition(at);
  }
}

void Platform::GenHairLayout() {
  MasterLevel* level = Assembler(GM());
  PlaceItem(level ? level->Hair : nullptr, transform(), "hair pickup");
}
