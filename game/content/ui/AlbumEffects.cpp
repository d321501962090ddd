/*
 * Poses and fills album widgets from state that other objects own. Most of the components poll:
 * after or during each frame they read the scroll view, the cover or the album's current item and
 * write the result to their own widgets, so nothing has to notify them. The gift picture reads its
 * source only when it is enabled. The confetti builds its pieces once in Awake, then runs on its
 * own clock, which restarts at each enable. Managers are looked up afresh each time, and a null
 * one leads to a skip or a fallback.
 */
#include "content/ui/AlbumEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/ui/ArtPainter.h"
#include "content/ui/ArtPictures.h"
#include "content/ui/UiKit.h"
#include "core/Singleton.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/Text.h"
#include "progress/Helper.h"
#include "ui/ArtAlbumManager.h"
#include "ui/ButtonItem.h"
#include "ui/LoobyUI.h"
#include "ui/UIManager.h"
#include "eng/ui/UiModule.h"

namespace content::ui {

namespace eui = eng::ui;

void RowLens::LateUpdate() {
  auto* scroll = GetComponent<eui::ScrollRect>();
  eui::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  if (!content) return;
  eui::RectTransform& view = scroll->viewRect();
  const float middle = view.rect().center().x;
  eng::Transform& row = content->transform();
  for (int i = 0; i < row.childCount(); ++i) {
    auto* icon = row.GetChild(i)->gameObject().GetComponent<eui::RectTransform>();
    if (!icon) continue;
    const eng::Vec3 centre = icon->transform().TransformPoint(eng::Vec3(icon->rect().center(), 0));
    // World x and y go in as a screen point, so this relies on a canvas whose world space matches
    // the screen.
    const float dx = std::abs(view.ScreenToLocalPoint(eng::Vec2(centre)).x - middle);
    // With the defaults, an icon 116 units off the middle gets 1 - 0.16 * 0.5 = 0.92; from 232
    // units on, the clamp holds it at 0.84.
    const float s = 1 - shrink * std::min(dx / step, 1.0f);
    icon->transform().SetLocalScale({s, s, 1});
  }
}

void FadesWithCover::Awake() {
  group_ = GetComponent<eui::CanvasGroup>();
  if (!group_) group_ = gameObject().AddComponent<eui::CanvasGroup>();
  // The badge lets touches through to whatever lies under it.
  group_->blocksRaycasts = false;
}

void FadesWithCover::LateUpdate() {
  // Squaring makes the badge fade ahead of the cover: at half fill its alpha is already 0.25.
  if (cover && group_) group_->alpha = cover->fillAmount() * cover->fillAmount();
}

void AlbumStatus::Update() {
  if (!label) return;
  ArtAlbumManager* album = ArtAlbumManager::Ins.Get();
  ButtonItem* shown = album ? album->Current() : nullptr;
  Helper* store = Singleton<Helper>::Instance();
  // Stays empty when there is no current item, or no store for a locked one, which clears the
  // label.
  std::string text;
  if (shown && shown->IsUnlock) text = "Won! This one is yours";
  else if (shown && store) text = "Gift progress " + std::to_string(store->GetPercentArtUnlock(shown->item.ID)) + "%";
  if (label->text() != text) label->SetText(text);
}

void PaintsShownPicture::LateUpdate() {
  ArtAlbumManager* album = ArtAlbumManager::Ins.Get();
  ButtonItem* shown = album ? album->Current() : nullptr;
  Helper* store = Singleton<Helper>::Instance();
  if (!shown || !store || shown->item.ID < 0) return;
  eui::SpriteAtlas& atlas = *eui::UiModule::Get().spriteAtlas();
  // An atlas that already holds the sprite ends the work here, so painting is not repeated every
  // frame.
  if (atlas.Contains(shown->item.ArtSprite)) return;
  eui::SpriteRef painted = PaintArtPicture(atlas, store->ArtData, std::size_t(shown->item.ID));
  // The album looked it up before it was painted.
  if (image && !image->sprite) image->sprite = painted;
}

void GiftPicture::OnEnable() {
  UIManager* ui = Singleton<UIManager>::Instance();
  Helper* store = Singleton<Helper>::Instance();
  // -1 stands for no picture: the sprite then stays null and the placeholder shows instead.
  const int id = ui && ui->_LoobyUI ? ui->_LoobyUI->CurrentIDArt : -1;
  eui::SpriteRef sprite;
  if (store && id >= 0) sprite = PaintArtPicture(*eui::UiModule::Get().spriteAtlas(), store->ArtData, std::size_t(id));
  if (picture) {
    picture->sprite = sprite;
    picture->gameObject().SetActive(sprite != nullptr);
  }
  if (placeholder) placeholder->SetActive(sprite == nullptr);
}

void ConfettiBurst::Awake() {
  eui::RectTransform& box = eui::RequireRect(gameObject());
  eui::Image* flash = AddImage(Stretch(&box, "Flash"), kCard, {1, 1, 1, 0}, true);
  flash_ = flash;
  const eng::Vec4 colours[] = {palette::kRose, palette::kButter, palette::kMint, palette::kLilac, palette::kSky, palette::kCoral};
  for (int i = 0; i < pieces; ++i) {
    const float big = 16 + art::Hash(i * 5) * 14;
    const bool star = i % 4 == 0;
    eui::RectTransform* rt = Centre(&box, "Confetti", {0, 0}, star ? eng::Vec2(big * 1.6f, big * 1.6f) : eng::Vec2(big, big * 0.55f));
    AddImage(rt, star ? kStar : kPill, colours[i % 6], !star);
    // A hash of 0.5 gives 90 degrees, straight up. The stride of 5 gives size, angle, speed and
    // spin separate hash inputs for each piece.
    const float angle = (art::Hash(i * 5 + 1) * 150 + 15) * 3.14159265f / 180;
    const float speed = 700 + art::Hash(i * 5 + 2) * 900;
    confetti_.push_back({rt, {std::cos(angle) * speed, std::sin(angle) * speed}, (art::Hash(i * 5 + 3) - 0.5f) * 900});
  }
  eui::RectTransform* praise = Centre(&box, "Praise", {0, -240}, {560, 130});  // under the lock, which stays
  AddImage(praise, kPill, palette::kRose, true);
  AddText(Centre(praise, "Text", {0, 3}, {520, 110}), "All uncovered!", 64, palette::kWhite);
  praise_ = praise->gameObject().AddComponent<eui::CanvasGroup>();
  praise_->blocksRaycasts = false;
}

void ConfettiBurst::OnEnable() {
  since_ = 0;
  // Poses everything at time zero at once, so a replay does not show the faded end of the last
  // burst.
  Update();
}

void ConfettiBurst::Update() {
  const float t = since_;
  since_ += eng::Time::unscaledDeltaTime();
  constexpr float kGravity = 1900;  // canvas units a second squared
  // Full until 60% of the run, then linear to 0: with 2.4 s it starts at 1.44 s and is half gone
  // at 1.92 s.
  const float fade = 1 - std::clamp((t - seconds * 0.6f) / (seconds * 0.4f), 0.0f, 1.0f);
  for (std::size_t i = 0; i < confetti_.size(); ++i) {
    Piece& c = confetti_[i];
    if (!c.rect) continue;
    const float drag = 1 / (1 + 1.6f * t);  // the air slows them, so they flutter down
    // Computed from the elapsed time, not summed per frame, so the path does not depend on frame
    // rate. At t = 1 an upward speed of 1000 gives about 385 - 332 = 52 units.
    const eng::Vec2 at{c.velocity.x * t * drag, c.velocity.y * t * drag - 0.5f * kGravity * t * t * 0.35f};
    c.rect->SetAnchoredPosition({at.x, at.y - 80});
    c.rect->transform().SetLocalEulerAngles({0, 0, c.spin * t});
    if (auto* image = c.rect->gameObject().GetComponent<eui::Image>()) image->SetAlpha(fade);
  }
  if (flash_) flash_->SetAlpha(0.55f * std::max(0.0f, 1 - t / 0.45f));
  if (praise_) {
    praise_->alpha = fade * std::clamp(t / 0.2f, 0.0f, 1.0f);
    // The sine term is zero at both ends, so the scale starts at 0.7 and settles on 1 after 0.25
    // s.
    const float pop = 0.7f + 0.3f * std::min(t / 0.25f, 1.0f) + 0.06f * std::sin(std::min(t / 0.25f, 1.0f) * 3.14159265f);
    praise_->transform().SetLocalScale({pop, pop, 1});
  }
  // The fade has reached 0 by now; enabling the object again replays the burst with the same
  // pieces.
  if (t >= seconds) gameObject().SetActive(false);
}

}  // namespace content::ui
