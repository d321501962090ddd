#include "ui/UIManager.h"

#include <string>

#include "core/GameManager.h"
#include "core/ShownLevel.h"
#include "eng/core/Log.h"
#include "eng/ui/Image.h"
#include "eng/ui/Text.h"

void UIManager::UpdateLevelText() {
  GameManager* gm = GM();
  if (!gm) return;
  if (CrrLevelText) CrrLevelText->SetText(std::to_string(ShownLevel(gm->CurrentLevel)));
  if (NextLevelText) NextLevelText->SetText(std::to_string(ShownLevel(gm->CurrentLevel, 2)));
}

void UIManager::SetProcessRoadPass(float fill) {
  if (ProcessRoadPass) ProcessRoadPass->SetFillAmount(fill);
}

// The UI manager work fills these in: the connection check with the advert services and the
// no-internet panel, and the shop and album buttons. Until then they do nothing, so the runner
// is never blocked by a panel that does not exist.
void UIManager::CheckInternetConnection() {}
void UIManager::ShowNoAdsAvailable() { eng::Log::Info("no advert is available right now"); }
void UIManager::DisableBtn() {}
void UIManager::EnableBtn() {}
