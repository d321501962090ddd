#include "content/scenes/StandInHud.h"

#include <string>

#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "core/ShownLevel.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/VirtualCamera.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"
#include "progress/Helper.h"

namespace {

constexpr float kFingerSway = 150;    // canvas units either side of the middle
constexpr float kFingerPeriod = 0.9f;  // seconds for one sweep
constexpr float kPulseScale = 1.07f;

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void StandInHud::Start() {
  if (TapCatcher) {
    eng::Ref<StandInHud> self(this);
    TapCatcher->onClick.AddListener([self] {
      if (self) self->Continue();
    });
  }
  if (Finger) {
    Finger->SetLocalPosition(Finger->localPosition() - eng::Vec3{kFingerSway, 0, 0});
    eng::Tweens::LocalMoveX(*Finger, Finger->localPosition().x + 2 * kFingerSway, kFingerPeriod)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::InOutSine);
  }
  if (Pulse)
    eng::Tweens::Scale(*Pulse, kPulseScale, 0.55f)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetEase(eng::Ease::InOutSine);
  Show(EndPanel, false);
  RefreshCoins();
}

void StandInHud::Update() {
  GameManager* gm = gameManager ? gameManager.Get() : GM();
  if (!gm) return;
  const GameState state = gm->CurrentGameState;
  if (int(state) != watchedState_) {
    watchedState_ = int(state);
    stateSince_ = eng::Time::time();
    // Something else moved the game on (a panel of the real UI, a test): the card goes.
    if (prompt_ != Prompt::None && (state == GameState::Lobby || state == GameState::Ingame)) ShowPrompt(Prompt::None);
  }
  const float waited = eng::Time::time() - stateSince_;
  if (prompt_ == Prompt::None) {
    if (state == GameState::Win && waited >= winPromptDelay) {
      Helper* store = gm->helper ? gm->helper.Get() : HP();
      lastPayout_ = gm->CountCoin();
      if (store) store->AddCoin(lastPayout_);
      RefreshCoins();
      ShowPrompt(Prompt::NextLevel);
    } else if (state == GameState::Revice && waited >= losePromptDelay) {
      lastPayout_ = 0;
      ShowPrompt(Prompt::Retry);
    }
  }
  Show(LobbyHint, state == GameState::Lobby && prompt_ == Prompt::None);
}

void StandInHud::ShowPrompt(Prompt p) {
  prompt_ = p;
  Show(EndPanel, p != Prompt::None);
  if (p == Prompt::None) return;
  GameManager* gm = gameManager ? gameManager.Get() : GM();
  const bool won = p == Prompt::NextLevel;
  // After the finish the stored level has already moved on: the level just won is CurrentLevel
  // as the player counts.
  const int shown = gm ? (won ? gm->CurrentLevel : ShownLevel(gm->CurrentLevel)) : 0;
  if (EndTitle) EndTitle->SetText((won ? "Level " + std::to_string(shown) + " complete!" : "Level " + std::to_string(shown) + " failed"));
  if (EndCoins) {
    EndCoins->SetText(won ? "+" + std::to_string(lastPayout_) + " <sprite name=\"Money\">" : "So close!");
  }
  if (EndAction) EndAction->SetText(won ? "Tap to play the next level" : "Tap to retry");
}

void StandInHud::Continue() {
  if (prompt_ == Prompt::None) return;
  GameManager* gm = gameManager ? gameManager.Get() : GM();
  const bool won = prompt_ == Prompt::NextLevel;
  ShowPrompt(Prompt::None);
  if (!gm) return;
  // The base is not built yet: after a win the game goes straight back to the lobby of the next
  // level, showing the runner's camera again as leaving the base would.
  if (won && gm->cameraManager && gm->cameraManager->RunnerCamera)
    gm->cameraManager->RunnerCamera->gameObject().SetActive(true);
  // As the revive panel's retry does: the lobby first, then the level is built again.
  gm->CurrentGameState = GameState::Lobby;
  gm->ReLoad();
  RefreshCoins();
}

void StandInHud::RefreshCoins() {
  if (!CoinText) return;
  GameManager* gm = gameManager ? gameManager.Get() : GM();
  Helper* store = gm && gm->helper ? gm->helper.Get() : HP();
  if (store) CoinText->SetText(std::to_string(store->GetCoin()) + " <sprite name=\"Money\">");
}
