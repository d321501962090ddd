#pragma once
// OptionPanel: the date actions of a spot with several, one button per action.
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Ref.h"

class OptionButton;
class SpeenCoinModul;

class OptionPanel : public eng::Behaviour {
 public:
  std::vector<eng::Ref<OptionButton>> Buttons;  // button i serves action i
  eng::Ref<SpeenCoinModul> CurrenCoinModul;

  /// Shows the panel with one button per action of `coinModul`; the first three start the
  /// spot's first, second and third action.
  void _ActiveOptionPanel(SpeenCoinModul* coinModul);

 protected:
  void OnDisable() override;
};
