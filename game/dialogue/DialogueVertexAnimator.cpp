/*
 * Types a message into a label by rewriting its quads every frame. AnimateTextIn separates the
 * animated stretches from the timed commands, has the label lay the text out, and keeps copies of
 * its quads and colours in a Typing that belongs to the routine. Each step refreshes those copies
 * if the layout changed, carries out a requested skip, runs the commands at the current character,
 * shows at most one more character, and draws from the copies. SkipToEndOfCurrentMessage only sets
 * a flag, which the next step picks up.
 */
#include "dialogue/DialogueVertexAnimator.h"

#include <stb/stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "eng/async/Awaitables.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Time.h"

const eng::Vec4 DialogueVertexAnimator::clear{0.0f, 0.0f, 0.0f, 0.0f};
const eng::Vec3 DialogueVertexAnimator::vecZero{0.0f, 0.0f, 0.0f};

namespace {

constexpr float kStartCharactersPerSecond = 150.0f;
constexpr float kMinSoundGap = 0.02f;
constexpr float kMaxSoundGap = 0.08f;

// Two-dimensional Perlin noise in [0, 1]; stb gives about [-1, 1] and may overshoot a little.
float Noise01(float x, float y) {
  return std::clamp((stb_perlin_noise3(x, y, 0.0f, 0, 0, 0) + 1.0f) * 0.5f, 0.0f, 1.0f);
}

// All four corners must exist: with 8 vertices, index 4 passes and index 5 does not.
bool InQuad(const std::vector<eng::Vec3>& vertices, int vertexIndex) {
  return vertexIndex >= 0 && static_cast<std::size_t>(vertexIndex) + 4 <= vertices.size();
}

// What one message needs from frame to frame: the layout as it was built (the quads at full
// size, the colours the markup gave) and the typing progress.
struct Typing {
  float secondsPerCharacter = 1.0f / kStartCharactersPerSecond;
  float timeOfLastCharacter = 0.0f;
  std::vector<TextAnimInfo> textAnimInfo;
  std::vector<std::vector<eng::Vec3>> cachedMeshInfo;
  std::vector<std::vector<eng::Vec4>> originalColors;
  int characterCount = 0;
  std::vector<float> charAnimStartTimes;  // -1: not shown yet
  int visibleCharacterIndex = 0;
  // Minus infinity lets the first drawn character pass the sound gap test at any clock reading.
  float timeOfLastSound = -std::numeric_limits<float>::infinity();

  void Cache(const eng::ui::TextInfo& info) {
    cachedMeshInfo.clear();
    originalColors.clear();
    for (const eng::ui::TextMeshInfo& mesh : info.meshInfo) {
      cachedMeshInfo.push_back(mesh.vertices);
      originalColors.push_back(mesh.colors);
    }
    characterCount = info.characterCount;
    // On a new layout, resize keeps the start times already set, so characters on show do not grow
    // in again; added ones get -1.
    charAnimStartTimes.resize(static_cast<std::size_t>(std::max(characterCount, 0)), -1.0f);
    visibleCharacterIndex = std::min(visibleCharacterIndex, characterCount);
  }

  // False once the label has laid itself out again (a new canvas scale, a resized box, new text):
  // the copies no longer describe its quads.
  bool Matches(const eng::ui::TextInfo& info) const {
    if (info.characterCount != characterCount || info.characterInfo.size() != charAnimStartTimes.size() ||
        info.meshInfo.size() != cachedMeshInfo.size())
      return false;
    for (std::size_t m = 0; m < info.meshInfo.size(); ++m) {
      if (info.meshInfo[m].vertices.size() != cachedMeshInfo[m].size() ||
          info.meshInfo[m].colors.size() != originalColors[m].size())
        return false;
    }
    for (const eng::ui::TextCharacterInfo& c : info.characterInfo) {
      if (!c.isVisible) continue;
      const auto mesh = static_cast<std::size_t>(c.materialReferenceIndex);
      if (mesh >= cachedMeshInfo.size() || !InQuad(cachedMeshInfo[mesh], c.vertexIndex)) return false;
      const auto v = static_cast<std::size_t>(c.vertexIndex);
      // Compares the copy with the label's character corners, not with the mesh, whose vertices
      // Draw itself moves every frame. Vertices v and v + 2 are opposite corners.
      if (eng::Vec2(cachedMeshInfo[mesh][v]) != c.bottomLeft || eng::Vec2(cachedMeshInfo[mesh][v + 2]) != c.topRight)
        return false;
    }
    return true;
  }

  void Draw(eng::ui::Text& label, float now) const {
    eng::ui::TextInfo& info = label.textInfo();
    const float fontSize = label.renderedFontSize();  // the label's size, or what autoSize chose
    for (int j = 0; j < characterCount; ++j) {
      const eng::ui::TextCharacterInfo& c = info.characterInfo[static_cast<std::size_t>(j)];
      if (!c.isVisible) continue;
      const auto m = static_cast<std::size_t>(c.materialReferenceIndex);
      const auto v = static_cast<std::size_t>(c.vertexIndex);
      eng::ui::TextMeshInfo& mesh = info.meshInfo[m];
      const std::vector<eng::Vec3>& cached = cachedMeshInfo[m];

      // Characters still to come are laid out but transparent, so the text does not reflow while
      // it is typed. A shown one takes its first corner's colour on all four.
      const eng::Vec4 color = j < visibleCharacterIndex ? originalColors[m][v] : DialogueVertexAnimator::clear;
      std::fill_n(mesh.colors.begin() + static_cast<std::ptrdiff_t>(v), 4, color);

      const float start = charAnimStartTimes[static_cast<std::size_t>(j)];
      // Grows from 0 to 1 over CHAR_ANIM_TIME, so halfway through it is 0.5. An unshown character
      // stays at 0.
      const float size = start < 0.0f ? 0.0f : std::min(1.0f, (now - start) / DialogueVertexAnimator::CHAR_ANIM_TIME);
      const eng::Vec3 motion = DialogueVertexAnimator::GetAnimPosOffset(j, now, fontSize, textAnimInfo);
      const eng::Vec3 centre = (cached[v] + cached[v + 2]) * 0.5f;
      // Scales from the full-size copy rather than from last frame's result, so the scaling does
      // not compound. Corners at x 10 and 20 with size 0.5 land on 12.5 and 17.5 before the motion
      // is added.
      for (std::size_t k = v; k < v + 4; ++k) mesh.vertices[k] = centre + size * (cached[k] - centre) + motion;
    }
    label.UpdateVertexData(eng::ui::VertexData::Colors);
    for (std::size_t m = 0; m < info.meshInfo.size(); ++m) label.UpdateGeometry(static_cast<int>(m));
  }
};

}  // namespace

DialogueVertexAnimator::DialogueVertexAnimator(eng::Ref<eng::ui::Text> _textBox, eng::Ref<AudioSourceGroup> _audioSourceGroup)
    : textBox(std::move(_textBox)), audioSourceGroup(std::move(_audioSourceGroup)) {}

void DialogueVertexAnimator::SkipToEndOfCurrentMessage() {
  // Ignored when nothing is being typed, so an idle request cannot cut short a later message.
  if (textAnimating) stopAnimating = true;
}

std::vector<TextAnimInfo> DialogueVertexAnimator::SeparateOutTextAnimInfo(std::vector<DialogueCommand>& commands) {
  std::vector<DialogueCommand> starts, ends, rest;
  for (DialogueCommand& c : commands) {
    if (c.type == DialogueCommandType::AnimStart) starts.push_back(std::move(c));
    else if (c.type == DialogueCommandType::AnimEnd) ends.push_back(std::move(c));
    else rest.push_back(std::move(c));
  }
  // The caller's list keeps just the pauses and speed changes, in their old order, even when the
  // pairing below fails.
  commands = std::move(rest);
  std::vector<TextAnimInfo> stretches;
  if (starts.size() != ends.size()) {
    eng::Log::Error("Unequal number of start and end animation commands. Start Commands: ", starts.size(),
                    " End Commands: ", ends.size());
    return stretches;
  }
  // Pairs the first start with the first end, and so on, by order rather than nesting: starts 0
  // and 3 with ends 5 and 9 give 0 to 5 and 3 to 9.
  for (std::size_t i = 0; i < starts.size(); ++i)
    stretches.push_back({.startIndex = starts[i].position, .endIndex = ends[i].position, .type = starts[i].textAnimValue});
  return stretches;
}

eng::Vec3 DialogueVertexAnimator::GetAnimPosOffset(int charIndex, float time, float fontSize,
                                                   const std::vector<TextAnimInfo>& textAnimInfo) {
  eng::Vec3 offset = vecZero;
  // Overlapping stretches add their offsets together.
  for (const TextAnimInfo& stretch : textAnimInfo) {
    if (!stretch.Contains(charIndex)) continue;
    const auto j = static_cast<float>(charIndex);
    switch (stretch.type) {
      case TextAnimationType::wave:
        // Each character is 1.5 radians ahead of the one before it, which makes the wave travel;
        // one cycle takes 2π/6, about 1.05 s.
        offset.y += std::sin(6.0f * time + 1.5f * j) * fontSize * WAVE_MAGNITUDE_ADJUSTMENT;
        break;
      case TextAnimationType::shake: {
        // Character and time share one axis, so a character repeats what its right-hand neighbour
        // did a second earlier. The y offset reads another row of the noise, which keeps it from
        // copying x. Each offset stays within half of fontSize times the magnitude.
        const float u = (j + time) * NOISE_FREQUENCY_ADJUSTMENT;
        offset.x += fontSize * NOISE_MAGNITUDE_ADJUSTMENT * (Noise01(u, 0.0f) - 0.5f);
        offset.y += fontSize * NOISE_MAGNITUDE_ADJUSTMENT * (Noise01(u, 1000.0f) - 0.5f);
        break;
      }
      case TextAnimationType::none:
        break;
    }
  }
  return offset;
}

eng::Routine DialogueVertexAnimator::AnimateTextIn(std::vector<DialogueCommand> commands, std::string processedMessage,
                                                   eng::AudioClipRef voice_sound, std::function<void()> onFinish) {
  Typing typing;
  textAnimating = true;
  // A skip asked for just before this message belonged to the one before it.
  stopAnimating = false;
  bool finished = false;
  typing.textAnimInfo = SeparateOutTextAnimInfo(commands);

  eng::ui::Text* label = textBox.Get();
  if (label) {
    for (eng::ui::TextMeshInfo& mesh : label->textInfo().meshInfo)
      std::fill(mesh.vertices.begin(), mesh.vertices.end(), vecZero);
    label->SetText(processedMessage);
    label->ForceMeshUpdate();
    typing.Cache(label->textInfo());
  } else {
    eng::Log::Warning("DialogueVertexAnimator: no text box; the message is not shown");
  }

  for (;;) {
    label = textBox.Get();
    if (!label) {
      // Nothing left to type into: let whoever waits for the message go on.
      if (!finished) {
        textAnimating = false;
        stopAnimating = false;
        if (onFinish) onFinish();
      }
      co_return;
    }
    // One reading serves the whole step, so a character shown now is drawn with an age of exactly
    // 0.
    const float now = eng::Time::unscaledTime();
    // Must come before anything below uses the copies; typing progress survives the refresh.
    if (!typing.Matches(label->textInfo())) typing.Cache(label->textInfo());
    bool finishing = false;

    if (stopAnimating) {
      stopAnimating = false;
      if (!finished) {
        // Characters already shown keep their own start times; the rest grow in together from now.
        for (float& start : typing.charAnimStartTimes)
          if (start < 0.0f) start = now;
        typing.visibleCharacterIndex = typing.characterCount;
        finishing = true;
      }
    }

    // The index may equal the character count here, so commands placed after the last character
    // still run. One character at most appears per step: at 60 frames a second that is 60 a
    // second, even at the starting speed of 150.
    if (now - typing.timeOfLastCharacter > typing.secondsPerCharacter &&
        typing.visibleCharacterIndex <= typing.characterCount) {
      const int index = typing.visibleCharacterIndex;
      for (const DialogueCommand& command : commands) {
        if (command.position != index) continue;
        if (command.type == DialogueCommandType::TextSpeedChange) {
          // 1/speed would be infinite, negative or NaN: the tag is a typo, keep typing as before.
          if (command.floatValue > 0.0f) typing.secondsPerCharacter = 1.0f / command.floatValue;
          else eng::Log::Warning("Dialogue text speed ", command.floatValue, " is not above 0; the speed stays as it was");
        } else if (command.type == DialogueCommandType::Pause) {
          // Puts the last character's time in the future. After a 0.25 s pause the difference
          // starts at -0.25, and the next character waits until it exceeds secondsPerCharacter.
          typing.timeOfLastCharacter = now + command.floatValue;
        }
      }
      // The index stays the same while a pause runs, so a command left in the list would run again
      // and renew the pause without end.
      std::erase_if(commands, [index](const DialogueCommand& c) { return c.position == index; });

      // Tested again because the commands just run may have changed both the speed and the time of
      // the last character.
      if (index < typing.characterCount && now - typing.timeOfLastCharacter > typing.secondsPerCharacter) {
        typing.charAnimStartTimes[static_cast<std::size_t>(index)] = now;
        typing.visibleCharacterIndex = index + 1;
        typing.timeOfLastCharacter = now;
        // Characters without a quad, such as spaces, take their typing time but make no tick.
        const bool drawn = label->textInfo().characterInfo[static_cast<std::size_t>(index)].isVisible;
        // The required gap is drawn afresh at each test, between 0.02 and 0.08 s, so fast typing
        // ticks irregularly and not for every character.
        if (voice_sound && audioSourceGroup && drawn &&
            now - typing.timeOfLastSound > eng::Random::Range(kMinSoundGap, kMaxSoundGap)) {
          audioSourceGroup->PlayFromNextSource(voice_sound);
          typing.timeOfLastSound = now;
        }
      }
    }
    // Also ends an empty message, which has no last character to reach.
    if (!finished && typing.visibleCharacterIndex >= typing.characterCount) finishing = true;

    // Runs after the message has finished too, since waves and shakes need new positions each
    // frame; the loop lasts until the routine is stopped or the label is gone.
    typing.Draw(*label, now);

    if (finishing) {
      finished = true;
      textAnimating = false;
      stopAnimating = false;
      // Last in the step: the action may start another message on this label, and this routine
      // must not draw over it.
      if (onFinish) onFinish();
    }
    co_await eng::NextFrame();
  }
}
