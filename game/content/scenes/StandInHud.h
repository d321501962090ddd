#pragma once
// StandInHud: the few screens the game needs until the real panels exist. It shows "Swipe to
// play" in the lobby, and after a run the result with "Tap to play the next level" or "Tap to
// retry"; a tap rebuilds the next (or the same) level. The level labels and the progress bar
// belong to the UI manager, which this HUD's builder wires up.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui
class GameManager;

class StandInHud : public ComponentCore {
 public:
  enum class Prompt { None, NextLevel, Retry };

  // Set by the scene author.
  eng::Ref<GameManager> gameManager;
  eng::Ref<eng::GameObject> LobbyHint;  // "Swipe to play" and the swaying finger
  eng::Ref<eng::Transform> Finger;      // sways left and right under the hint
  eng::Ref<eng::GameObject> EndPanel;   // the result card
  eng::Ref<eng::ui::Text> EndTitle;
  eng::Ref<eng::ui::Text> EndCoins;
  eng::Ref<eng::ui::Text> EndAction;   // "Tap to ..."
  eng::Ref<eng::Transform> Pulse;       // grows and shrinks to call for the tap
  eng::Ref<eng::ui::Button> TapCatcher;  // the whole screen while the card is up
  eng::Ref<eng::ui::Text> CoinText;      // the balance, top right
  float winPromptDelay = 1.5f;   // seconds of game time: the finish turn and the win pose play first
  float losePromptDelay = 1.0f;  // the fall plays first

  /// What a tap would do now.
  Prompt prompt() const { return prompt_; }
  /// Coins paid for the level won last (0 after a loss).
  int lastPayout() const { return lastPayout_; }
  /// The tap's action: builds the next level after a win, the same one after a loss, and goes
  /// back to the lobby. Nothing when no prompt is up.
  void Continue();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowPrompt(Prompt p);
  void RefreshCoins();

  Prompt prompt_ = Prompt::None;
  int watchedState_ = -1;   // the flow state seen last frame
  float stateSince_ = 0;    // game time it was entered
  int lastPayout_ = 0;
};
