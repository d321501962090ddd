// The album screen: the title and the back button, the large picture with its six pieces and
// its lock, the gift's progress for it, and the snapping row of icons under it with the
// selection area in its middle. The lobby fades out behind it while it is open.
#include <string>

#include "content/ui/AlbumEffects.h"
#include "content/ui/ArtPictures.h"
#include "content/ui/GameUi.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiMotion.h"
#include "content/ui/VeilsWhileOpen.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/physics/Physics2D.h"
#include "eng/ui/Button.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectMask.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/SnapScrollView.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"
#include "progress/Helper.h"
#include "ui/ArtAlbumManager.h"
#include "ui/ButtonItem.h"
#include "ui/GetCurrentItem.h"
#include "ui/LoobyUI.h"
#include "ui/UIManager.h"
#include "ui/UnlockButton.h"

namespace content::ui {

namespace {

namespace eui = eng::ui;
using namespace palette;
using eng::Vec2;
using eng::Vec4;

// Canvas units; the screen keeps inside the 1080 × 1400 safe box around the centre.
constexpr Vec2 kArtBox{680, 850};  // the large picture
constexpr float kPictureY = 140;
constexpr int kColumns = 2, kRows = 3;
constexpr float kPieceGap = 6;
constexpr Vec2 kIcon{170, 212};
constexpr float kIconStep = 222;
constexpr float kRowWidth = 1040, kRowHeight = 260, kRowY = -555;
constexpr float kRowPad = (kRowWidth - kIcon.x) / 2;  // the first and last icons reach the middle

constexpr const char* kBackdrop = "UiAlbumBackdrop";
constexpr const char* kCover = "UiAlbumPiece";
constexpr const char* kVeil = "UiAlbumLock";

void PaintAlbumSprites() {
  eui::SpriteAtlas& atlas = *eui::UiModule::Get().spriteAtlas();
  if (atlas.Contains(kCover)) return;
  atlas.Paint(kBackdrop, 8, 256, [](eng::Image& img, eui::IntRect r) {
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x)
        eui::paint::BlendPixel(img, r.x + x, r.y + y, art::Mix({0.86f, 0.80f, 1.0f, 1}, {1.0f, 0.84f, 0.90f, 1}, float(y) / float(r.height)), 1);
  });
  // A frosted tile: lilac, a faint diagonal weave and a soft white rim.
  atlas.Paint(kCover, 170, 142, [](eng::Image& img, eui::IntRect r) {
    art::Painter p(img, r);
    p.Shape({0, 0}, {100, p.height()}, [&](Vec2 q) { return art::SdRoundBox(q, {0, 0}, {100, p.height()}, 9); }, [&](Vec2 q) {
      const float weave = 0.5f + 0.5f * std::sin((q.x + q.y) * 0.9f);
      return art::Mix(art::Mix({0.70f, 0.60f, 0.96f, 1}, {0.86f, 0.70f, 0.96f, 1}, q.y / p.height()), {1, 1, 1, 1}, weave * 0.08f);
    });
    p.Shape({0, 0}, {100, p.height()}, [&](Vec2 q) { return std::abs(art::SdRoundBox(q, {2.5f, 2.5f}, {97.5f, p.height() - 2.5f}, 7)) - 0.9f; },
            [](Vec2) { return Vec4{1, 1, 1, 0.55f}; });
    p.Glow({28, 20}, 40, {1, 1, 1, 0.22f});
  });
  // The lock over a picture not won: a light veil with a padlock on a disc in the middle.
  atlas.Paint(kVeil, 170, 212, [](eng::Image& img, eui::IntRect r) {
    art::Painter p(img, r);
    p.Fill([](Vec2) { return Vec4{0.30f, 0.16f, 0.36f, 0.12f}; });
    p.Circle({50, p.height() / 2}, 17, {0.30f, 0.16f, 0.36f, 0.55f});
    p.Circle({50, p.height() / 2}, 14.5f, {1, 1, 1, 0.95f});
    const Vec2 c{50, p.height() / 2};
    p.Shape(c + Vec2(-5, -10), c + Vec2(5, -1), [=](Vec2 q) {
      return std::max(std::abs(art::SdCircle(q, c + Vec2(0, -3.5f), 4.2f)) - 1.3f, q.y - (c.y - 2));
    }, [](Vec2) { return Vec4{0.56f, 0.42f, 0.92f, 1}; });
    p.Box(c + Vec2(-6.5f, -2.5f), c + Vec2(6.5f, 7.5f), 2, {0.56f, 0.42f, 0.92f, 1});
    p.Circle(c + Vec2(0, 1.8f), 1.4f, {1, 1, 1, 1});
    p.Line(c + Vec2(0, 2), c + Vec2(0, 5), 0.7f, {1, 1, 1, 1});
    p.RoundCorners(4);
  });
}

struct Row {
  eui::RectTransform* view = nullptr;
  eui::RectTransform* content = nullptr;
  eui::SnapScrollView* snap = nullptr;
  GetCurrentItem* selection = nullptr;
};

// The scene's icon template: a white card with the picture's icon, a lock badge while it is not
// won, and a 2D collider that meets the selection area. A tap brings it to the middle.
ButtonItem* MakeAlbumIcon(eng::GameObject& parent, eng::Ref<eui::SnapScrollView> snap) {
  eui::RectTransform& content = eui::RequireRect(parent);
  const int n = parent.transform().childCount();
  eui::RectTransform* rt = eui::CreateUiObject("Icon", &content);
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  rt->SetSizeDelta(kIcon);
  rt->SetAnchoredPosition({kRowPad + kIcon.x / 2 + float(n) * kIconStep, 0});
  eui::Image* face = AddCard(rt, kWhite);
  eui::Image* icon = AddImage(Centre(rt, "Picture", {0, 0}, kIcon - Vec2(18, 18)), nullptr, kWhite);
  icon->preserveAspect = true;
  eui::RectTransform* lock = Place(rt, "Lock", {1, 0}, {-30, 30}, {72, 72});
  AddImage(lock, kDisc, kInk)->raycastTarget = true;
  AddImage(Centre(lock, "Icon", {0, 0}, {42, 42}), kLock, kWhite);
  auto* item = rt->gameObject().AddComponent<ButtonItem>();
  item->IconImage = icon;
  item->LockImage = &lock->gameObject();
  item->Btn_UnlockArt = lock->gameObject().AddComponent<eui::Button>();
  auto* select = rt->gameObject().AddComponent<eui::Button>();
  select->targetGraphic = face;
  select->pressedScale = 0.94f;
  auto bringToMiddle = [snap, n] {
    if (snap) snap->GoToPage(n);
  };
  select->onClick.AddListener(bringToMiddle);
  item->Btn_UnlockArt->onClick.AddListener(bringToMiddle);
  rt->gameObject().AddComponent<eng::BoxCollider2D>()->size = kIcon;
  content.SetSizeDelta({2 * kRowPad + float(n) * kIconStep + kIcon.x, 0});
  return item;
}

Row MakeRow(eui::RectTransform* root) {
  Row row;
  eui::RectTransform* band = Centre(root, "Row", {0, kRowY}, {kRowWidth + 20, kRowHeight + 20});
  AddImage(band, kCard, {1, 1, 1, 0.45f}, true);
  row.view = Centre(band, "View", {0, 0}, {kRowWidth, kRowHeight});
  row.view->gameObject().AddComponent<eui::RectMask>();
  AddImage(row.view, nullptr, {1, 1, 1, 0})->raycastTarget = true;  // a drag starts anywhere on it
  // The selection area sits in the middle, its halo behind the icon there.
  eui::RectTransform* area = Centre(row.view, "Selection", {0, 0}, {kIcon.x + 34, kIcon.y + 34});
  AddImage(area, kCard, kButter, true);
  area->gameObject().AddComponent<UiMotion>()->pulse = 0.025f;
  area->gameObject().AddComponent<eng::Rigidbody2D>();
  auto* trigger = area->gameObject().AddComponent<eng::BoxCollider2D>();
  trigger->isTrigger = true;
  trigger->size = {36, 80};  // narrower than the gap between icons: one icon at a time
  row.selection = area->gameObject().AddComponent<GetCurrentItem>();
  row.content = eui::CreateUiObject("Content", row.view);
  row.content->SetAnchors({0, 0}, {0, 1});
  row.content->SetPivot({0, 0.5f});
  row.content->SetSizeDelta({kRowWidth, 0});
  row.content->SetAnchoredPosition({0, 0});
  auto* scroll = row.view->gameObject().AddComponent<eui::ScrollRect>();
  scroll->content = row.content;
  scroll->vertical = false;
  row.snap = row.view->gameObject().AddComponent<eui::SnapScrollView>();
  row.snap->snapTime = 0.18f;
  row.view->gameObject().AddComponent<RowLens>()->step = kIconStep;
  return row;
}

// The six pieces over the picture, two across and three down, index by index from the top left.
void MakePieces(ArtAlbumManager& album, eui::RectTransform* picture) {
  const Vec2 cell{kArtBox.x / kColumns, kArtBox.y / kRows};
  for (int i = 0; i < kColumns * kRows; ++i) {
    const int col = i % kColumns, row = i / kColumns;
    const Vec2 at{-kArtBox.x / 2 + cell.x * (float(col) + 0.5f), kArtBox.y / 2 - cell.y * (float(row) + 0.5f)};
    eui::RectTransform* rt = Centre(picture, "Piece " + std::to_string(i), at, cell - Vec2(kPieceGap, kPieceGap));
    eui::Image* cover = AddImage(rt, kCover, kWhite);
    cover->preserveAspect = false;
    cover->type = eui::ImageType::Filled;
    cover->fillMethod = eui::FillMethod::Radial360;
    cover->fillOrigin = int(eui::Origin360::Top);
    cover->raycastTarget = true;
    eui::RectTransform* badge = Centre(rt, "Badge", {0, 0}, {150, 150});
    AddImage(Centre(badge, "Shadow", {0, -8}, {150, 150}), kDisc, {0.30f, 0.16f, 0.36f, 0.25f});
    AddImage(badge, kDisc, kRose);
    AddImage(Centre(badge, "Icon", {0, 2}, {104, 84}), "Ads Play", kWhite);
    badge->gameObject().AddComponent<UiMotion>()->pulse = 0.04f;
    badge->gameObject().AddComponent<FadesWithCover>()->cover = cover;
    auto* button = rt->gameObject().AddComponent<eui::Button>();
    button->targetGraphic = cover;
    button->pressedScale = 0.96f;
    auto* piece = rt->gameObject().AddComponent<UnlockButton>();
    piece->index = i;
    piece->PiceImage = cover;
    piece->UnhideBtn = button;
    album.UnHideButton.emplace_back(piece);
  }
}

}  // namespace

ArtAlbumManager* BuildAlbum(UIManager& ui, GameManager& gm, const GameUi& parts) {
  // The scene's own store: the scene singleton is not found while the scene is being built.
  if (Helper* store = gm.helper.Get()) PaintArtIcons(*eui::UiModule::Get().spriteAtlas(), store->ArtData);
  PaintAlbumSprites();
  eui::RectTransform* root = Stretch(NewCanvas("Album", 24), "Album Screen");
  root->gameObject().SetActive(false);
  if (parts.lobby) root->gameObject().AddComponent<VeilsWhileOpen>()->target = parts.lobby->canvas;
  eui::Image* backdrop = AddImage(root, kBackdrop, kWhite);
  backdrop->preserveAspect = false;
  backdrop->raycastTarget = true;  // nothing under it takes a tap
  auto* album = root->gameObject().AddComponent<ArtAlbumManager>();  // wakes on the first opening
  album->canvas = root->gameObject().AddComponent<eui::CanvasGroup>();

  eui::RectTransform* title = Centre(root, "Title", {60, 640}, {560, 120});
  AddImage(title, kPill, kWhite, true);
  AddText(Centre(title, "Text", {0, 2}, {500, 110}), "Art Album", 72, kRose);
  eui::RectTransform* back = Centre(root, "Back Button", {-420, 640}, {140, 140});
  album->Btn_Back = AddRoundButton(back, kCoral, kCross, "");

  eui::RectTransform* frame = Centre(root, "Picture Frame", {0, kPictureY}, kArtBox + Vec2(36, 36));
  AddCard(frame, kWhite);
  eui::RectTransform* picture = Centre(frame, "Picture", {0, 0}, kArtBox);
  album->FullArtImage = AddImage(picture, nullptr, kWhite);
  album->FullArtImage->preserveAspect = true;
  picture->gameObject().AddComponent<PaintsShownPicture>()->image = album->FullArtImage;
  MakePieces(*album, picture);
  album->LockFullArt = AddImage(Stretch(picture, "Lock"), kVeil, kWhite);
  album->LockFullArt->preserveAspect = false;
  eui::RectTransform* effect = Stretch(picture, "Uncovered Effect");
  effect->gameObject().AddComponent<ConfettiBurst>();
  effect->gameObject().SetActive(false);
  album->UnlockEffect = &effect->gameObject();

  eui::RectTransform* status = Centre(root, "Status", {0, kPictureY - kArtBox.y / 2 - 75}, {600, 84});
  AddImage(status, kPill, kInk, true);
  eui::Text* statusText = AddText(Centre(status, "Text", {0, 2}, {560, 76}), "", 44, kWhite);
  status->gameObject().AddComponent<AlbumStatus>()->label = statusText;

  Row row = MakeRow(root);
  album->Contener = &row.content->gameObject();
  album->scrollSnap = row.snap;
  album->currentItem = row.selection;
  eng::Ref<eui::SnapScrollView> snap(row.snap);
  album->ButtonPerfab = [snap](eng::GameObject& parent) { return MakeAlbumIcon(parent, snap); };

  ui.ArtPanel = album;
  if (parts.lobby) parts.lobby->artAlbum = album;
  return album;
}

}  // namespace content::ui
