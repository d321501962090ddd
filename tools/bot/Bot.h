#pragma once
// The bot: one finger that plays the game scene of a world level after level, as a player
// would. In the lobby it swipes up to start (after the gift pop-up or a hint); in the run it drags
// sideways toward the line the planner chose, lifts the finger on the tightrope; after the run it
// taps the win panel's collect buttons or the revive panel's retry (PanelHands). It reads the game
// (the flow state, the runner, the road, the panels) but changes it only through touches, except
// to move on past a level lost twice.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bot/AdCloser.h"
#include "bot/AlbumHand.h"
#include "bot/BaseBot.h"
#include "bot/PanelHands.h"
#include "bot/PauseHand.h"
#include "bot/RatingPromptHand.h"
#include "bot/SettingsHand.h"
#include "bot/ShopHand.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/input/Input.h"
#include "level/LinePlanner.h"
#include "level/RoadModel.h"

namespace eng {
class World;
}
class GameManager;

namespace bot {

// The road model and the line come from the game's own check of the level.
using road::Area;
using road::Need;
using road::Plan;
using road::PlanOptions;
using road::Policy;
using road::ReadOptions;
using road::RoadModel;
using road::RoutePoint;
using road::WeightTest;

enum class Style {
  Play,   // plays to win
  Crash,  // steers into the first hazard with the wrong weight
  Idle,   // never touches the screen (the harness's stuck check)
};

struct BotOptions {
  Style style = Style::Play;
  int levels = 7;              // level runs to play (a retry is a run of its own)
  float levelTimeout = 300;    // game seconds from the lobby to the result before "stuck"
  float stillTimeout = 20;     // game seconds without moving in a run before "stuck"
  int lobbyFrames = 30;        // frames the lobby shows before the swipe
  int cardFrames = 40;         // frames a panel shows before the tap (a player reads it)
  bool retryOnce = true;       // a lost level is played again once, then skipped
  std::uint32_t seed = 1;      // which wins try the advert button first
  int advertEvery = 4;         // one win in this many, on average, tries the advert button
  float panelTimeout = 30;     // game seconds from the end of a run back to the lobby before "stuck"
  bool watchOnly = false;      // a replay plays the touches: the bot reads the game and reports, its own go nowhere
};

struct LevelResult {
  int level = 0;    // as the player counts, from 1
  int attempt = 1;  // 2 for the retry of a lost level
  std::vector<std::string> plan, upper;  // road classes of the main and the upper road
  std::string result;   // "win", "lose" or "stuck"
  std::string lostAt;   // what she was at when she lost ("glass wall", "jump pads", ...)
  std::string check;    // the game's check of the road from her start weight: "winnable", "unwinnable"
  bool onLine = false;  // at a loss: she was on a line the search had found to win
  float time = 0;       // game seconds of the run, from the swipe
  float weight = 0;     // at the end
  int coins = 0;        // paid for the level (by the win panel's collection)
  std::string collect;  // how the win was collected: "collect", "advert" (it paid) or "advert, then collect"
  // Frame numbers of moments worth a screenshot (-1: did not happen).
  long lobbyFrame = -1, startFrame = -1, ropeFrame = -1, flyFrame = -1, endFrame = -1;
  std::string base;  // after a win: what the man did in the base (JSON), or empty
  int basePaid = 0;  // coins the base's spots took
  long baseFrame = -1, baseEndFrame = -1;
  float runFps = 0;  // frames per wall-clock second from the swipe to the result (0: no run)
};

/// One JSON object on one line.
std::string ToJson(const LevelResult& r);

struct Summary {
  int levels = 0, wins = 0, losses = 0, stuck = 0;
  bool unfinished = false;  // the frame bound ended a level mid-way
  int coins = 0;            // the balance at the end
  int ratings = 0;          // rating prompts answered
  int resumes = 0;          // pauses ended with the resume control
  int settingsFlipped = 0;  // settings toggles the bot's taps switched (off and on again)
  int settingsMissed = 0;   // taps on a toggle that changed nothing
  int shopVisits = 0, shopUnlocks = 0, shopDressed = 0;  // the shop's visits, items owned, dresses seen
  int shopSpent = 0;        // coins the shop's unlocks cost
  int albumVisits = 0, albumUncovered = 0, albumBrowsed = 0;  // visits, pieces uncovered, pictures brought in
  double gameSeconds = 0, wallSeconds = 0;
  double winRate() const { return levels ? double(wins) / double(levels) : 0; }
};
std::string ToJson(const Summary& s);

class Bot {
 public:
  explicit Bot(BotOptions options);
  ~Bot();

  /// Before a frame's events (LoopOptions::beforeFrame): this frame's touches.
  void BeforeFrame(eng::World& world, long frame);
  /// After a frame (LoopOptions::afterFrame): false once every level is played, or on a fault.
  bool AfterFrame(eng::World& world, long frame);

  /// Called with each level's result as it is known.
  std::function<void(const LevelResult&)> onLevel;
  /// The one write the bot makes itself (the level after one lost twice); a recording keeps it.
  std::function<void(const std::string& key, int value)> writeInt;

  const std::vector<LevelResult>& results() const { return results_; }
  /// The panels' controls the bot tapped, by name ("win: collect", "gift: collect", ...).
  const std::map<std::string, int>& taps() const { return hands_.taps(); }
  /// A level got stuck.
  bool faulted() const;
  /// The figures so far; `wallSeconds` is the caller's.
  Summary Summarise(double wallSeconds) const;
  /// What the bot did with the adverts and the consent form.
  const AdCounts& adCounts() const { return closer_->counts(); }

 private:
  enum class Phase { Lobby, Swipe, Run, Result, Base, Done };
  struct Finger;

  bool Bind();
  void Plan(long frame);
  /// Takes this level's road model (read once by the game's check) for the route she is on.
  void TakeRoad(bool upper);
  /// She is off the planned line, or her weight is not the planned one.
  bool OffPlan() const;
  /// Pixels to drag this frame toward the planned line.
  float Steer();
  void BeginLevel(long frame);
  void EndLevel(const std::string& result, long frame);
  void Press(long frame, const bot::Tap& tap);
  /// This frame's touches into the game (or nowhere, when only watching).
  void Feed(eng::World& world, long frame);
  void Report();
  std::string WhatKilledHer() const;
  /// The flow's state when a level got stuck, for the report.
  std::string Situation() const;

  BotOptions options_;
  std::unique_ptr<Finger> finger_;
  std::unique_ptr<AdCloser> closer_;
  eng::ScriptedInput script_;
  eng::InputState nowhere_;  // where a watching bot's touches go
  std::vector<LevelResult> results_;
  eng::Ref<GameManager> gm_;
  PanelHands hands_;
  bool tapping_ = false;   // the finger is down for a tap and lifts next frame
  int balanceAtEnd_ = 0;   // the coin balance when the run ended
  bool advertTapped_ = false, collectTapped_ = false;  // this level's win panel taps

  Phase phase_ = Phase::Lobby;
  long phaseFrame_ = 0;      // frame the phase began
  long swipeAfter_ = 0;      // the lobby's swipe waits for lobbyFrames after this frame
  float levelBegan_ = 0;     // game time the level's lobby began
  float runBegan_ = 0;       // game time of the swipe that started the run
  std::chrono::steady_clock::time_point runBeganWall_;  // the same swipe on the wall clock
  LevelResult current_;
  int attempt_ = 1;
  bool reported_ = true;
  bool flew_ = false;
  bool grounded_ = false;  // passed the ramp without flying
  float startHeight_ = 0;
  eng::Vec3 lastRoot_{0, 0, 0};
  float stillSince_ = 0;
  RatingPromptHand rating_;
  PauseHand pause_;
  SettingsHand settings_;
  ShopHand shop_;
  AlbumHand album_;
  RoadModel road_;
  bool upperRoute_ = false;  // road_ goes over the upper road
  bot::Plan plan_;
  bool replan_ = true;
  long planFrame_ = -1000;
  float girlS_ = 0;
  BaseBot base_{script_};
};

}  // namespace bot
