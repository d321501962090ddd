#pragma once
// The bot's base: after a won level it walks the man with the joystick only (a finger put down
// on the joystick's area and dragged the way he should go): to the next spot to pay, where he
// pays it and brings a girl and a date action plays (choosing on the option panel when it
// opens), then to a ready spot once more, then through the gate back to the run.
#include <optional>
#include <string>
#include <vector>

#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "base/PLayGirlGame.h"
#include "eng/input/Input.h"

class GameManager;
class ManController;
class SpeenCoinModul;

namespace bot {

struct BaseVisit {
  int paid = 0;                      // coins the spots took
  std::vector<std::string> actions;  // "Bar1:Toast", in the order they played
  int open = 0;                      // spots paid for at the end
  bool stuck = false;
  std::string Json() const;
};

/// Where a scripted walk goes first, for demos that show one spot (the visit goes on as usual
/// after its date).
struct BaseAim {
  std::optional<PLayGirlGame> spot;  // this spot's date first
  bool gate = false;                 // straight to the gate
  int optionFrames = 0;              // frames the option panel shows before the tap
};

class BaseBot {
 public:
  explicit BaseBot(eng::ScriptedInput& script, BaseAim aim = {}) : script_(script), aim_(aim) {}

  /// True while the man walks the base (the level's win handed the game to it).
  static bool InBase(GameManager& gm);
  void Begin(GameManager& gm, long frame);
  /// This frame's touches.
  void Step(GameManager& gm, long frame);
  /// After the gate: what the visit did.
  BaseVisit Finish(GameManager& gm, long frame);
  bool stuck() const { return visit_.stuck; }
  /// Lifts the joystick finger (something else needs the screen).
  void LetGo(long frame) { Lift(frame); }

 private:
  enum class Goal { Pay, Date, Again, Gate };
  struct Target {
    eng::Vec3 at{0};
    eng::Ref<SpeenCoinModul> spot;
  };

  Target Choose(GameManager& gm);
  void Walk(long frame, eng::Vec2 direction);
  void Lift(long frame);
  bool TapOption(GameManager& gm, long frame);

  eng::ScriptedInput& script_;
  BaseAim aim_;
  bool aimed_ = false;       // the aimed spot's date has played
  long panelSeen_ = -1;      // frame the option panel was first seen open
  BaseVisit visit_;
  Goal goal_ = Goal::Pay;
  bool down_ = false;
  eng::Vec2 origin_{0}, at_{0};
  bool inAction_ = false;
  bool leaving_ = false;       // walking out of the spot after an action
  eng::Ref<SpeenCoinModul> lastSpot_;
  int coinsAtStart_ = 0;
  float began_ = 0, goalSince_ = 0;
  long tapFrame_ = -1;
};

}  // namespace bot
