#pragma once
// PreviewChar: shows pieces on a preview stand by switching ready-made objects on and off
// instead of stitching. A scene may bind its operations to interface controls.
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "progress/ItemType.h"

namespace eng {
class GameObject;
}
class GirlFriendAppearance;

class PreviewChar : public eng::Behaviour {
 public:
  eng::Ref<GirlFriendAppearance> Appearance;  // set by the scene author; not used here
  std::vector<eng::Ref<eng::GameObject>> HairList;     // one per hair style, by ID
  std::vector<eng::Ref<eng::GameObject>> ClotherList;  // one per outfit, by ID

  /// Hides `crrPreview`; shows `list[ID]` and returns it, unless it was the one just hidden (a
  /// second press hides the piece) or `ID` is outside the list (logged): then null.
  eng::GameObject* SwapPreview(int ID, const std::vector<eng::Ref<eng::GameObject>>& list,
                               const eng::Ref<eng::GameObject>& crrPreview);
  void SwapPreviewHair(int ID);
  void SwapPreviewClother(int ID);
  void OnPreview(ItemType type, int ID);

  eng::GameObject* CurrentPreviewHair() const { return currentPreviewHair.Get(); }
  eng::GameObject* CurrentPreviewClother() const { return currentPreviewClother.Get(); }

 private:
  eng::Ref<eng::GameObject> currentPreviewHair;
  eng::Ref<eng::GameObject> currentPreviewClother;
};
