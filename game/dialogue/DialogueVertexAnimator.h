#pragma once
// DialogueVertexAnimator: types a processed message into a text label one character at a time.
// Each new character grows from its centre, pauses and speed changes act at their characters,
// and marked stretches keep shaking or waving. It moves and tints the label's character quads in
// place; the layout is built once per message. All timing is unscaled real time.
#include <functional>
#include <string>
#include <vector>

#include "dialogue/AudioSourceGroup.h"
#include "dialogue/DialogueCommand.h"
#include "dialogue/TextAnimInfo.h"
#include "eng/async/Routine.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/ui/Text.h"

class DialogueVertexAnimator {
 public:
  static constexpr float CHAR_ANIM_TIME = 0.07f;  // seconds for a character to grow to full size
  static constexpr float NOISE_MAGNITUDE_ADJUSTMENT = 0.06f;
  static constexpr float NOISE_FREQUENCY_ADJUSTMENT = 15.0f;
  static constexpr float WAVE_MAGNITUDE_ADJUSTMENT = 0.06f;
  static const eng::Vec4 clear;
  static const eng::Vec3 vecZero;

  bool textAnimating = false;

  DialogueVertexAnimator(eng::Ref<eng::ui::Text> _textBox, eng::Ref<AudioSourceGroup> _audioSourceGroup);

  // Types `processedMessage` (the text the parser left) with its `commands`, which it consumes.
  // `voice_sound`, when given, ticks on the audio source group as characters appear, at most
  // every 0.02 to 0.08 s. `onFinish` (may be empty) runs once when the whole message shows.
  // Start it on a behaviour; it keeps running after the message is done, so stretches keep
  // moving until the owner stops it. The animator must outlive the routine.
  eng::Routine AnimateTextIn(std::vector<DialogueCommand> commands, std::string processedMessage,
                             eng::AudioClipRef voice_sound, std::function<void()> onFinish);

  // Shows the rest of the current message at its next step (still growing in); nothing when no
  // message is being typed.
  void SkipToEndOfCurrentMessage();

  // Moves AnimStart and AnimEnd commands out of `commands` and pairs them in order into stretches.
  // Unequal counts are logged and give no stretches.
  static std::vector<TextAnimInfo> SeparateOutTextAnimInfo(std::vector<DialogueCommand>& commands);
  // The motion of visible character `charIndex` at `time` seconds with `fontSize` canvas units:
  // the sum over every stretch that holds it.
  static eng::Vec3 GetAnimPosOffset(int charIndex, float time, float fontSize, const std::vector<TextAnimInfo>& textAnimInfo);

 private:
  bool stopAnimating = false;
  const eng::Ref<eng::ui::Text> textBox;
  const eng::Ref<AudioSourceGroup> audioSourceGroup;
};
