#pragma once
// The game scene's rating prompt, pause card and frame-rate label, built into the scene being
// built and wired into the UI root and the flow manager.
class GameManager;
class PauseMenu;
class RateUsPanel;
class UIManager;

namespace content {

struct Extras {
  RateUsPanel* rating = nullptr;
  PauseMenu* pause = nullptr;  // the scene's settings menu unfolds on its onPaused
};

namespace extras {
class FeedbackPops;
}
/// The run's feedback layer alone (BuildExtras makes it too).
extras::FeedbackPops* BuildFeedbackPops();

/// Builds the three (after the settings menu, which the pause unfolds) and sets `ui._RateUsPanel`, `ui.mainCam` (when unset) and `gm.FpsCouter`.
Extras BuildExtras(UIManager& ui, GameManager& gm);

}  // namespace content
