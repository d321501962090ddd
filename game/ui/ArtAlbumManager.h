#pragma once
// ArtAlbumManager: the album screen, one icon button per picture. The album work builds the
// screen; the lobby and the gift pop-up need its button list and its lock overlay.
#include <vector>

#include "eng/core/Ref.h"
#include "ui/UIController.h"

namespace eng::ui {
class Image;
}
class ButtonItem;

class ArtAlbumManager : public UIController {
 public:
  static inline eng::Ref<ArtAlbumManager> Ins;  // the album's single instance
  eng::Ref<eng::ui::Image> LockFullArt;          // over the large picture while it is not won
  std::vector<eng::Ref<ButtonItem>> buttons;     // entry i: the button of picture i

 protected:
  void Awake() override { Ins = this; }
};
