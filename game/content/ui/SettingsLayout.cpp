#include "content/ui/SettingsLayout.h"

#include <string>

#include "content/ui/SettingsIcons.h"
#include "core/SettingItem.h"
#include "core/SettingMenu.h"
#include "core/SoundLightManager.h"
#include "eng/core/GameObject.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/EventSystem.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"

namespace content::ui {

namespace {

namespace eui = eng::ui;
using eng::Vec2;
using eng::Vec4;

constexpr float kGearSize = 150;
constexpr Vec2 kCardSize{400, 136};
constexpr float kIconSize = 112;
constexpr Vec2 kSpacing{0, -165};  // a column under the gear
constexpr Vec4 kCream{1.00f, 0.97f, 0.92f, 1};
constexpr Vec4 kShadow{0.30f, 0.16f, 0.36f, 0.18f};
constexpr Vec4 kInk{0.30f, 0.16f, 0.36f, 1};

eui::RectTransform* Box(eui::RectTransform* parent, const std::string& name, Vec2 pos, Vec2 size) {
  eui::RectTransform* rt = eui::CreateUiObject(name, parent);
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

eui::Image* Picture(eui::RectTransform* rt, eui::SpriteRef sprite, Vec4 colour, bool sliced = false) {
  auto* image = rt->gameObject().AddComponent<eui::Image>();
  image->sprite = std::move(sprite);
  image->SetColor(colour);
  image->type = sliced ? eui::ImageType::Sliced : eui::ImageType::Simple;
  image->raycastTarget = false;
  return image;
}

// Buttons tick when pressed, as every button of the game does (the tick is silent with sound off).
void Ticks(eui::Button& button) {
  button.onClick.AddListener([] {
    if (SoundLightManager* sound = SoundLightManager::Instance()) sound->PlayClickSound();
  });
}

const char* Caption(settingButton s) {
  switch (s) {
    case settingButton::Sound: return "Sound";
    case settingButton::Music: return "Music";
    case settingButton::Haptic: return "Vibration";
  }
  return "";
}

// A rounded card with the icon at its left end and the setting's name; the icon's centre is the
// card's pivot, so the card slides out from under the gear icon-first.
SettingItem* Toggle(eui::RectTransform* menu, settingButton setting) {
  // Children are placed from the card's centre; the pivot (the icon's centre) lies `toPivot` left of it.
  constexpr float kMargin = 12;
  constexpr float toPivot = kCardSize.x * 0.5f - kIconSize * 0.5f - kMargin;
  eui::RectTransform* card = Box(menu, std::string(settingButtonName(setting)) + " Toggle", {0, 0}, kCardSize);
  card->SetPivot({0.5f - toPivot / kCardSize.x, 0.5f});
  auto* group = card->gameObject().AddComponent<eui::CanvasGroup>();
  group->alpha = 0;  // folded from the first frame, not fading out under the gear
  Picture(Box(card, "Shadow", {6, -8}, kCardSize), SettingCard(), kShadow, true);
  eui::Image* back = Picture(Box(card, "Card", {0, 0}, kCardSize), SettingCard(), kCream, true);
  back->raycastTarget = true;
  auto* button = card->gameObject().AddComponent<eui::Button>();
  button->targetGraphic = back;
  const SettingIcons icons = IconsFor(setting);
  eui::Image* icon = Picture(Box(card, "Icon", {-toPivot, 0}, {kIconSize, kIconSize}), icons.on, {1, 1, 1, 1});
  constexpr float labelLeft = -kCardSize.x * 0.5f + kMargin + kIconSize + 22, labelRight = kCardSize.x * 0.5f - 20;
  auto* label = Box(card, "Label", {(labelLeft + labelRight) * 0.5f, 0}, {labelRight - labelLeft, kCardSize.y})
                    ->gameObject()
                    .AddComponent<eui::Text>();
  label->SetText(Caption(setting));
  label->SetFontSize(50);
  label->SetColor(kInk);
  label->bold = true;
  label->wordWrapping = false;
  label->alignment = eui::TextAnchor::MiddleLeft;
  label->raycastTarget = false;
  Ticks(*button);

  auto* item = card->gameObject().AddComponent<SettingItem>();
  item->ThisSetting = setting;
  item->OnSprite = icons.on;
  item->OffSprite = icons.off;
  item->IconSprite = icon;
  item->canvas = group;
  item->thisButton = button;
  return item;
}

}  // namespace

SettingMenu* BuildSettingMenu(eui::RectTransform& slot) {
  eui::EventSystem::Current();  // taps reach the buttons
  eui::RectTransform* menuBox = Box(&slot, "Setting Menu", {0, 0}, {kGearSize, kGearSize});
  std::vector<eng::Ref<SettingItem>> items;
  for (settingButton s : {settingButton::Sound, settingButton::Music, settingButton::Haptic}) items.emplace_back(Toggle(menuBox, s));

  // The gear last, so it lies over the folded cards and takes their taps.
  eui::RectTransform* gear = Box(menuBox, "Gear", {0, 0}, {kGearSize, kGearSize});
  eui::Image* disc = Picture(gear, GearDisc(), {1, 1, 1, 1});
  disc->raycastTarget = true;
  auto* button = gear->gameObject().AddComponent<eui::Button>();
  button->targetGraphic = disc;
  Ticks(*button);

  auto* menu = menuBox->gameObject().AddComponent<SettingMenu>();
  menu->spacing = kSpacing;
  menu->MainButton = button;
  menu->ItemButtons = std::move(items);
  return menu;
}

SettingMenu* BuildSettingMenuCanvas() {
  eng::GameObject* canvasObject = eng::GameObject::Create("Setting Canvas");
  canvasObject->AddComponent<eui::Canvas>()->sortingOrder = 40;
  eui::RectTransform* root = &eui::RequireRect(*canvasObject);
  eui::RectTransform* slot = eui::CreateUiObject("Settings Slot", root);
  slot->SetAnchors({0, 1}, {0, 1});
  slot->SetSizeDelta({kGearSize, kGearSize});
  slot->SetAnchoredPosition({110, -330});
  return BuildSettingMenu(*slot);
}

}  // namespace content::ui
