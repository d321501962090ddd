#pragma once
// ButtonItem: one picture's icon button in the album.
#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "progress/ArtData.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

class ButtonItem : public eng::Behaviour {
 public:
  eng::Ref<eng::ui::Image> IconImage;
  ArtData item;
  bool IsUnlock = false;  // the picture is won
  eng::Ref<eng::GameObject> LockImage;
  eng::Ref<eng::ui::Button> Btn_UnlockArt;

  /// The picture is won: stored, the icon unlocked and the album's overlay faded out.
  void OnClickUnlockArt();
};
