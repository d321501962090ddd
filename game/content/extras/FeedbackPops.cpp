/*
 * Plays text pops, sparkles and confetti from a fixed pool of hidden pieces, so a run creates no
 * objects for them. The event handlers choose words, colours and places; Take picks a piece, the
 * caller fills in its state and marks it live. Update then ages and moves the live pieces and
 * hides those whose life is over, while Place turns a piece's state into position, scale, rotation
 * and alpha. Positions and speeds are in canvas units measured from the layer's centre.
 */
#include "content/extras/FeedbackPops.h"

#include <algorithm>
#include <cmath>

#include "content/extras/ExtrasKit.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"

namespace content::extras {

namespace {

constexpr float kPopLife = 0.95f;    // seconds a pop shows
constexpr float kPopGrow = 0.16f;    // seconds it takes to pop out
constexpr float kPopRise = 190;      // canvas units it climbs
constexpr float kSparkLife = 0.6f;
constexpr float kConfettiLife = 2.8f;
constexpr float kGravity = 1700;     // canvas units per second per second, for the confetti
constexpr int kConfettiPerCannon = 32;
constexpr eng::Vec4 kLeaf{0.18f, 0.72f, 0.46f, 1};  // the mint, deep enough to read on the road
constexpr eng::Vec4 kConfettiColours[] = {kRose, kPink, kLilac, kMint, kSky, kButter, kGold};
constexpr eng::Vec4 kSparkColours[] = {kWhite, kGold, kPink, kButter};

// Runs from 0 to 1 but overshoots on the way, peaking at about 1.10 near t = 0.58.
float OutBack(float t) {
  const float c1 = 1.70158f, c3 = c1 + 1;
  const float u = t - 1;
  return 1 + c3 * u * u * u + c1 * u * u;
}

}  // namespace

int FeedbackPops::LiveCount(Kind kind) const {
  return int(std::count_if(pieces.begin(), pieces.end(), [kind](const Piece& p) { return p.live && p.kind == kind; }));
}

// Leaves `out` untouched when it returns false, so callers must drop the effect then.
bool FeedbackPops::HeadPoint(const eng::Transform& girl, eng::Vec2& out) const {
  eng::Camera* cam = eng::Camera::main();
  if (!cam || !layer) return false;
  const eng::Vec3 screen = cam->WorldToScreenPoint(girl.position() + eng::kVec3Up * headHeight);
  if (screen.z <= 0) return false;  // behind the lens
  out = layer->ScreenToLocalPoint({screen.x, screen.y});
  return true;
}

// Does not mark the piece: the caller must set it live before the next Take, or the same free one
// comes back. Null means that no piece of this kind has a box.
FeedbackPops::Piece* FeedbackPops::Take(Kind kind) {
  Piece* oldest = nullptr;
  for (Piece& p : pieces) {
    if (p.kind != kind || !p.rect) continue;
    if (!p.live) return &p;
    // Age is compared as a share of life. Confetti still waiting to fire has a negative share, so
    // it is the last to be taken over.
    if (!oldest || p.age / p.life > oldest->age / oldest->life) oldest = &p;
  }
  return oldest;  // all busy: the one nearest its end starts over
}

void FeedbackPops::Pop(eng::Vec2 at, const std::string& text, eng::Vec4 colour, float size) {
  Piece* p = Take(Kind::Pop);
  if (!p) return;
  lastPop_ = text;
  // The label and its soft shadow below it.
  for (std::size_t i = 0; i < p->graphics.size(); ++i)
    if (auto* label = dynamic_cast<eng::ui::Text*>(p->graphics[i].Get())) {
      label->SetText(text);
      // Graphic 0 is the label and takes the colour; the shadow after it gets the text but keeps
      // its own ink.
      if (i == 0) label->SetColor(colour);
    }
  p->pos = at;
  p->vel = {0, 0};
  p->angle = std::uniform_real_distribution<float>(-6, 6)(random_);
  p->spin = 0;
  p->age = 0;
  p->life = kPopLife;
  p->size = size;
  p->live = true;
  p->rect->gameObject().SetActive(true);
  // Placed at once, so a reused piece does not show where its last flight ended.
  Place(*p);
}

void FeedbackPops::Sparkle(eng::Vec2 at, int count) {
  std::uniform_real_distribution<float> turn(0, 6.2831853f), speed(380, 620), spin(-220, 220), size(0.7f, 1.25f);
  std::uniform_int_distribution<int> colour(0, int(std::size(kSparkColours)) - 1);
  const float start = turn(random_);
  for (int i = 0; i < count; ++i) {
    Piece* p = Take(Kind::Spark);
    if (!p) return;
    // Rays are evenly spaced from a random start: 10 sparks lie 36° apart, and only their speeds
    // differ.
    const float a = start + 6.2831853f * float(i) / float(count);
    p->pos = at;
    p->vel = eng::Vec2{std::cos(a), std::sin(a)} * speed(random_);
    p->angle = 0;
    p->spin = spin(random_);
    p->age = 0;
    p->life = kSparkLife;
    p->size = size(random_);
    p->graphics.front()->SetColor(kSparkColours[colour(random_)]);
    p->live = true;
    p->rect->gameObject().SetActive(true);
    Place(*p);
  }
}

void FeedbackPops::OnWeightChanged(float delta, const eng::Transform& girl) {
  if (std::abs(delta) < 0.05f) return;  // at her limit: nothing changed
  eng::Vec2 at;
  if (!HeadPoint(girl, at)) return;
  // A small change still reads as 1 kg: 0.3 would round to 0, while 2.6 shows as 3.
  const long kg = std::max(1L, std::lround(std::abs(delta)));
  // A true minus sign, as the number would be typeset.
  Pop(at, (delta > 0 ? "+" : "\xE2\x88\x92") + std::to_string(kg) + " kg", delta > 0 ? kRose : kLeaf, 1.0f);
}

void FeedbackPops::OnPassed(FeedbackSpot spot, const eng::Transform& girl) {
  eng::Vec2 at;
  if (!HeadPoint(girl, at)) return;
  const char* word = "New look!";
  eng::Vec4 colour = kLilac;
  switch (spot) {
    case FeedbackSpot::SkinGate: word = "New skin!", colour = kGold; break;
    case FeedbackSpot::CurveGate: word = "Curvier!", colour = kRose; break;
    case FeedbackSpot::DyeMachine: word = "New hair colour!", colour = kSky; break;
    case FeedbackSpot::Stand: word = "New look!", colour = kLilac; break;
  }
  Pop(at + eng::Vec2{0, 40}, word, colour, 0.9f);
  Sparkle(at + eng::Vec2{0, -120}, 10);
}

void FeedbackPops::OnFinished(const eng::Transform&) {
  if (!layer) return;
  const eng::Vec2 half = layer->rect().size() * 0.5f;
  std::uniform_real_distribution<float> across(350, 900), up(1500, 2300), spin(-540, 540), size(0.7f, 1.3f),
      wait(0, 0.25f);
  std::uniform_int_distribution<int> colour(0, int(std::size(kConfettiColours)) - 1);
  // Two cannons of 32 need all 64 confetti pieces that BuildFeedbackPops makes, so a second burst
  // soon after the first takes over pieces still in flight.
  for (int side : {-1, 1})
    for (int i = 0; i < kConfettiPerCannon; ++i) {
      Piece* p = Take(Kind::Confetti);
      if (!p) return;
      // The bottom corners: on a 1080 × 1920 layer the cannons stand at x = ±520, y = −920. The
      // velocity's x has the opposite sign, so both fire inwards.
      p->pos = {float(side) * (half.x - 20), -half.y + 40};
      p->vel = {-float(side) * across(random_), up(random_)};
      p->angle = spin(random_);
      p->spin = spin(random_);
      p->age = -wait(random_);  // the cannon fires over a quarter second
      p->life = kConfettiLife;
      p->size = size(random_);
      p->graphics.front()->SetColor(kConfettiColours[colour(random_)]);
      p->live = true;
      // A piece taken over in flight may still be showing, so it is hidden here; Update switches
      // it on once its age reaches 0 and places it in the same pass.
      p->rect->gameObject().SetActive(false);  // shown when its moment comes
    }
}

void FeedbackPops::Update() {
  const float dt = eng::Time::deltaTime();
  // While no time passes, the pieces hold still and keep their age.
  if (dt <= 0) return;
  for (Piece& p : pieces) {
    if (!p.live || !p.rect) continue;
    p.age += dt;
    if (p.age < 0) continue;
    if (p.age >= p.life) {
      p.live = false;
      p.rect->gameObject().SetActive(false);
      continue;
    }
    if (!p.rect->gameObject().activeSelf()) p.rect->gameObject().SetActive(true);
    switch (p.kind) {
      // The climb slows from 280 to 80 units per second, as 190 / 0.95 = 200 is multiplied by 1.4
      // falling to 0.4; over a whole life that makes about 171 units.
      case Kind::Pop: p.pos.y += kPopRise / p.life * dt * (1.4f - p.age / p.life); break;
      case Kind::Spark:
        p.pos += p.vel * dt;
        // The floor at 0 keeps a long frame from throwing the spark backwards, which would happen
        // above about 0.22 s.
        p.vel *= std::max(0.0f, 1 - 4.5f * dt);
        break;
      case Kind::Confetti:
        p.vel.y -= kGravity * dt;
        p.vel.x *= std::max(0.0f, 1 - 1.2f * dt);
        p.vel.y = std::max(p.vel.y, -520.0f);  // paper flutters down, it does not drop
        p.pos += p.vel * dt;
        // The spin doubles as a phase, so pieces sway out of step, each by about 6 units to either
        // side.
        p.pos.x += std::sin(p.age * 7 + p.spin) * 40 * dt;
        break;
    }
    p.angle += p.spin * dt;
    Place(p);
  }
}

void FeedbackPops::Place(Piece& p) {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  float scale = p.size, alpha = 1;
  switch (p.kind) {
    case Kind::Pop:
      // Grows from half size to about 1.05 and settles at 1 exactly when the growth ends, so there
      // is no jump.
      scale *= p.age < kPopGrow ? 0.5f + 0.5f * OutBack(p.age / kPopGrow) : 1.0f;
      // Opaque until the last 0.3 s: with a life of 0.95 s, alpha is 0.5 at 0.8 s.
      alpha = std::clamp((p.life - p.age) / 0.3f, 0.0f, 1.0f);
      break;
    // Swells from nothing to full size at half its life and shrinks back to nothing, so a spark
    // needs no fade.
    case Kind::Spark: scale *= std::sin(3.1415927f * t); break;
    case Kind::Confetti: alpha = std::clamp((p.life - p.age) / 0.5f, 0.0f, 1.0f); break;
  }
  p.rect->SetAnchoredPosition(p.pos);
  p.rect->transform().SetLocalScale({scale, scale, 1});
  p.rect->transform().SetLocalRotation(eng::AngleAxis(p.angle, eng::kVec3Forward));
  // Reads the first graphic as the main one, so a piece needs at least one; others, such as a
  // pop's shadow, get 35% of the alpha.
  for (auto& g : p.graphics)
    if (g) g->SetAlpha(alpha * (g.Get() == p.graphics.front().Get() ? 1.0f : 0.35f));
}

}  // namespace content::extras
