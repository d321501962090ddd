#pragma once
// FeedbackPops: the run's feedback in the HUD's palette. A number that pops over her head at
// each food ("+3 kg" in rose, "−2 kg" in mint), a word and a ring of twinkles at each gate, dye
// machine and stand, and two confetti cannons at the finish. Everything moves on game time, so
// it holds still while the game is paused; its pieces are made once and reused.
#include <random>
#include <string>
#include <vector>

#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "runner/RunnerFeedback.h"

namespace eng::ui {
class Graphic;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace content::extras {

class FeedbackPops : public RunnerFeedback {
 public:
  enum class Kind { Pop, Spark, Confetti };
  struct Piece {
    Kind kind = Kind::Pop;
    eng::Ref<eng::ui::RectTransform> rect;
    std::vector<eng::Ref<eng::ui::Graphic>> graphics;  // faded together
    eng::Vec2 pos{0, 0}, vel{0, 0};
    float angle = 0, spin = 0, age = 0, life = 0, size = 1;
    bool live = false;
  };

  // Set by the builder.
  eng::Ref<eng::ui::RectTransform> layer;  // the canvas root the pieces move in
  std::vector<Piece> pieces;
  float headHeight = 2.3f;  // metres above her root where the pops start

  /// Pieces moving now, of `kind` (for tests and the screenshot tool).
  int LiveCount(Kind kind) const;
  /// The text of the pop shown last.
  const std::string& LastPopText() const { return lastPop_; }

 protected:
  void Update() override;
  void OnWeightChanged(float delta, const eng::Transform& girl) override;
  void OnPassed(FeedbackSpot spot, const eng::Transform& girl) override;
  void OnFinished(const eng::Transform& girl) override;

 private:
  bool HeadPoint(const eng::Transform& girl, eng::Vec2& out) const;
  Piece* Take(Kind kind);
  void Pop(eng::Vec2 at, const std::string& text, eng::Vec4 colour, float size);
  void Sparkle(eng::Vec2 at, int count);
  void Place(Piece& p);

  std::minstd_rand random_{0x5eed};  // its own stream: the game's draws stay reproducible
  std::string lastPop_;
};

}  // namespace content::extras
