// --demo dialogue: a speech panel typing three messages, one button each, with a soft tick per
// few characters. Between them the messages use every dialogue tag and the label's markup.
#include <string>

#include "demos/Demos.h"
#include "dialogue/AudioSourceGroup.h"
#include "dialogue/DialogueManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/audio/Synth.h"
#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"

namespace demos {

namespace {

using eng::Vec2;
using eng::Vec4;
namespace ui = eng::ui;
namespace paint = eng::ui::paint;

const Vec4 kInk{0.18f, 0.13f, 0.26f, 1};
// Slightly see-through, so a little of the sky shows behind the message panel.
const Vec4 kCream{1.0f, 0.98f, 0.95f, 0.97f};
const Vec4 kPink{1.0f, 0.42f, 0.62f, 1};
const Vec4 kGold{1.0f, 0.78f, 0.2f, 1};
const Vec4 kViolet{0.48f, 0.36f, 1.0f, 1};
const Vec4 kMint{0.26f, 0.74f, 0.58f, 1};
const Vec4 kPlum{0.45f, 0.3f, 0.62f, 1};
const Vec4 kWhite{1, 1, 1, 1};

// The pieces join with no separator, so each one ends in the space the text needs. The tiny pauses
// sit between the dots to bring them out one at a time.
const char* const kHello =
    "Hi there!<p:short> Welcome to <color=#FF5A8C><b>Glow Run</b></color>.<p:normal> "
    "Tap a button below<p:tiny>.<p:tiny>.<p:tiny>. and I'll tell you a secret!";
// The sprite tags here and in kGoodnight look up atlas entries, so Money and Girl must keep the
// names PaintSprites gives them.
const char* const kSecret =
    "<sp:18>Let me think...<p:long><sp:60> Oh!<p:short> I found <size=72><color=#E8A317>500</color></size> "
    "coins <sprite name=\"Money\"> under the bench!<p:read> <anim:shake><b>Don't tell anyone!</b></anim>";
const char* const kGoodnight =
    "The stars are <anim:wave><color=#7A5CFF>so pretty</color></anim> tonight.<p:normal> "
    "<sp:12>Goodnight<p:short>, <sp:40><anim:wave>sweet dreams</anim> <sprite name=\"Girl\">";

// Fills the atlas with the sprites the demo looks up by name. Each is painted only if its name is
// absent, so an entry already there is kept and building the demo again adds no duplicate. It must
// run before the first AddImage call.
void PaintSprites(ui::SpriteAtlas& atlas) {
  if (!atlas.Contains("Money"))
    atlas.Paint("Money", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Coin(i, r, kGold, {0.8f, 0.5f, 0.1f, 1}); });
  if (!atlas.Contains("Girl")) atlas.Paint("Girl", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Heart(i, r, kPink); });
  // White, so the image colour sets the tint. The 44-pixel borders cover the 40-pixel corner
  // radius and leave 96 - 88 = 8 pixels in the middle to stretch, which keeps the corners round at
  // any panel size.
  if (!atlas.Contains("Panel"))
    atlas.Paint("Panel", 96, 96, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 40, kWhite); }, {44, 44, 44, 44});
  // Same scheme for buttons and the name tag: borders of 31 around a radius of 30 leave a 2-pixel
  // middle.
  if (!atlas.Contains("Pill"))
    atlas.Paint("Pill", 64, 64, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 30, kWhite); }, {31, 31, 31, 31});
  if (!atlas.Contains("Dusk")) {
    // An evening sky, top to bottom; stretched over the screen.
    atlas.Paint("Dusk", 2, 480, [](eng::Image& img, ui::IntRect r) {
      const Vec4 top{0.22f, 0.2f, 0.45f, 1}, bottom{0.98f, 0.62f, 0.62f, 1};
      for (int y = 0; y < r.height; ++y) {
        // Dividing by height - 1 makes the last row reach the bottom colour exactly: with 480
        // rows, y = 0 gives 0 and y = 479 gives 1. The sprite needs at least two rows.
        const float t = float(y) / float(r.height - 1);
        for (int x = 0; x < r.width; ++x) paint::BlendPixel(img, r.x + x, r.y + y, glm::mix(top, bottom, t), 1.0f);
      }
    });
  }
}

// Pins a new rectangle to one point of its parent. With both anchors equal, the size delta is the
// full size and pos is the offset from that point, so neither changes with the parent's size.
ui::RectTransform* Place(ui::RectTransform* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  auto* rt = ui::CreateUiObject(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// Looks the sprite up at once, so its name must already be in the atlas. Sliced suits the sprites
// painted with borders, Simple the plain gradient.
ui::Image* AddImage(ui::RectTransform* rt, const char* sprite, Vec4 color, ui::ImageType type) {
  auto* img = rt->gameObject().AddComponent<ui::Image>();
  img->sprite = ui::UiModule::Get().spriteAtlas()->Find(sprite);
  img->SetColor(color);
  img->type = type;
  return img;
}

ui::Text* AddText(ui::RectTransform* rt, const std::string& s, float size, Vec4 color, ui::TextAnchor align) {
  auto* t = rt->gameObject().AddComponent<ui::Text>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetColor(color);
  t->alignment = align;
  return t;
}

// Makes a pill with a label stretched over it, anchored to the bottom centre of the parent. The
// label text also names the object.
ui::Button* AddButton(ui::RectTransform* parent, const std::string& label, Vec2 pos, Vec4 color) {
  auto* rt = Place(parent, label, {0.5f, 0}, pos, {300, 130});
  AddImage(rt, "Pill", color, ui::ImageType::Sliced);
  auto* text = ui::CreateUiObject("Label", rt);
  text->SetAnchors({0, 0}, {1, 1});
  text->SetSizeDelta({0, 0});
  // The label covers the whole pill, so it must not catch the tap meant for the button.
  AddText(text, label, 48, kWhite, ui::TextAnchor::MiddleCenter)->raycastTarget = false;
  return rt->gameObject().AddComponent<ui::Button>();
}

// Paints the sprites first, then builds the interface and the voices, and the manager last,
// because it refers to all of them.
void BuildDialogueDemo(eng::Scene& scene) {
  PaintSprites(*ui::UiModule::Get().spriteAtlas());

  auto* canvasGo = eng::GameObject::CreateIn(scene, "DialogueCanvas");
  canvasGo->AddComponent<ui::Canvas>()->sortingOrder = 10;
  auto* root = &ui::RequireRect(*canvasGo);

  auto* sky = ui::CreateUiObject("Sky", root);
  // Anchors at opposite corners with a zero size delta make the sky follow the canvas at any
  // screen shape.
  sky->SetAnchors({0, 0}, {1, 1});
  sky->SetSizeDelta({0, 0});
  AddImage(sky, "Dusk", kWhite, ui::ImageType::Simple)->raycastTarget = false;

  auto* title = Place(root, "Title", {0.5f, 1}, {0, -260}, {960, 120});
  AddText(title, "Evening chat", 84, kWhite, ui::TextAnchor::MiddleCenter);

  // The speech panel with the speaker's name tag on its upper edge.
  auto* panel = Place(root, "Panel", {0.5f, 0.5f}, {0, 80}, {960, 720});
  AddImage(panel, "Panel", kCream, ui::ImageType::Sliced);
  // Anchored to the panel's top left corner with no vertical offset, so the tag straddles the edge
  // and reaches 48 units into the panel.
  auto* tag = Place(panel, "NameTag", {0, 1}, {210, 0}, {300, 96});
  AddImage(tag, "Pill", kPlum, ui::ImageType::Sliced);
  auto* tagText = ui::CreateUiObject("Name", tag);
  tagText->SetAnchors({0, 0}, {1, 1});
  tagText->SetSizeDelta({0, 0});
  AddText(tagText, "<b>Mia</b> <sprite name=\"Girl\">", 50, kWhite, ui::TextAnchor::MiddleCenter);

  // Leaves 60 units free at the sides and below. Shifting it down by 20 leaves 100 above, which
  // clears the name tag.
  auto* box = Place(panel, "Message", {0.5f, 0.5f}, {0, -20}, {840, 560});
  ui::Text* message = AddText(box, "", 56, kInk, ui::TextAnchor::UpperLeft);
  message->lineSpacing = 1.1f;

  // Buttons 300 wide at a spacing of 330 leave gaps of 30, and their outer edges at -480 and 480
  // line up with the 960-wide panel.
  auto* buttons = Place(root, "Buttons", {0.5f, 0}, {0, 300}, {1000, 130});
  ui::Button* hello = AddButton(buttons, "Hello", {-330, 65}, kPink);
  ui::Button* secret = AddButton(buttons, "Secret", {0, 65}, kViolet);
  ui::Button* night = AddButton(buttons, "Night", {330, 65}, kMint);

  // A few voices so a tick can ring out while the next one starts.
  auto* voices = eng::GameObject::CreateIn(scene, "TypingVoices");
  auto* group = voices->AddComponent<AudioSourceGroup>();
  for (int i = 0; i < 4; ++i) {
    auto* source = eng::GameObject::Create("Voice", &voices->transform())->AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    source->volume = 0.35f;
    group->typingSources.emplace_back(source);
  }
  // The pitch falls from 1500 to 900 within 35 milliseconds. Attack, decay and release take 32 of
  // them, so a longer envelope needs a longer duration too.
  eng::AudioClipRef tick = eng::Synth::Cached("dialogue_tick", [] {
    return eng::Synth::Tone({.wave = eng::Wave::Triangle,
                             .frequency = 1500,
                             .endFrequency = 900,
                             .duration = 0.035f,
                             .volume = 0.5f,
                             .envelope = {.attack = 0.002f, .decay = 0.01f, .sustain = 0.4f, .release = 0.02f}});
  });

  // Built inactive: the manager starts typing on creation and needs its fields by then.
  auto* managerGo = eng::GameObject::CreateIn(scene, "DialogueManager");
  managerGo->SetActive(false);
  auto* manager = managerGo->AddComponent<DialogueManager>();
  manager->textBox = message;
  manager->typingClip = tick;
  manager->audioSourceGroup = group;
  // Buttons and messages pair up by number, so keep both groups in the same order.
  manager->playDialogue1Button = hello;
  manager->playDialogue2Button = secret;
  manager->playDialogue3Button = night;
  manager->dialogue1 = kHello;
  manager->dialogue2 = kSecret;
  manager->dialogue3 = kGoodnight;
  managerGo->SetActive(true);
}

// Runs during static initialisation and only stores the builder; the scene is built when the
// registered function is called.
const DemoRegistration kRegistration("dialogue", BuildDialogueDemo);

}  // namespace

}  // namespace demos
