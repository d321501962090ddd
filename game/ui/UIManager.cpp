#include "ui/UIManager.h"

// The UI manager work fills these in: level labels, progress bar, the connection check and the
// shop and album buttons.
void UIManager::UpdateLevelText() {}
void UIManager::SetProcessRoadPass(float /*fill*/) {}
void UIManager::CheckInternetConnection() {}
void UIManager::DisableBtn() {}
void UIManager::EnableBtn() {}
