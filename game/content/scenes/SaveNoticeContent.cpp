/*
 * Builds a hidden message card on its own canvas and hands the card and its text to the SaveNotice
 * component. The component sits on the canvas object, which stays active, while only the banner
 * below it is switched off.
 */
#include "content/scenes/SaveNoticeContent.h"

#include "eng/core/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"
#include "ui/SaveNotice.h"

namespace content {

namespace ui = eng::ui;

SaveNotice* BuildSaveNotice() {
  ui::SpriteAtlas& atlas = *ui::UiModule::Get().spriteAtlas();
  // The sprite is painted only when the atlas lacks it, so building the scene again reuses it. Its
  // corner radius of 36 fits inside the 40-pixel borders, so slicing leaves the corners
  // unstretched.
  if (!atlas.Contains("SaveNoticeCard"))
    atlas.Paint("SaveNoticeCard", 96, 96,
                [](eng::Image& i, ui::IntRect r) { ui::paint::RoundedRect(i, r, 36, {1, 1, 1, 1}); }, {40, 40, 40, 40});

  eng::GameObject* canvasObject = eng::GameObject::Create("Save Notice");
  canvasObject->AddComponent<ui::Canvas>()->sortingOrder = 50;  // above the HUD and the panels
  ui::RectTransform* root = &ui::RequireRect(*canvasObject);

  // A card under the top edge, clear of the level bar's badges.
  ui::RectTransform* banner = ui::CreateUiObject("Banner", root);
  banner->SetAnchors({0.5f, 1}, {0.5f, 1});
  banner->SetSizeDelta({980, 230});
  banner->SetAnchoredPosition({0, -390});
  auto* card = banner->gameObject().AddComponent<ui::Image>();
  card->sprite = atlas.Find("SaveNoticeCard");
  card->type = ui::ImageType::Sliced;
  card->SetColor({0.22f, 0.08f, 0.28f, 0.92f});
  card->raycastTarget = false;  // the game goes on under it

  ui::RectTransform* label = ui::CreateUiObject("Message", banner);
  label->SetAnchors({0, 0}, {1, 1});
  // With anchors stretched over the banner, a negative size is an inset: the text area is 980 - 70
  // = 910 wide and 230 - 40 = 190 high.
  label->SetSizeDelta({-70, -40});
  label->SetAnchoredPosition({0, 0});
  auto* text = label->gameObject().AddComponent<ui::Text>();
  text->SetFontSize(40);
  text->SetColor({1, 1, 1, 1});
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->wordWrapping = true;
  text->raycastTarget = false;
  banner->gameObject().SetActive(false);

  auto* notice = canvasObject->AddComponent<SaveNotice>();
  notice->Banner = &banner->gameObject();
  notice->Message = text;
  return notice;
}

}  // namespace content
