#pragma once
// Tester: a manual stitching bench. It shows one button per outfit of the shop data, stacked
// from the top left of the screen; a press takes off the outfit it put on before and stitches
// the chosen one onto `avatar`.
#include <string>
#include <vector>

#include "appearance/Stitcher.h"
#include "core/ComponentCore.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/render/DrawList2D.h"

namespace eng {
class GameObject;
}

class Tester : public ComponentCore {
 public:
  static constexpr float kButtonWidth = 200, kButtonHeight = 20;  // pixels

  eng::Ref<eng::GameObject> avatar;

  struct Button {
    eng::Vec4 rect;  // x and y of the top left corner from the screen's top left, width, height
    std::string label;
  };
  /// One button per outfit, in list order, labelled with the outfit template's name.
  std::vector<Button> Buttons();
  /// What button `index` does; an index outside the list is ignored.
  void Press(int index);
  /// The stitched outfit root it put on last, or null.
  eng::GameObject* Current() const { return current.Get(); }

 protected:
  // The immediate-mode pass: hit-test this frame's click, then draw the buttons.
  void LateUpdate() override;

 private:
  Stitcher stitcher;
  eng::Ref<eng::GameObject> current;
  eng::DrawList2D list_;
};
