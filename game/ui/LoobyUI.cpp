#include "ui/LoobyUI.h"

#include "core/GameManager.h"

void LoobyUI::LetPlay() {
  if (GameManager* gm = GM()) gm->EnterInGameState();
  _Active(false);
}
