#pragma once
// ItemWearModul: a stand that offers two owned items of one kind, one at each anchor.
#include <cstdint>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}

class ItemWearModul : public ComponentCore {
 public:
  eng::Ref<eng::GameObject> left;
  eng::Ref<eng::GameObject> right;
  bool _isSuit = false;  // outfits when true, hair styles when false

  int GetIndex() const { return index; }
  int GetIndex1() const { return index1; }

 protected:
  /// Puts the pickups on the anchors: two different owned items when there are two or more,
  /// the only one on one side when there is one, nothing when there is none.
  void Start() override;

 private:
  void Place(int itemId, const eng::Ref<eng::GameObject>& anchor);

  std::int32_t index = 0;
  std::int32_t index1 = 0;
};
