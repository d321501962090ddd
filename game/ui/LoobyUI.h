#pragma once
// LoobyUI: the lobby panel. The panel work fills it in.
#include "ui/UIController.h"

class LoobyUI : public UIController {
 public:
  /// The lobby's play action: starts the run and closes the lobby.
  void LetPlay();
};
