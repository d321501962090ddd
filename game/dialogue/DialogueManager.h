#pragma once
// DialogueManager: a text box that types one of three authored messages, one button each.
#include <memory>
#include <string>

#include "dialogue/AudioSourceGroup.h"
#include "dialogue/DialogueVertexAnimator.h"
#include "eng/async/Routine.h"
#include "eng/audio/AudioClip.h"
#include "eng/core/Component.h"
#include "eng/core/Ref.h"
#include "eng/ui/Button.h"
#include "eng/ui/Text.h"

class DialogueManager : public eng::Behaviour {
 public:
  eng::Ref<eng::ui::Text> textBox;
  // Ticks as the characters appear (through audioSourceGroup); none: typing is silent.
  eng::AudioClipRef typingClip;
  eng::Ref<AudioSourceGroup> audioSourceGroup;
  eng::Ref<eng::ui::Button> playDialogue1Button;
  eng::Ref<eng::ui::Button> playDialogue2Button;
  eng::Ref<eng::ui::Button> playDialogue3Button;
  // In the dialogue tag language.
  std::string dialogue1;
  std::string dialogue2;
  std::string dialogue3;

  // Makes the animator, types dialogue1 and wires the buttons. Set the fields first (add the
  // component to an inactive object, then activate it).
  void Awake() override;

  void PlayDialogue1();
  void PlayDialogue2();
  void PlayDialogue3();
  // Stops the message being typed and types `message` instead.
  void PlayDialogue(std::string message);

 private:
  friend class DialogueManagerTest;

  std::unique_ptr<DialogueVertexAnimator> dialogueVertexAnimator;
  eng::RoutineHandle typeRoutine;
};
