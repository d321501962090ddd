#pragma once
// InGameUI: holds the panels shown over play.
#include "eng/core/Component.h"
#include "eng/core/Ref.h"

class GameWinPanel;
class GameRevicePanel;
class OptionPanel;

class InGameUI : public eng::Behaviour {
 public:
  eng::Ref<GameWinPanel> _GameWinPanel;
  eng::Ref<GameRevicePanel> _GameRevicePanel;
  eng::Ref<OptionPanel> optionPanel;  // the date actions of a spot
};
