#pragma once
// The flow manager as a scene author places it: its object built inactive, its fields wired,
// then switched on, so that its creation hook already sees the links.
#include <functional>

class GameManager;

GameManager* PlaceGameManager(const std::function<void(GameManager&)>& wire);
