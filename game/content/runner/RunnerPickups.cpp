// The wearable pickups "Items/<name>" that the road's stands put out: the piece itself, shown
// on its own copy of the skeleton, turning slowly above a glowing ring, in a "Dress" volume.
#include <string>

#include "content/girl/GirlWardrobe.h"
#include "content/level/LevelKit.h"
#include "content/level/Spinner.h"
#include "content/runner/RunnerParts.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/resources/Resources.h"
#include "runner/ItemWearAble.h"

namespace content::runner {

namespace {

namespace lv = content::level;

void BuildPickup(eng::GameObject& root, ItemType type, int id, const girl::Wearable& piece) {
  auto* item = root.AddComponent<ItemWearAble>();
  item->itemType = type;
  item->ID = id;
  // The stands hold their pickups 1.2 above the road: the volume reaches down to it.
  lv::Volume(root.transform(), "Pickup", "Dress", {0, 0, 0}, {1.8f, 2.4f, 1.2f});
  static const lv::Visual ring = [] {
    lv::Kit k;
    k.Torus(lv::Paint::Glow, {0, 0.08f, 0}, 0.7f, 0.05f, {1.0f, 0.75f, 0.95f, 1});
    return k.Build();
  }();
  lv::Show(*lv::Child(root.transform(), "Ring", {0, -0.6f, 0}), ring);
  // A hair style floats at head height, an outfit stands where she would wear it; both a
  // little smaller than on her, so two fit on a stand.
  eng::GameObject* look = lv::Child(root.transform(), "Look", {0, type == ItemType::Hair ? -0.55f : -0.6f, 0});
  look->transform().SetLocalScale({0.8f, 0.8f, 0.8f});
  eng::Instantiate(eng::Resources::Load(girl::WearablePrefab(piece)), &look->transform());
  auto* spin = look->AddComponent<lv::Spinner>();
  spin->degreesPerSecond = 70;
  spin->bobHeight = 0.08f;
  spin->phase = float(id) * 0.4f;
}

void RegisterList(const std::vector<girl::Wearable>& list, ItemType type) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const girl::Wearable* piece = &list[i];
    const int id = int(i);
    eng::Resources::Register("Items/" + piece->name,
                             [type, id, piece](eng::GameObject& root) { BuildPickup(root, type, id, *piece); });
  }
}

}  // namespace

void RegisterPickups() {
  RegisterList(girl::Outfits(), ItemType::Suit);
  RegisterList(girl::HairStyles(), ItemType::Hair);
}

}  // namespace content::runner
