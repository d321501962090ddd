// The dialogue box component: it types its first message on creation, each button switches to
// its message, and switching stops the message before it.
#include <string>
#include <vector>

#include "TypingFixture.h"
#include "dialogue/AudioSourceGroup.h"
#include "dialogue/DialogueManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/audio/Synth.h"
#include "eng/core/Log.h"
#include "eng/ui/Button.h"

class DialogueManagerTest : public typing::TypingFixture {
 protected:
  // Built inactive so that its creation hook sees the fields.
  DialogueManager* Make(eng::ui::Text* box, AudioSourceGroup* group = nullptr, eng::AudioClipRef clip = nullptr) {
    eng::GameObject* go = eng::GameObject::Create("Dialogue");
    go->SetActive(false);
    auto* m = go->AddComponent<DialogueManager>();
    m->textBox = box;
    m->audioSourceGroup = group;
    m->typingClip = std::move(clip);
    // The buttons go into the vector in this order, so buttons[0] plays dialogue1 and buttons[2]
    // plays dialogue3. A second Make in one test would append three more after them.
    for (auto* b : {&m->playDialogue1Button, &m->playDialogue2Button, &m->playDialogue3Button}) {
      buttons.push_back(eng::ui::CreateUiObject("Button", &root())->gameObject().AddComponent<eng::ui::Button>());
      *b = buttons.back();
    }
    m->dialogue1 = "Hello <anim:wave>there</anim>!";
    m->dialogue2 = "Second <sp:20>one <p:short>more";
    m->dialogue3 = "<color=#FF0000>Third</color>";
    go->SetActive(true);
    return m;
  }
  // The text a label should hold for a message: the parser's cleaned text, with its commands
  // dropped. For dialogue1 that is "Hello there!".
  static std::string Processed(const std::string& message) {
    std::string text;
    DialogueUtility::ProcessInputString(message, text);
    return text;
  }
  // Dereferences without a check, so the component must own an animator even when it has no text
  // box; the last test relies on that.
  static DialogueVertexAnimator& Animator(DialogueManager& m) { return *m.dialogueVertexAnimator; }

  std::vector<eng::ui::Button*> buttons;
};

TEST_F(DialogueManagerTest, TypesTheFirstMessageOnCreationAndEachButtonStartsItsOwnAfresh) {
  DialogueManager* m = Make(label);
  EXPECT_EQ(label->text(), Processed(m->dialogue1));
  Frames(3);
  EXPECT_EQ(Shown(), 3);

  const std::vector<std::string> messages{m->dialogue1, m->dialogue2, m->dialogue3};
  // Each click moves to a message other than the current one, and the last returns to dialogue1,
  // whose endless wave the steps after the loop need.
  for (int b : {1, 2, 0}) {
    buttons[static_cast<std::size_t>(b)]->onClick.Invoke();
    EXPECT_EQ(label->text(), Processed(messages[static_cast<std::size_t>(b)])) << "button " << b + 1;
    EXPECT_TRUE(Animator(*m).textAnimating);
    Frame();
    // One character at the click and one now: the old routine no longer types or draws.
    EXPECT_EQ(Shown(), 2) << "button " << b + 1;
    EXPECT_EQ(m->RunningRoutineCount(), 1);
  }

  Frames(60);  // dialogue1 is done, its wave still moving
  EXPECT_FALSE(Animator(*m).textAnimating);
  EXPECT_EQ(m->RunningRoutineCount(), 1);
  // The routine to stop here is past its message and only moving characters, so switching has to
  // stop it by its handle and not by textAnimating.
  m->PlayDialogue3();
  EXPECT_EQ(m->RunningRoutineCount(), 1);
  EXPECT_EQ(label->text(), Processed(m->dialogue3));
}

TEST_F(DialogueManagerTest, ItsTypingClipTicksThroughTheSourceGroup) {
  auto* group = eng::GameObject::Create("Voices")->AddComponent<AudioSourceGroup>();
  auto* source = eng::GameObject::Create("Voice")->AddComponent<eng::AudioSource>();
  source->playOnAwake = false;
  group->typingSources.emplace_back(source);
  eng::AudioClipRef click = eng::Synth::Tone({.frequency = 1800, .duration = 0.03f});
  Make(label, group, click);
  Frames(2);
  // Nothing in the test gives the source a clip, so finding the click there shows that the tick
  // came through the group.
  EXPECT_EQ(source->clip, click);
}

TEST_F(DialogueManagerTest, WithoutATextBoxItWarnsAndTheButtonsDoNoHarm) {
  eng::LogCapture log;
  DialogueManager* m = Make(nullptr);
  Frames(3);
  buttons[1]->onClick.Invoke();
  Frames(3);
  // At least one, because creation and the button click may each warn.
  EXPECT_GE(log.Count(eng::LogLevel::Warning, "no text box"), 1);
  EXPECT_FALSE(Animator(*m).textAnimating);
  EXPECT_EQ(m->RunningRoutineCount(), 0);
}
