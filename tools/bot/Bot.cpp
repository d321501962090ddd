#include "bot/Bot.h"

#include "services/ads/AdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/core/World.h"
#include "eng/platform/Screen.h"
#include "eng/storage/Preferences.h"
#include "level/GlassModul.h"
#include "level/LevelCheck.h"
#include "level/MasterLevel.h"
#include "level/RoadClass.h"
#include "level/UpperRoadClass.h"
#include "progress/Helper.h"
#include "runner/PlayerController.h"

namespace bot {

namespace {

constexpr float kSwipeStep = 24;       // pixels a frame of the starting swipe
constexpr int kSwipeFrames = 24;       // frames before a swipe that did not start is let go
constexpr float kMaxDrag = 48;         // pixels a frame: a quick but human drag
constexpr float kGripMargin = 24;      // pixels from the screen edge at which the finger lets go
constexpr float kDeadZone = 0.02f;     // metres of steering error not worth a touch
constexpr int kReplanFrames = 6;      // at most one new line in this many frames
constexpr float kCorridor = 0.5f;      // metres off the planned line before a new one is drawn
constexpr float kWeightWindow = 1.5f;  // metres either side in which a piece of food is eaten
constexpr float kWeightSlack = 2.0f;   // units of weight off the planned ones before a new line
constexpr float kFlyHeight = 8;        // metres above the start that count as flying

float Now() { return eng::Time::time(); }

// Metres ahead of her the finger aims: her steering child trails a moving target by about its
// smoothing time.
float Lead(float speed, float smoothTime) { return speed * std::max(smoothTime, 0.05f) + 0.1f; }

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string List(const std::vector<std::string>& v) {
  std::string out = "[";
  for (size_t i = 0; i < v.size(); ++i) out += (i ? ", \"" : "\"") + Escape(v[i]) + "\"";
  return out + "]";
}

}  // namespace

// The one finger: where it is and whether it is down, fed to the world as scripted touches.
struct Bot::Finger {
  eng::ScriptedInput& script;
  bool down = false;
  eng::Vec2 at{0, 0};

  void Down(long frame, eng::Vec2 p) {
    at = p;
    down = true;
    script.Down(frame, p);
  }
  void Move(long frame, eng::Vec2 p) {
    at = p;
    script.Move(frame, p);
  }
  void Up(long frame) {
    if (!down) return;
    down = false;
    script.Up(frame, at);
  }
};

std::string ToJson(const LevelResult& r) {
  char head[256];
  std::snprintf(head, sizeof head, "{\"level\": %d, \"attempt\": %d, ", r.level, r.attempt);
  std::string out = head;
  out += "\"plan\": " + List(r.plan);
  if (!r.upper.empty()) out += ", \"upper\": " + List(r.upper);
  char tail[256];
  std::snprintf(tail, sizeof tail, ", \"result\": \"%s\", \"time\": %.2f, \"weight\": %.1f, \"coins\": %d", r.result.c_str(),
                r.time, r.weight, r.coins);
  out += tail;
  if (!r.collect.empty()) out += ", \"collect\": \"" + Escape(r.collect) + "\"";
  if (r.result == "lose") out += ", \"lost_at\": \"" + Escape(r.lostAt) + "\"";
  if (!r.check.empty()) out += ", \"check\": \"" + r.check + "\"";
  if (r.result == "lose" && !r.check.empty()) out += std::string(", \"on_line\": ") + (r.onLine ? "true" : "false");
  if (r.result == "stuck" && !r.lostAt.empty()) out += ", \"stuck_at\": \"" + Escape(r.lostAt) + "\"";
  out += ", \"frames\": {";
  bool first = true;
  for (auto [name, f] : {std::pair{"lobby", r.lobbyFrame}, {"start", r.startFrame}, {"rope", r.ropeFrame},
                         {"fly", r.flyFrame}, {"end", r.endFrame}, {"base", r.baseFrame}, {"gate", r.baseEndFrame}}) {
    if (f < 0) continue;
    out += (first ? "\"" : ", \"") + std::string(name) + "\": " + std::to_string(f);
    first = false;
  }
  out += "}";
  if (r.runFps > 0) {
    char fps[48];
    std::snprintf(fps, sizeof fps, ", \"run_fps\": %.1f", r.runFps);
    out += fps;
  }
  if (!r.base.empty()) out += ", \"base\": " + r.base;
  return out + "}";
}

std::string ToJson(const Summary& s) {
  char buf[640];
  std::snprintf(buf, sizeof buf,
                "{\"summary\": {\"levels\": %d, \"wins\": %d, \"losses\": %d, \"stuck\": %d, \"win_rate\": %.3f, "
                "\"unfinished\": %s, \"coins\": %d, \"ratings\": %d, \"settings_flipped\": %d, \"settings_missed\": %d, "
                "\"shop_visits\": %d, \"shop_unlocks\": %d, \"shop_dressed\": %d, \"shop_spent\": %d, "
                "\"album_visits\": %d, \"album_uncovered\": %d, \"album_browsed\": %d, "
                "\"game_seconds\": %.1f, \"wall_seconds\": %.2f, \"levels_per_second\": %.2f}}",
                s.levels, s.wins, s.losses, s.stuck, s.winRate(), s.unfinished ? "true" : "false", s.coins, s.ratings,
                s.settingsFlipped, s.settingsMissed, s.shopVisits, s.shopUnlocks, s.shopDressed, s.shopSpent, s.albumVisits,
                s.albumUncovered, s.albumBrowsed, s.gameSeconds, s.wallSeconds,
                s.wallSeconds > 0 ? double(s.levels) / s.wallSeconds : 0.0);
  return buf;
}

Bot::Bot(BotOptions options)
    : options_(options),
      finger_(std::make_unique<Finger>(Finger{script_})),
      closer_(std::make_unique<AdCloser>(static_cast<std::uint32_t>(eng::Random::Range(1, 1 << 30)))),
      hands_(options.seed, options.advertEvery) {
  hands_.readFrames = options.cardFrames;
  writeInt = [](const std::string& key, int value) { eng::Preferences::SetInt(key, value); };
}
Bot::~Bot() = default;

bool Bot::faulted() const {
  return std::any_of(results_.begin(), results_.end(), [](const LevelResult& r) { return r.result == "stuck"; });
}

Summary Bot::Summarise(double wallSeconds) const {
  Summary s;
  for (const LevelResult& r : results_) {
    ++s.levels;
    s.wins += r.result == "win";
    s.losses += r.result == "lose";
    s.stuck += r.result == "stuck";
  }
  s.unfinished = phase_ != Phase::Done && phase_ != Phase::Lobby;
  if (eng::World::TryCurrent()) {
    s.gameSeconds = Now();
    if (GameManager* gm = gm_.Get(); gm && gm->helper) s.coins = gm->helper->GetCoin();
  }
  s.ratings = rating_.answered();
  s.resumes = pause_.resumed();
  s.settingsFlipped = settings_.flipped();
  s.settingsMissed = settings_.missed();
  s.shopVisits = shop_.visits();
  s.shopUnlocks = shop_.unlocks();
  s.shopDressed = shop_.dressed();
  s.shopSpent = shop_.spent();
  s.albumVisits = album_.visits();
  s.albumUncovered = album_.uncovered();
  s.albumBrowsed = album_.browsed();
  s.wallSeconds = wallSeconds;
  return s;
}

bool Bot::Bind() {
  if (!gm_) gm_ = eng::FindObjectOfType<GameManager>();
  return gm_ && gm_->playerController && gm_->_MasterLevel;
}

void Bot::BeginLevel(long frame) {
  GameManager& gm = *gm_;
  current_ = {};
  current_.level = gm.CurrentLevel + 1;
  current_.attempt = attempt_;
  const LevelDesign& design = gm._MasterLevel->GetCurrentLevelDesign();
  for (RoadClass c : design.platforms) current_.plan.emplace_back(RoadClassName(c));
  if (gm._MasterLevel->HasUper)
    for (UpperRoadClass c : design.UpperPlatform) current_.upper.emplace_back(UpperRoadClassName(c));
  current_.lobbyFrame = frame;
  swipeAfter_ = frame;
  levelBegan_ = Now();
  flew_ = grounded_ = false;
  road_ = {};
  upperRoute_ = false;
  plan_ = {};
  replan_ = true;
  planFrame_ = -1000;
}

void Bot::BeforeFrame(eng::World& world, long frame) {
  if (phase_ == Phase::Done) return;
  // An advert or the consent form covers the game: deal with it first, the game waits.
  if (phase_ == Phase::Base && services::AdNetwork::Current().showingFullScreen()) base_.LetGo(frame);
  if (closer_->BeforeFrame(world, frame, script_)) {
    Feed(world, frame);
    return;
  }
  if (!Bind()) return;
  // A pause (the window lost the focus) is ended by its resume control.
  if (pause_.Paused()) {
    finger_->Up(frame);
    pause_.Act(frame, script_);
    Feed(world, frame);
    return;
  }
  pause_.Act(frame, script_);
  // A prompt that asks for an answer comes next; the play waits under it.
  if (rating_.PromptUp()) {
    finger_->Up(frame);
    rating_.Act(frame, script_);
    Feed(world, frame);
    return;
  }
  rating_.Act(frame, script_);  // notes that a prompt it answered has closed
  // Once, in the first lobby, a visit to the settings menu before the play.
  if (phase_ == Phase::Lobby && options_.style != Style::Idle && gm_->CurrentGameState == GameState::Lobby &&
      settings_.Act(world, frame, script_)) {
    Feed(world, frame);
    return;
  }
  GameManager& gm = *gm_;
  PlayerController& runner = *gm.playerController;
  const float w = float(eng::Screen::width()), h = float(eng::Screen::height());

  switch (phase_) {
    case Phase::Lobby:
      if (tapping_) {
        finger_->Up(frame);
        tapping_ = false;
        swipeAfter_ = frame;
        break;
      }
      if (gm.CurrentGameState != GameState::Lobby || gm._MasterLevel->PathPos.empty()) break;
      if (current_.lobbyFrame < 0) BeginLevel(frame);
      if (options_.style == Style::Idle) break;
      // The gift pop-up, a hint or a lost connection first.
      if (std::optional<bot::Tap> tap = hands_.Next(frame)) {
        Press(frame, *tap);
        break;
      }
      if (shop_.Act(world, frame, script_) || album_.Act(frame, script_)) {
        swipeAfter_ = frame;
        break;
      }
      if (hands_.Busy() || gm._isShowPopup) {
        swipeAfter_ = frame;
        break;
      }
      if (frame - swipeAfter_ >= options_.lobbyFrames && Now() > runner.StartTime) {
        finger_->Down(frame, {w * 0.5f, h * 0.28f});
        phase_ = Phase::Swipe;
        phaseFrame_ = frame;
      }
      break;
    case Phase::Swipe:
      if (frame - phaseFrame_ > kSwipeFrames) {
        // Too short, or the lobby ignored it: let go and try again a little later.
        finger_->Up(frame);
        phase_ = Phase::Lobby;
        swipeAfter_ = frame;
      } else {
        finger_->Move(frame, finger_->at + eng::Vec2{0, kSwipeStep});
      }
      break;
    case Phase::Run:
      Plan(frame);
      if (runner.followType == FollowPathType::Line) {
        // The rope steers by itself and a drag would only tilt her: hands off.
        finger_->Up(frame);
      } else if (!finger_->down) {
        finger_->Down(frame, {w * 0.5f, h * 0.3f});
      } else {
        const eng::Vec2 next = finger_->at + eng::Vec2{Steer(), 0};
        if (next.x < kGripMargin || next.x > w - kGripMargin) {
          // Out of room: lift and put the finger back in the middle in the same frame.
          finger_->Up(frame);
          finger_->Down(frame, {w * 0.5f, next.y});
        } else if (next != finger_->at) {
          finger_->Move(frame, next);
        }
      }
      break;
    case Phase::Result:
      if (tapping_) {
        finger_->Up(frame);  // the tap's release: the button acts on it
        tapping_ = false;
      } else if (std::optional<bot::Tap> tap = hands_.Next(frame)) {
        if (tap->what == "win: advert") advertTapped_ = true;
        if (tap->what == "win: collect") collectTapped_ = true;
        Press(frame, *tap);
      }
      break;
    case Phase::Base:
      // A lost connection's panel (or another pop-up) first; the man waits under it.
      if (tapping_) {
        finger_->Up(frame);
        tapping_ = false;
      } else if (std::optional<bot::Tap> tap = hands_.Next(frame)) {
        base_.LetGo(frame);
        Press(frame, *tap);
      } else if (!hands_.Busy()) {
        base_.Step(gm, frame);
      } else {
        base_.LetGo(frame);
      }
      break;
    case Phase::Done: break;
  }
  Feed(world, frame);
}

void Bot::TakeRoad(bool upper) {
  GameManager& gm = *gm_;
  const road::LevelCheck& check = gm._MasterLevel->GetCheck();
  if (check.read) {
    road_ = check.RoadFor(upper);
  } else {
    ReadOptions read;
    read.viaUpper = upper;
    road_ = ReadRoad(gm, *gm._MasterLevel, *gm.playerController, read);
  }
  upperRoute_ = road_.viaUpper;
  replan_ = true;
}

bool Bot::OffPlan() const {
  if (plan_.empty()) return true;
  const PlayerController& runner = *gm_->playerController;
  if (runner.followType == FollowPathType::Line) return false;  // the rope steers
  const float speed = std::max(gm_->GetCurrentSpeed(), 1.0f);
  const float lead = Lead(speed, runner.smothTime);
  if (std::abs(plan_.At(girlS_ + lead) - runner.newPos.x) > kCorridor) return true;
  if (plan_.w.empty()) return false;
  // Food counts when her body touches it, a little before or after its row.
  const float a = plan_.WeightAt(girlS_ - kWeightWindow, 0), b = plan_.WeightAt(girlS_ + kWeightWindow, 0);
  const float w = runner.weightTarget;
  return w < std::min(a, b) - kWeightSlack || w > std::max(a, b) + kWeightSlack;
}

void Bot::Plan(long frame) {
  GameManager& gm = *gm_;
  PlayerController& runner = *gm.playerController;
  if (road_.route.empty()) {
    const road::LevelCheck& check = gm._MasterLevel->GetCheck();
    TakeRoad(!check.read || check.viaUpper);
  }
  if (road_.route.empty()) return;
  girlS_ = road_.route.Project(runner.transform().position()).s;
  if (upperRoute_ && !flew_ && road_.rampS >= 0 && girlS_ > road_.rampS + 3 && gm.GetCurrentRoad() == Road::MainRoad) {
    grounded_ = true;  // too heavy to fly: the rest of the road is the main one
    TakeRoad(false);
    girlS_ = road_.route.Project(runner.transform().position()).s;
  } else if (!upperRoute_ && gm.GetCurrentRoad() == Road::SecondRoad) {
    TakeRoad(true);  // light enough after all: she flies
    girlS_ = road_.route.Project(runner.transform().position()).s;
  }
  if (!replan_ && !OffPlan()) return;
  if (frame - planFrame_ < kReplanFrames) return;
  planFrame_ = frame;
  replan_ = false;
  if (options_.style == Style::Crash) {
    PlanOptions o;
    o.policy = Policy::Crash;
    const road::CheckOptions reach = road::CheckOptionsFor(gm, runner);
    o.halfWidth = reach.halfWidth;
    o.maxSlope = reach.maxSlope * std::max(gm.NormalSpeed, 4.0f) / std::max(gm.GetCurrentSpeed(), 4.0f);
    plan_ = PlanLine(road_, girlS_, runner.newPos.x, o);
    return;
  }
  // A line a finger can hold first, else any winning line, else the best guess.
  road::CheckOptions o = road::CheckOptionsFor(gm, runner);
  o.strict = true;
  road::LineSearch found = road::FindWinningLine(road_, girlS_, runner.newPos.x, runner.weightTarget, o);
  if (!found.found) {
    o.strict = false;
    found = road::FindWinningLine(road_, girlS_, runner.newPos.x, runner.weightTarget, o);
  }
  if (found.found) {
    plan_ = std::move(found.line);
    return;
  }
  PlanOptions guess;
  guess.halfWidth = o.halfWidth;
  guess.maxSlope = o.maxSlope;
  plan_ = PlanLine(road_, girlS_, runner.newPos.x, guess);
}

float Bot::Steer() {
  GameManager& gm = *gm_;
  PlayerController& runner = *gm.playerController;
  if (plan_.empty()) return 0;
  // Aim where she will be once the steering child has caught up.
  const float speed = std::max(gm.GetCurrentSpeed(), 1.0f);
  const float lead = Lead(speed, runner.smothTime);
  const float want = plan_.At(girlS_ + lead);
  const float error = want - runner.newPos.x;
  if (std::abs(error) < kDeadZone) return 0;
  const float perPixel = runner.DragPerPixel();
  if (perPixel <= 0) return 0;
  return std::clamp(error / perPixel, -kMaxDrag, kMaxDrag);
}

bool Bot::AfterFrame(eng::World&, long frame) {
  if (phase_ == Phase::Done) return false;
  if (!Bind()) return true;
  GameManager& gm = *gm_;
  PlayerController& runner = *gm.playerController;
  const GameState state = gm.CurrentGameState;

  if (phase_ == Phase::Swipe && state == GameState::Ingame) {
    phase_ = Phase::Run;
    phaseFrame_ = frame;
    current_.startFrame = frame;
    runBegan_ = Now();
    runBeganWall_ = std::chrono::steady_clock::now();
    startHeight_ = runner.transform().position().y;
    lastRoot_ = runner.transform().position();
    stillSince_ = Now();
  }
  if (phase_ == Phase::Run) {
    const eng::Vec3 root = runner.transform().position();
    if (runner.followType == FollowPathType::Line && current_.ropeFrame < 0) current_.ropeFrame = frame;
    if (gm.GetCurrentRoad() == Road::SecondRoad) flew_ = true;
    if (flew_ && current_.flyFrame < 0 && root.y - startHeight_ > kFlyHeight) current_.flyFrame = frame;
    if (eng::Distance(root, lastRoot_) > 0.01f) lastRoot_ = root, stillSince_ = Now();
    if (state == GameState::Win) EndLevel("win", frame);
    else if (state == GameState::Revice) EndLevel("lose", frame);
    else if (Now() - stillSince_ > options_.stillTimeout) EndLevel("stuck", frame);
  }
  if ((phase_ == Phase::Lobby || phase_ == Phase::Swipe || phase_ == Phase::Run) && current_.lobbyFrame >= 0 &&
      Now() - levelBegan_ > options_.levelTimeout)
    EndLevel("stuck", frame);

  if (phase_ == Phase::Result && BaseBot::InBase(gm)) {
    // The card's tap took the game into the base: the man walks it before the next level.
    phase_ = Phase::Base;
    phaseFrame_ = frame;
    if (!results_.empty()) {
      // The collection has paid by now; the base may spend it before the lobby comes.
      LevelResult& r = results_.back();
      r.baseFrame = frame;
      r.coins = gm.helper ? gm.helper->GetCoin() - balanceAtEnd_ : 0;
      r.collect = advertTapped_ ? (collectTapped_ ? "advert, then collect" : "advert") : "collect";
    }
    base_.Begin(gm, frame);
  }
  if (phase_ == Phase::Base) {
    if (state == GameState::Lobby || base_.stuck()) {
      const BaseVisit visit = base_.Finish(gm, frame);
      if (!results_.empty()) {
        results_.back().base = visit.Json();
        results_.back().basePaid = visit.paid;
        results_.back().baseEndFrame = frame;
        if (visit.stuck) results_.back().result = "stuck";
      }
      if (visit.stuck) {
        Report();
        phase_ = Phase::Done;
        return false;
      }
      phase_ = Phase::Result;  // and on to the lobby below
    } else {
      return true;
    }
  }
  if (phase_ == Phase::Result) {
    if (state == GameState::Lobby && !tapping_) {
      // The panel's button went through: the next level (or the same) is in the lobby now.
      LevelResult& r = results_.back();
      if (r.result == "win" && r.baseFrame < 0) {
        r.coins = gm.helper ? gm.helper->GetCoin() - balanceAtEnd_ : 0;
        r.collect = advertTapped_ ? (collectTapped_ ? "advert, then collect" : "advert") : "collect";
      }
      Report();
      current_.lobbyFrame = -1;
      phase_ = int(results_.size()) >= options_.levels ? Phase::Done : Phase::Lobby;
    } else if (Now() - runBegan_ > options_.panelTimeout) {
      // No panel took the game on: a fault of the interface, not something to work around.
      results_.back().result = "stuck";
      results_.back().lostAt = "no way on from the end of the run";
      reported_ = false;
      Report();
      phase_ = Phase::Done;
    }
  }
  return phase_ != Phase::Done;
}

void Bot::EndLevel(const std::string& result, long frame) {
  GameManager& gm = *gm_;
  PlayerController& runner = *gm.playerController;
  finger_->Up(frame + 1);
  current_.result = result;
  current_.endFrame = frame;
  current_.time = current_.startFrame >= 0 ? Now() - runBegan_ : 0;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - runBeganWall_).count();
  if (current_.startFrame >= 0 && wall > 0) current_.runFps = float(double(frame - current_.startFrame) / wall);
  current_.weight = runner.bodyInfor.GirlFriendWeight;
  if (result == "lose") current_.lostAt = WhatKilledHer();
  if (const road::LevelCheck& check = gm._MasterLevel->GetCheck(); check.read)
    current_.check = check.winnable ? "winnable" : "unwinnable";
  current_.onLine = !plan_.w.empty();
  if (result == "stuck") current_.lostAt = Situation();
  results_.push_back(current_);
  const bool lost = result == "lose";
  if (result == "stuck") {
    phase_ = Phase::Done;
  } else {
    // A lost level is played again once; lost twice, the bot moves on to the next one.
    if (lost && options_.retryOnce && attempt_ == 1) {
      attempt_ = 2;
    } else {
      if (lost && writeInt) writeInt(std::string(Helper::LEVEL), gm.CurrentLevel + 1);
      attempt_ = 1;
    }
    phase_ = Phase::Result;
    phaseFrame_ = frame;
    runBegan_ = Now();
    balanceAtEnd_ = gm.helper ? gm.helper->GetCoin() : 0;
    advertTapped_ = collectTapped_ = false;
  }
  reported_ = false;
  // A level is reported once its panel has taken the game back to the lobby.
  if (result == "stuck") Report();
}

void Bot::Report() {
  if (reported_ || results_.empty()) return;
  reported_ = true;
  if (onLevel) onLevel(results_.back());
}

void Bot::Feed(eng::World& world, long frame) {
  if (!options_.watchOnly) {
    script_.Feed(world.input(), frame);
    return;
  }
  nowhere_ = {};
  script_.Feed(nowhere_, frame);
}

void Bot::Press(long frame, const bot::Tap& tap) {
  finger_->Up(frame);
  finger_->Down(frame, tap.at);
  tapping_ = true;
}

std::string Bot::Situation() const {
  const GameManager& gm = *gm_;
  char buf[300];
  const bool main = gm.GetCurrentRoad() == Road::MainRoad;
  const std::size_t points = gm._MasterLevel ? (main ? gm._MasterLevel->PathPos.size() : gm._MasterLevel->PathPosSecond.size()) : 0;
  const eng::Vec3 at = gm.playerController ? gm.playerController->transform().position() : eng::Vec3{0, 0, 0};
  std::snprintf(buf, sizeof buf,
                "state %d, speed %.2f, walking %d, popup %d, time scale %.2f, %s road point %d of %zu, at (%.1f, %.1f, %.1f)%s",
                int(gm.CurrentGameState), gm.GetCurrentSpeed(), gm.playerController && gm.playerController->_isWalking,
                gm._isShowPopup, eng::Time::timeScale(), main ? "main" : "upper",
                main ? gm.CurrentPosInPath : gm.CurrentPosInPathSecond, points, at.x, at.y, at.z,
                hands_.Busy() ? ", a pop-up is up" : "");
  std::string out = buf;
  return out;
}

std::string Bot::WhatKilledHer() const {
  const float s = girlS_;
  for (const Area& p : road_.pads)
    if (s > p.s0 - 10 && s < p.s1 + 8) return "jump pads";
  for (const Area& b : road_.blocks)
    if (s > b.s0 - 6 && s < b.s1 + 3) return b.what;
  // A floor she broke has left the road the planner reads: look for it under her.
  if (gm_ && gm_->_MasterLevel && gm_->_MasterLevel->TF_RoadHolder && gm_->playerController) {
    const eng::Vec3 at = gm_->playerController->transform().position();
    for (GlassModul* g : gm_->_MasterLevel->TF_RoadHolder->gameObject().GetComponentsInChildren<GlassModul>()) {
      const bool floor = g->ThisRoadClass != RoadClass::Glass && g->ThisRoadClass != RoadClass::ToTheMoon;
      if (floor && g->MainGlass && !g->MainGlass->activeSelf() && eng::Distance(g->transform().position(), at) < 20)
        return "glass floor";
    }
  }
  std::string best = "unknown";
  float nearest = 8;
  for (const WeightTest& t : road_.tests)
    if (std::abs(t.s - s) < nearest) nearest = std::abs(t.s - s), best = t.what;
  return best;
}

}  // namespace bot
