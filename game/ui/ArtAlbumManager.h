#pragma once
// ArtAlbumManager: the album screen. A snapping row of picture icons; the picture whose icon last
// entered the selection area is shown large, under a lock overlay while it is not won, with its
// uncovered pieces cleared. Each piece is uncovered by one rewarded advert.
#include <functional>
#include <vector>

#include "eng/async/Routine.h"
#include "eng/core/Ref.h"
#include "ui/UIController.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class SnapScrollView;
}  // namespace eng::ui
class ButtonItem;
class GetCurrentItem;
class UnlockButton;

class ArtAlbumManager : public UIController {
 public:
  static inline eng::Ref<ArtAlbumManager> Ins;  // the album's single instance
  eng::Ref<eng::ui::Image> LockFullArt;          // over the large picture while it is not won
  eng::Ref<eng::ui::Image> FullArtImage;         // the large picture
  std::vector<eng::Ref<UnlockButton>> UnHideButton;  // the pieces, the same for every picture
  // Builds one icon button under `parent` (the scene's template); its ButtonItem is returned.
  std::function<ButtonItem*(eng::GameObject& parent)> ButtonPerfab;
  eng::Ref<eng::ui::Button> Btn_Back;
  eng::Ref<eng::GameObject> Contener;  // the row's content, parent of the icon buttons
  eng::Ref<eng::ui::SnapScrollView> scrollSnap;
  std::vector<eng::Ref<ButtonItem>> buttons;  // entry i: the button of picture i
  eng::Ref<GetCurrentItem> currentItem;       // the selection detector
  // The visible effect of a fully uncovered picture, restarted each time (may be missing).
  eng::Ref<eng::GameObject> UnlockEffect;

  static constexpr float kLockFade = 0.3f;  // seconds of game time

  /// An icon entered the selection area: show its picture, lock and pieces.
  void OnItemSelected();
  /// After a piece was uncovered: the effect once every piece of the current picture is.
  void CheckHide();
  void UnlockedEffect();
  void OnClickBack();
  /// The button of the picture shown large, or null before any icon was selected.
  ButtonItem* Current() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  eng::Routine ShowSelected();
};
