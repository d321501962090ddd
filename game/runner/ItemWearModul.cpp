/*
 * Fills a stand with pickups of items the player owns. Start draws positions in the owned list,
 * and Place turns the item id found there into a template through the shop list and spawns it
 * under an anchor.
 */
#include "runner/ItemWearModul.h"

#include <vector>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/resources/Resources.h"
#include "progress/Helper.h"

void ItemWearModul::Start() {
  GameManager* gm = GM();
  if (!gm) return;
  const std::vector<std::int32_t>& owned = _isSuit ? gm->SuitList : gm->HairList;
  const int count = int(owned.size());
  if (count == 0) return;  // nothing owned of this kind: an empty stand
  index = eng::Random::Range(0, count);
  if (count == 1) {
    // No second item to offer: the one there is stands on a side drawn at random.
    Place(owned[std::size_t(index)], eng::Random::Range(0, 2) == 0 ? left : right);
    return;
  }
  // Needs two or more entries to end, which is why a single one has returned above.
  do {
    index1 = eng::Random::Range(0, count);
  } while (index1 == index);
  Place(owned[std::size_t(index)], left);
  Place(owned[std::size_t(index1)], right);
}

void ItemWearModul::Place(int itemId, const eng::Ref<eng::GameObject>& anchor) {
  Helper* hp = HP();
  if (!hp || !anchor) return;
  const std::vector<Item>& items = _isSuit ? hp->Data.ClotherList.Items : hp->Data.HairList.Items;
  // An owned id is an index into the shop list; one outside it leaves its anchor empty.
  if (itemId < 0 || itemId >= int(items.size())) {
    eng::Log::Warning("ItemWearModul: item ", itemId, " is not in the shop's list of ", items.size());
    return;
  }
  const std::string& path = items[std::size_t(itemId)].ItemPerfabs;
  eng::Prefab pickup = eng::Resources::Load(path);
  if (!pickup) {
    eng::Log::Warning("ItemWearModul: no pickup template \"", path, "\" for item ", itemId);
    return;
  }
  eng::Instantiate(pickup, &anchor->transform());
}
