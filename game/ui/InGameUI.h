#pragma once
// InGameUI: holds the panels shown over play.
#include "eng/core/Component.h"
#include "eng/core/Ref.h"

class GameWinPanel;
class GameRevicePanel;

class InGameUI : public eng::Behaviour {
 public:
  eng::Ref<GameWinPanel> _GameWinPanel;
  eng::Ref<GameRevicePanel> _GameRevicePanel;
  // The date actions' option panel joins here with the base.
};
