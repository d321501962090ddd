#pragma once
// RateUsPanel: the rating prompt. The panel work fills it in.
#include "ui/UIController.h"

class RateUsPanel : public UIController {};
