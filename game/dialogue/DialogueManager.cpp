/*
 * Feeds authored messages to one animator, as a routine on this behaviour. Awake builds the
 * animator before the first message, because PlayDialogue returns early without one. Each message
 * stops the running routine, is split into plain text and commands, and starts a new routine whose
 * handle is kept for the next stop.
 */
#include "dialogue/DialogueManager.h"

#include <utility>
#include <vector>

#include "dialogue/ComponentExtensions.h"
#include "dialogue/DialogueUtility.h"

void DialogueManager::Awake() {
  dialogueVertexAnimator = std::make_unique<DialogueVertexAnimator>(textBox, audioSourceGroup);
  PlayDialogue1();
  eng::Ref<DialogueManager> self(this);
  auto wire = [&self](const eng::Ref<eng::ui::Button>& button, void (DialogueManager::*play)()) {
    if (!button) return;
    button->onClick.AddListener([self, play] {
      if (DialogueManager* manager = self.Get()) (manager->*play)();
    });
  };
  wire(playDialogue1Button, &DialogueManager::PlayDialogue1);
  wire(playDialogue2Button, &DialogueManager::PlayDialogue2);
  wire(playDialogue3Button, &DialogueManager::PlayDialogue3);
}

void DialogueManager::PlayDialogue1() { PlayDialogue(dialogue1); }
void DialogueManager::PlayDialogue2() { PlayDialogue(dialogue2); }
void DialogueManager::PlayDialogue3() { PlayDialogue(dialogue3); }

void DialogueManager::PlayDialogue(std::string message) {
  if (!dialogueVertexAnimator) return;  // not awake yet
  ComponentExtensions::EnsureRoutineStopped(*this, typeRoutine);
  // A routine stopped midway does not reach its own reset of this flag.
  dialogueVertexAnimator->textAnimating = false;
  std::string processedMessage;
  std::vector<DialogueCommand> commands = DialogueUtility::ProcessInputString(message, processedMessage);
  typeRoutine = StartRoutine(
      dialogueVertexAnimator->AnimateTextIn(std::move(commands), std::move(processedMessage), typingClip, nullptr));
}
