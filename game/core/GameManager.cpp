#include "core/GameManager.h"

void GameManager::Awake() {}
