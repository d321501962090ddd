#pragma once
// ButtonItem: one picture's icon button in the album.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"
#include "progress/ArtData.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

class ButtonItem : public ComponentCore {
 public:
  eng::Ref<eng::ui::Image> IconImage;
  ArtData item;
  bool IsUnlock = false;  // the picture is won
  eng::Ref<eng::GameObject> LockImage;  // on the icon while the picture is not won
  eng::Ref<eng::ui::Button> Btn_UnlockArt;

  /// Shows `item`'s icon and its won state, read from the progress store.
  void SetUpBtn(const ArtData& item);
  /// The picture is won: stored, the icon unlocked and the album's overlay faded out.
  void OnClickUnlockArt();
};
