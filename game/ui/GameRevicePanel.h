#pragma once
// GameRevicePanel: the revive panel. The panel work fills it in.
#include "ui/UIController.h"

class GameRevicePanel : public UIController {};
