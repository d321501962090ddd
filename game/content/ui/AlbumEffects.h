#pragma once
// The album screen's small motions: the row's icons grow as they near the middle, a piece's
// advert badge fades with its cover, the status line under the picture, and the confetti for a
// picture whose pieces are all uncovered, and the gift pop-up's picture. Real time, so they move in a paused game too.
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace content::ui {

/// On the row's view: icons a step or more from the middle are drawn a little smaller.
class RowLens : public eng::Behaviour {
 public:
  float step = 232;       // canvas units between icons
  float shrink = 0.16f;   // of the size, at a step away
  void LateUpdate() override;
};

/// On a piece's badge: its alpha follows the cover's fill.
class FadesWithCover : public eng::Behaviour {
 public:
  eng::Ref<eng::ui::Image> cover;
  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::ui::CanvasGroup> group_;
};

/// The line under the picture: won, or how far the gift has come towards it.
class AlbumStatus : public eng::Behaviour {
 public:
  eng::Ref<eng::ui::Text> label;
  void Update() override;
};

/// On the album's large picture: a picture is painted the first time it is shown (the icons are
/// painted with the scene), so the scene's build stays quick.
class PaintsShownPicture : public eng::Behaviour {
 public:
  eng::Ref<eng::ui::Image> image;  // the album's large picture
  void LateUpdate() override;
};

/// In the gift pop-up: the picture the gift works towards, under the cover that its progress
/// lifts; the placeholder shows when there is none.
class GiftPicture : public eng::Behaviour {
 public:
  eng::Ref<eng::ui::Image> picture;
  eng::Ref<eng::GameObject> placeholder;
  void OnEnable() override;
};

/// A burst of confetti over the picture and a word of praise; it hides itself when done.
class ConfettiBurst : public eng::Behaviour {
 public:
  int pieces = 56;
  float seconds = 2.4f;  // real time
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Piece {
    eng::Ref<eng::ui::RectTransform> rect;
    eng::Vec2 velocity{0, 0};  // canvas units a second
    float spin = 0;            // degrees a second
  };
  std::vector<Piece> confetti_;
  eng::Ref<eng::ui::Image> flash_;
  eng::Ref<eng::ui::CanvasGroup> praise_;
  float since_ = 0;
};

}  // namespace content::ui
