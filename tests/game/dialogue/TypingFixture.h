#pragma once
// A label on a canvas, a behaviour to run the typing routine on, and ways to read back what the
// label draws: which characters show, where each quad sits, when each one appeared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialogue/DialogueUtility.h"
#include "dialogue/DialogueVertexAnimator.h"
#include "engine/ui/UiFixture.h"
#include "eng/async/Routine.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"

namespace typing {

class Host : public eng::Behaviour {};

struct Quad {
  eng::Vec3 v[4];
  eng::Vec3 centre() const { return (v[0] + v[2]) * 0.5f; }
  float width() const { return v[2].x - v[0].x; }
};

class TypingFixture : public uitest::UiFixture {
 protected:
  static constexpr float kFontSize = 40.0f;

  TypingFixture() {
    auto& atlas = *ui().spriteAtlas();
    if (!atlas.Contains("Star"))
      atlas.Paint("Star", 64, 64, [](eng::Image& img, eng::ui::IntRect r) { eng::ui::paint::Star(img, r, {1, .8f, 0, 1}); });
    auto* rt = Box(nullptr, {.size = {1000, 400}}, "label");
    label = rt->gameObject().AddComponent<eng::ui::Text>();
    label->SetFontSize(kFontSize);
    host = eng::GameObject::Create("host")->AddComponent<Host>();
    animator = std::make_unique<DialogueVertexAnimator>(label, nullptr);
  }

  // Parses `message` and starts typing it.
  void Type(const std::string& message, eng::AudioClipRef clip = nullptr) {
    std::string text;
    std::vector<DialogueCommand> commands = DialogueUtility::ProcessInputString(message, text);
    TypeProcessed(std::move(commands), text, std::move(clip));
  }
  void TypeProcessed(std::vector<DialogueCommand> commands, const std::string& text, eng::AudioClipRef clip = nullptr) {
    routine = host->StartRoutine(animator->AnimateTextIn(std::move(commands), text, std::move(clip), [this] { ++finishes; }));
  }

  // Characters whose quad the last frame drew with some opacity: the label is the only graphic.
  int Shown() const {
    const auto& v = const_cast<TypingFixture*>(this)->ui().LastDrawList().vertices;
    int n = 0;
    for (std::size_t i = 0; i + 3 < v.size(); i += 4) n += v[i].color.w > 0;
    return n;
  }
  // The quad of character `j` as the animator last wrote it, in label space.
  Quad Written(int j) const {
    const auto& c = label->textInfo().characterInfo.at(static_cast<std::size_t>(j));
    const auto& mesh = label->textInfo().meshInfo.at(static_cast<std::size_t>(c.materialReferenceIndex));
    Quad q;
    for (int k = 0; k < 4; ++k) q.v[k] = mesh.vertices.at(static_cast<std::size_t>(c.vertexIndex + k));
    return q;
  }
  // Width of character `j`'s quad in the last draw list (screen pixels; one per canvas unit here).
  // Only for text in one glyph page, where the list holds the quads in vertex order.
  float DrawnWidth(int j) const {
    const auto& v = const_cast<TypingFixture*>(this)->ui().LastDrawList().vertices;
    const auto first = static_cast<std::size_t>(label->textInfo().characterInfo.at(static_cast<std::size_t>(j)).vertexIndex);
    return v.at(first + 2).position.x - v.at(first).position.x;
  }
  // Where the layout put it: full size, no motion.
  Quad Laid(int j) const {
    const auto& c = label->textInfo().characterInfo.at(static_cast<std::size_t>(j));
    Quad q;
    q.v[0] = {c.bottomLeft, 0};
    q.v[1] = {c.bottomLeft.x, c.topRight.y, 0};
    q.v[2] = {c.topRight, 0};
    q.v[3] = {c.topRight.x, c.bottomLeft.y, 0};
    return q;
  }
  float Now() { return world.time().unscaledTime; }

  // Steps frames of `dt` until `Shown()` reaches `count` (or `limit` frames), noting the real
  // time at which each character first showed.
  std::vector<float> RevealTimes(int count, float dt = 1.0f / 60.0f, int limit = 2000) {
    std::vector<float> at;
    for (int f = 0; f < limit && static_cast<int>(at.size()) < count; ++f) {
      Frame(dt);
      while (static_cast<int>(at.size()) < Shown()) at.push_back(Now());
    }
    return at;
  }

  eng::ui::Text* label = nullptr;
  Host* host = nullptr;
  std::unique_ptr<DialogueVertexAnimator> animator;
  eng::RoutineHandle routine;
  int finishes = 0;
};

}  // namespace typing
