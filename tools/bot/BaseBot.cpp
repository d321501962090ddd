#include "bot/BaseBot.h"

#include <algorithm>
#include <cmath>

#include "base/BaseManager.h"
#include "base/ManController.h"
#include "base/SpeenCoinModul.h"
#include "eng/physics/Rigidbody.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/platform/Screen.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "progress/Helper.h"
#include "ui/InGameUI.h"
#include "ui/OptionButton.h"
#include "ui/OptionPanel.h"
#include "ui/UIManager.h"

namespace bot {

namespace {

constexpr float kGoalTimeout = 60;   // game seconds on one goal before giving up on it
constexpr float kBaseTimeout = 400;  // game seconds in the base before the bot calls it stuck
constexpr float kArrive = 0.35f;     // metres: close enough to a walking point

float Now() { return eng::Time::time(); }

BaseManager* Base() { return Singleton<BaseManager>::Instance(); }
UIManager* Ui() { return Singleton<UIManager>::Instance(); }

OptionPanel* Panel() {
  UIManager* ui = Ui();
  return ui && ui->_InGameUI ? ui->_InGameUI->optionPanel.Get() : nullptr;
}

bool ActionRunning(GameManager& gm) { return !gm.gameObject().activeSelf(); }

std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

std::string BaseVisit::Json() const {
  std::string out = "{\"paid\": " + std::to_string(paid) + ", \"open\": " + std::to_string(open) + ", \"actions\": [";
  for (size_t i = 0; i < actions.size(); ++i) out += (i ? ", \"" : "\"") + Escape(actions[i]) + "\"";
  return out + "]" + (stuck ? ", \"stuck\": true" : "") + "}";
}

bool BaseBot::InBase(GameManager& gm) {
  return gm.CurrentGameState == GameState::Win && gm.SugarDaddy && gm.SugarDaddy->enabled();
}

void BaseBot::Begin(GameManager& gm, long) {
  visit_ = {};
  goal_ = Goal::Pay;
  inAction_ = leaving_ = false;
  lastSpot_ = nullptr;
  began_ = goalSince_ = Now();
  coinsAtStart_ = gm.helper ? gm.helper->GetCoin() : 0;
  down_ = false;
  aimed_ = false;
  panelSeen_ = -1;
}

void BaseBot::Walk(long frame, eng::Vec2 direction) {
  const float w = float(eng::Screen::width()), h = float(eng::Screen::height());
  const float reach = std::min(w, h) * 0.09f;  // about the knob's reach
  if (!down_) {
    origin_ = at_ = {w * 0.5f, h * 0.4f};
    script_.Down(frame, origin_);
    down_ = true;
    return;
  }
  const float len = glm::length(direction);
  const eng::Vec2 want = origin_ + (len > 0 ? direction / len : direction) * reach;
  if (want != at_) {
    at_ = want;
    script_.Move(frame, at_);
  }
}

void BaseBot::Lift(long frame) {
  if (!down_) return;
  script_.Up(frame, at_);
  down_ = false;
}

BaseBot::Target BaseBot::Choose(GameManager& gm) {
  BaseManager* base = Base();
  Helper* store = gm.helper.Get();
  Target t;
  if (!base || !store) return t;
  std::vector<SpeenCoinModul*> open;
  for (const auto& s : base->speenCoinModuls)
    if (s && s->gameObject().activeSelf()) open.push_back(s.Get());
  auto pick = [&](auto ok) -> SpeenCoinModul* {
    for (SpeenCoinModul* s : open)
      if (ok(s)) return s;
    return nullptr;
  };
  SpeenCoinModul* s = nullptr;
  // A spot he stands in that will bring a girl or play an action keeps him there.
  if (SpeenCoinModul* in = gm.SugarDaddy ? gm.SugarDaddy->currentCoinModul.Get() : nullptr; in && !leaving_ && goal_ != Goal::Gate) {
    const bool girl = in->CurrentState == StateSpeenCoin::NeedGirl && store->GetTotalGirls() > 0;
    if (girl || in->CurrentState == StateSpeenCoin::Ready) {
      t.spot = in;
      t.at = in->transform().position();
      return t;
    }
  }
  if (aim_.gate) goal_ = Goal::Gate;
  if (aim_.spot && !aimed_ && goal_ != Goal::Gate)
    if (SpeenCoinModul* a = pick([&](SpeenCoinModul* x) { return x->gameType == *aim_.spot; })) {
      t.spot = a;
      t.at = a->transform().position();
      return t;
    }
  if (goal_ == Goal::Pay) {
    s = pick([&](SpeenCoinModul* x) { return x->CurrentState == StateSpeenCoin::Lock && store->GetCoin() > 0; });
    if (!s) goal_ = Goal::Date;
  }
  if (goal_ == Goal::Date) {
    s = pick([&](SpeenCoinModul* x) { return x->CurrentState == StateSpeenCoin::NeedGirl && store->GetTotalGirls() > 0; });
    if (!s) s = pick([&](SpeenCoinModul* x) { return x->CurrentState == StateSpeenCoin::Ready && x != lastSpot_.Get(); });
    if (!s) goal_ = Goal::Again;
  }
  if (goal_ == Goal::Again) {
    // A ready spot once more: another one if there is one, else the same again.
    s = pick([&](SpeenCoinModul* x) { return x->CurrentState == StateSpeenCoin::Ready && x != lastSpot_.Get(); });
    if (!s) s = pick([&](SpeenCoinModul* x) { return x->CurrentState == StateSpeenCoin::Ready; });
    if (!s || visit_.actions.size() >= 2) goal_ = Goal::Gate, s = nullptr;
  }
  if (s) {
    t.spot = s;
    t.at = s->transform().position();
  } else if (base->TF_NextLevelGate) {
    goal_ = Goal::Gate;
    t.at = base->TF_NextLevelGate->position();
  }
  return t;
}

bool BaseBot::TapOption(GameManager& gm, long frame) {
  OptionPanel* panel = Panel();
  if (!panel || !panel->gameObject().activeInHierarchy()) return false;
  if (tapFrame_ >= 0) {
    if (frame > tapFrame_) Lift(frame), tapFrame_ = -1;
    return true;
  }
  if (panelSeen_ < 0) panelSeen_ = frame;
  if (frame - panelSeen_ < aim_.optionFrames) {
    Lift(frame);
    return true;
  }
  // A free action when there is one (an advert may not be on offer), else the first.
  OptionButton* choice = nullptr;
  for (const auto& b : panel->Buttons)
    if (b && b->gameObject().activeSelf() && (!choice || (choice->currentType == BtnType::AdsLock && b->currentType == BtnType::AdsUnlock)))
      choice = b.Get();
  if (!choice) return false;
  auto* rect = choice->GetComponent<eng::ui::RectTransform>();
  if (!rect) return false;
  const eng::ui::Rect r = rect->ScreenRect();
  Lift(frame);
  at_ = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  script_.Down(frame, at_);
  down_ = true;
  tapFrame_ = frame;
  if (SpeenCoinModul* spot = panel->CurrenCoinModul.Get())
    visit_.actions.push_back(std::string(PLayGirlGameName(spot->gameType)) + ":" + choice->action().Title + " (chosen)");
  (void)gm;
  return true;
}

void BaseBot::Step(GameManager& gm, long frame) {
  ManController* man = gm.SugarDaddy.Get();
  if (!man || !InBase(gm)) return;
  if (Now() - began_ > kBaseTimeout) {
    visit_.stuck = true;
    Lift(frame);
    return;
  }
  if (ActionRunning(gm)) {
    Lift(frame);
    if (!inAction_) {
      inAction_ = true;
      SpeenCoinModul* spot = man->currentCoinModul.Get();
      lastSpot_ = spot;
      panelSeen_ = -1;
      if (spot && aim_.spot && spot->gameType == *aim_.spot) aimed_ = true;
      const bool chosen = !visit_.actions.empty() && visit_.actions.back().find("(chosen)") != std::string::npos;
      if (chosen) visit_.actions.back().erase(visit_.actions.back().size() - 9);
      else if (spot) visit_.actions.push_back(std::string(PLayGirlGameName(spot->gameType)) + ":" + man->parameter);
    }
    return;
  }
  if (inAction_) {
    // The action is over: out of the spot before the next goal.
    inAction_ = false;
    leaving_ = true;
    goal_ = goal_ == Goal::Pay || goal_ == Goal::Date ? Goal::Again : Goal::Gate;
    goalSince_ = Now();
  }
  if (TapOption(gm, frame)) return;

  const eng::Vec3 here = man->transform().position();
  if (leaving_) {
    if (!man->currentCoinModul) {
      leaving_ = false;
    } else {
      // Out towards the middle of the island, where the walls are furthest.
      BaseManager* base = Base();
      const eng::Vec3 middle = base && base->TF_BossStart ? base->TF_BossStart->position() : here;
      eng::Vec3 away = middle - man->currentCoinModul->transform().position();
      if (eng::Magnitude(away) < 0.5f) away = here - man->currentCoinModul->transform().position();
      Walk(frame, {away.x, away.z});
      return;
    }
  }
  if (Now() - goalSince_ > kGoalTimeout && goal_ != Goal::Gate) {
    // Nothing came of this goal (a girl that never arrived, an advert that never paid): move on.
    goal_ = goal_ == Goal::Pay ? Goal::Date : goal_ == Goal::Date ? Goal::Again : Goal::Gate;
    goalSince_ = Now();
    leaving_ = man->currentCoinModul != nullptr;
    return;
  }
  const Goal before = goal_;
  Target t = Choose(gm);
  if (goal_ != before) goalSince_ = Now();
  if (t.spot && man->currentCoinModul.Get() == t.spot.Get()) {
    // In the spot: stand still while it takes coins, brings the girl and fills its ring.
    Lift(frame);
    return;
  }
  eng::Vec3 aim = t.at;
  BaseManager* base = Base();
  if (goal_ == Goal::Gate && base && base->TF_NextLevelGate) {
    // Round by the jetty's mouth: the shore's walls stand either side of it.
    const eng::Vec3 gate = base->TF_NextLevelGate->position();
    const eng::Vec3 mouth = gate + eng::Vec3{-16, 0, 0};
    if (here.x < mouth.x + 1 && std::abs(here.z - gate.z) > 0.8f) aim = mouth;
  }
  eng::Vec3 d = aim - here;
  d.y = 0;
  if (eng::Magnitude(d) < kArrive && !t.spot) {
    Lift(frame);
    return;
  }
  // Around the other spots in play: passing through a paid one would start a date there.
  eng::Vec3 way = eng::Normalized(d);
  if (base)
    for (const auto& s : base->speenCoinModuls) {
      if (!s || s == t.spot || !s->gameObject().activeSelf() || s == man->currentCoinModul) continue;
      eng::Vec3 off = here - s->transform().position();
      off.y = 0;
      const float dist = eng::Magnitude(off);
      if (dist > 5.5f || dist < 1e-3f || glm::dot(off, way) > 0) continue;
      // Sidestep to whichever side the spot is not, harder the closer it is.
      eng::Vec3 side{way.z, 0, -way.x};
      if (glm::dot(side, off) < 0) side = -side;
      way += side * (5.5f - dist) * 0.8f;
    }
  Walk(frame, {way.x, way.z});
}

BaseVisit BaseBot::Finish(GameManager& gm, long frame) {
  Lift(frame);
  if (Helper* store = gm.helper.Get()) {
    visit_.paid = std::max(0, coinsAtStart_ - store->GetCoin());
    if (BaseManager* base = Base())
      for (const auto& s : base->speenCoinModuls)
        if (s && store->GetStateOfGame(s->gameType) != int(StateSpeenCoin::Lock)) ++visit_.open;
  }
  return visit_;
}

}  // namespace bot
