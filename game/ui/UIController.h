#pragma once
// UIController: the base of the game's panels.
#include "core/ComponentCore.h"

class UIController : public ComponentCore {
 public:
  /// Opens (true) or closes (false) the panel.
  void _Active(bool active);
};
