/*
 * Works out from the stored spot states how many spots are in play, initialises those and moves
 * the advert offer to the next one to pay. Start runs it once after two seconds; ManController
 * runs it again when the base is left.
 */
#include "base/BaseManager.h"

#include "base/SpeenCoinModul.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "progress/Helper.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void BaseManager::Start() { StartRoutine(Init()); }

eng::Routine BaseManager::Init() {
  co_await eng::WaitForSeconds(2.0f);
  ReloadOnNextLevel();
}

void BaseManager::ReloadOnNextLevel() {
  Helper* store = HP();
  const int count = int(speenCoinModuls.size());
  int highest = -1;
  for (int j = 0; j < count; ++j) {
    const SpeenCoinModul* s = speenCoinModuls[size_t(j)].Get();
    if (s && store->GetStateOfGame(s->gameType) != int(StateSpeenCoin::Lock)) highest = j;
  }
  // With five spots and the first two paid, highest is 1 and lastUnlock 3: two paid and one to
  // pay. With all five paid it is 6, which marks the end and is cut back to 5 below.
  lastUnlock = highest >= 0 ? highest + 2 : 1;
  eng::Log::Info(lastUnlock);
  auto placeOffer = [this](int index) {
    Show(AdsUnlock, true);
    if (AdsUnlock && index >= 0 && index < int(speenCoinModuls.size()) && speenCoinModuls[size_t(index)])
      AdsUnlock->transform().SetPosition(speenCoinModuls[size_t(index)]->transform().position());
  };
  if (lastUnlock == count + 1) {
    _isUnlockfull = true;
    Show(AdsUnlock, false);
  } else {
    _isUnlockfull = false;
    placeOffer(lastUnlock - 1);
  }
  if (lastUnlock > count) lastUnlock = count;
  for (int i = std::max(Inited, 0); i <= lastUnlock - 1 && i < count; ++i)
    if (SpeenCoinModul* s = speenCoinModuls[size_t(i)].Get()) s->Init();
  Inited = lastUnlock - 1;
  if (lastUnlock < 2) {
    _isUnlockfull = true;
    return;
  }
  SpeenCoinModul* next = speenCoinModuls[size_t(lastUnlock - 1)].Get();
  if (!next || store->GetStateOfGame(next->gameType) != int(StateSpeenCoin::Lock)) return;
  placeOffer(lastUnlock - 1);
  if (AdsButton) {
    // Each reload would otherwise add another listener, and one click would reach several spots.
    AdsButton->onClick.RemoveAllListeners();
    eng::Ref<SpeenCoinModul> spot(next);
    AdsButton->onClick.AddListener([spot] {
      if (spot) spot->OnClickAdsUnlock();
    });
  }
  next->AdsButton = AdsUnlock;
}
