#pragma once
// GameWinPanel: the win panel. The panel work fills it in.
#include "ui/UIController.h"

class GameWinPanel : public UIController {};
