#pragma once
// PauseMenu: the desktop's pause. Escape, or the window losing the focus (or being minimised),
// stops the game clock and shows the pause card; the settings menu unfolds beside it through
// `onPaused`. Escape again, or the card's resume control, starts the clock where it stopped.
#include "core/ComponentCore.h"
#include "eng/core/Event.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}

class PauseMenu : public ComponentCore {
 public:
  eng::Ref<eng::GameObject> Overlay;  // set by the scene author: shown while paused
  eng::Event<> onPaused;              // after the clock stopped
  eng::Event<> onResumed;             // after it runs again

  /// Stops the game clock (real-time tweens and waits go on). Nothing when already paused.
  void Pause();
  /// Puts the clock back at the rate it had. Nothing when not paused.
  void Resume();
  void Toggle();
  bool IsPaused() const { return paused_; }

 protected:
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;

 private:
  bool paused_ = false;
  float savedTimeScale_ = 1;
  bool savedPopup_ = false;
  long seenFocusLosses_ = 0;
};
