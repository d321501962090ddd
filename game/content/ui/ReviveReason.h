#pragma once
// ReviveReason: the revive panel's line saying what stopped her (the wall was too strong, the
// floor broke, she missed a jump, an obstacle tripped her) and how far along the road she got.
#include <string>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace content::ui {

class ReviveReason : public ComponentCore {
 public:
  eng::Ref<eng::ui::Text> reasonText, progressText;
  eng::Ref<eng::ui::Image> progressFill;

  /// What stopped her, read from the road around where she stands now.
  std::string Reason();

 protected:
  void OnEnable() override;
};

}  // namespace content::ui
