#include "ui/PauseMenu.h"

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/input/Input.h"
#include "eng/platform/Application.h"

void PauseMenu::Start() {
  seenFocusLosses_ = eng::Application::focusLosses();
  if (Overlay) Overlay->SetActive(paused_);
}

void PauseMenu::Update() {
  const long losses = eng::Application::focusLosses();
  if (losses != seenFocusLosses_) {
    seenFocusLosses_ = losses;
    Pause();
  }
  if (eng::Input::GetKeyDown(eng::kKeyEscape)) Toggle();
}

void PauseMenu::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

// A pause must not outlive the menu: the clock would stay stopped with nothing to restart it.
void PauseMenu::OnDisable() { Resume(); }

void PauseMenu::Toggle() {
  if (paused_) Resume();
  else Pause();
}

void PauseMenu::Pause() {
  if (paused_) return;
  paused_ = true;
  savedTimeScale_ = eng::Time::timeScale();
  eng::Time::SetTimeScale(0);
  // The finger that reaches the menu must not steer her when the clock runs again.
  if (GameManager* gm = GM()) {
    savedPopup_ = gm->_isShowPopup;
    gm->_isShowPopup = true;
  }
  if (Overlay) Overlay->SetActive(true);
  eng::Log::Info("Paused");
  onPaused.Invoke();
}

void PauseMenu::Resume() {
  if (!paused_) return;
  paused_ = false;
  eng::Time::SetTimeScale(savedTimeScale_);
  if (GameManager* gm = GM()) gm->_isShowPopup = savedPopup_;
  if (Overlay) Overlay->SetActive(false);
  eng::Log::Info("Resumed");
  onResumed.Invoke();
}
