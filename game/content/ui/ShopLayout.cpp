// The shop screen: a stand away from the road where the preview girl turns slowly under the
// shop camera, the back button, the two tabs over their lists of item buttons, and the unlock
// buttons under them. The lobby fades out behind it while it is open.
#include <string>

#include "appearance/GirlFriendAppearance.h"
#include "content/girl/GirlContent.h"
#include "content/girl/GirlIcons.h"
#include "content/level/LevelKit.h"
#include "content/ui/GameUi.h"
#include "content/ui/UiKit.h"
#include "content/ui/UiMotion.h"
#include "content/ui/VeilsWhileOpen.h"
#include "core/CameraManager.h"
#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/ui/Button.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectMask.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"
#include "progress/Helper.h"
#include "ui/ItemButton.h"
#include "ui/LoobyUI.h"
#include "ui/ShopManager.h"
#include "ui/TabButton.h"
#include "ui/TabGroup.h"
#include "ui/UIManager.h"

namespace content::ui {

namespace {

namespace eui = eng::ui;
using namespace palette;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

constexpr Vec3 kStand{0, -80, 0};        // world metres: under the level, out of every road's sight
constexpr float kTurnDegreesPerSecond = 25;
constexpr float kItemSize = 200;         // canvas units
constexpr float kItemGap = 30;
constexpr float kListWidth = 940, kListHeight = 250;
constexpr const char* kTabIdle = "UiShopTabIdle";
constexpr const char* kTabActive = "UiShopTabActive";

// The preview girl turns slowly on real time, so she turns in a paused game too.
class TurnsSlowly : public eng::Behaviour {
 public:
  void Update() override {
    transform().Rotate({0, kTurnDegreesPerSecond * eng::Time::unscaledDeltaTime(), 0});
  }
};

// The not-enough-coins hint hides itself after a moment.
class HidesAfter : public eng::Behaviour {
 public:
  float seconds = 1.6f;
  void OnEnable() override { since_ = 0; }
  void Update() override {
    since_ += eng::Time::unscaledDeltaTime();
    if (since_ >= seconds) gameObject().SetActive(false);
  }

 private:
  float since_ = 0;
};

// The stand is built asleep and shown only with the shop, so the game away from the shop runs
// as if it were not there (the girl's waking draws from the shared random sequence).
class ShowsWhileOpen : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> target;
  void OnEnable() override {
    if (target) target->SetActive(true);
  }
  void OnDisable() override {
    if (target) target->SetActive(false);
  }
};

GirlFriendAppearance* BuildStand(GameManager& gm, eng::GameObject& screen) {
  eng::GameObject* stand = eng::GameObject::Create("Shop Stand");
  stand->SetActive(false);
  screen.AddComponent<ShowsWhileOpen>()->target = stand;
  stand->transform().SetPosition(kStand);
  level::Kit k;
  k.Cylinder(level::Paint::Prop, {0, -0.15f, 0}, 0.9f, 0.3f, level::colour::kCoral, {0, 0, 0}, 32);
  k.Cylinder(level::Paint::Glow, {0, 0.02f, 0}, 0.72f, 0.04f, level::colour::kGold, {0, 0, 0}, 32);
  k.Box(level::Paint::Solid, {0, 2.5f, 6}, {30, 12, 0.4f}, level::colour::kLilac);  // the backdrop
  k.Box(level::Paint::Solid, {0, -0.35f, 0}, {30, 0.1f, 16}, level::colour::kPink);  // the floor
  level::Show(*stand, k.Build());

  eng::GameObject* girlRoot = eng::GameObject::Create("Preview Girl");
  girlRoot->transform().SetParent(&stand->transform(), false);
  girlRoot->transform().SetRotation(eng::QuatFromEuler({0, 180, 0}));  // facing the camera
  auto* girl = girl::AddGirl<GirlFriendAppearance>(*girlRoot);
  girlRoot->AddComponent<TurnsSlowly>();

  if (gm.cameraManager && gm.cameraManager->ShopCam) {
    eng::GameObject& cam = *gm.cameraManager->ShopCam;
    // She stands in the upper half, clear of the lists' card.
    cam.transform().SetPosition(kStand + Vec3{0, 1.0f, -7.5f});
    cam.transform().SetRotation(eng::LookRotation(Vec3{0, -1.4f, 7.5f}));
    if (auto* camera = cam.GetComponent<eng::Camera>()) {
      camera->fieldOfView = 42;
      camera->clearFlags = eng::CameraClear::SolidColor;
      camera->backgroundColor = {1.0f, 0.86f, 0.9f, 1};
    }
  }
  return girl;
}

// One item button: a cream tile with the item's icon and a lock badge.
ItemButton* MakeItemButton(eng::GameObject& parent) {
  eui::RectTransform* rt = eui::CreateUiObject("Item", &eui::RequireRect(parent));
  rt->SetAnchors({0, 0.5f}, {0, 0.5f});
  rt->SetSizeDelta({kItemSize, kItemSize});
  const int n = parent.transform().childCount() - 1;
  rt->SetAnchoredPosition({kItemGap + kItemSize / 2 + float(n) * (kItemSize + kItemGap), 0});
  eui::Image* face = AddCard(rt, kWhite);
  eui::Image* icon = AddImage(Centre(rt, "Icon", {0, 0}, {kItemSize - 30, kItemSize - 30}), nullptr, kWhite);
  icon->preserveAspect = true;
  eui::RectTransform* lock = Place(rt, "Lock", {1, 1}, {-34, -34}, {76, 76});
  AddImage(lock, kDisc, kInk);
  AddImage(Centre(lock, "Icon", {0, 0}, {46, 46}), kLock, kWhite);
  auto* item = rt->gameObject().AddComponent<ItemButton>();
  auto* button = rt->gameObject().AddComponent<eui::Button>();
  button->targetGraphic = face;
  button->pressedScale = 0.92f;
  item->Btn_Item = button;
  item->IconImage = icon;
  item->LockIcon = &lock->gameObject();
  eng::Ref<ItemButton> self(item);
  button->onClick.AddListener([self] {
    if (self) self->OnClick();
  });
  // The list's content grows with its buttons.
  eui::RectTransform& content = eui::RequireRect(parent);
  content.SetSizeDelta({kItemGap + float(n + 1) * (kItemSize + kItemGap), kListHeight});
  return item;
}

struct List {
  eui::CanvasGroup* group = nullptr;
  eui::ScrollRect* view = nullptr;
  eui::RectTransform* content = nullptr;
};

List MakeList(eui::RectTransform* lists, const char* name) {
  eui::RectTransform* rt = Centre(lists, name, {0, 0}, {kListWidth, kListHeight});
  List out;
  out.group = rt->gameObject().AddComponent<eui::CanvasGroup>();
  rt->gameObject().AddComponent<eui::RectMask>();
  out.view = rt->gameObject().AddComponent<eui::ScrollRect>();
  out.view->vertical = false;
  AddImage(rt, kCard, {1, 1, 1, 0.55f}, true)->raycastTarget = true;  // the drag starts anywhere on it
  out.content = eui::CreateUiObject("Content", rt);
  out.content->SetAnchors({0, 0}, {0, 1});
  out.content->SetPivot({0, 0.5f});
  out.content->SetSizeDelta({kListWidth, 0});
  out.content->SetAnchoredPosition({0, 0});
  out.view->content = out.content;
  rt->gameObject().SetActive(false);
  return out;
}

TabButton* MakeTab(eui::RectTransform* row, const char* label, Vec2 at, ItemType kind, TabGroup* group, const List& list) {
  eui::RectTransform* rt = Centre(row, label, at, {360, 120});
  rt->gameObject().SetActive(false);
  eui::Image* bg = AddImage(rt, kTabIdle, kWhite, true);
  bg->raycastTarget = true;
  AddText(Centre(rt, "Label", {0, 4}, {320, 100}), label, 54, kInk);
  auto* button = rt->gameObject().AddComponent<eui::Button>();
  button->targetGraphic = bg;
  auto* tab = rt->gameObject().AddComponent<TabButton>();
  tab->tabType = kind;
  tab->tabGroup = group;
  tab->backGround = bg;
  tab->ThisTabButton = button;
  tab->Contenter = list.group;
  tab->ContenHoler = list.content;
  rt->gameObject().SetActive(true);
  return tab;
}

eui::Button* UnlockButton(eui::RectTransform* row, const char* name, Vec2 at, Vec4 colour, const char* icon,
                          const std::string& label) {
  eui::RectTransform* rt = Centre(row, name, at, {420, 150});
  eui::Button* button = AddPillButton(rt, colour, "", 52);
  AddImage(Centre(rt, "Icon", {-130, 4}, {90, 80}), icon, kWhite);
  AddText(Centre(rt, "Text", {40, 4}, {260, 110}), label, 50, kWhite);
  rt->transform().SetLocalScale({0.6f, 0.6f, 1});  // the shop pops them in
  return button;
}

void PaintTabSprites() {
  eui::SpriteAtlas& atlas = *eui::UiModule::Get().spriteAtlas();
  if (atlas.Contains(kTabIdle)) return;
  atlas.Paint(kTabIdle, 64, 64, [](eng::Image& i, eui::IntRect r) { eui::paint::RoundedRect(i, r, 31, kCream); }, {31, 31, 31, 31});
  atlas.Paint(kTabActive, 64, 64, [](eng::Image& i, eui::IntRect r) { eui::paint::RoundedRect(i, r, 31, kButter); }, {31, 31, 31, 31});
}

}  // namespace

ShopManager* BuildShop(UIManager& ui, GameManager& gm, const GameUi& parts) {
  // The scene's own store: the scene singleton is not found while the scene is being built.
  if (Helper* store = gm.helper.Get()) girl::PaintShopIcons(*eui::UiModule::Get().spriteAtlas(), store->Data);
  PaintTabSprites();
  eui::RectTransform* root = Stretch(NewCanvas("Shop", 25), "Shop Screen");
  root->gameObject().SetActive(false);
  if (parts.lobby)
    root->gameObject().AddComponent<VeilsWhileOpen>()->target = parts.lobby->canvas;

  // The back button at the top right, under the coin counter and clear of the settings gear.
  eui::RectTransform* back = Place(root, "Back Button", {1, 1}, {-120, -300}, {150, 150});
  eui::Button* backButton = AddRoundButton(back, kCoral, kCross, "");

  // The lists and their tabs in the lower half, over a card.
  eui::RectTransform* bottom = Place(root, "Bottom", {0.5f, 0}, {0, 560}, {1020, 720});
  AddCard(Centre(bottom, "Card", {0, 0}, {1020, 720}), {1, 1, 1, 0.82f});
  eui::RectTransform* lists = Centre(bottom, "Lists", {0, 40}, {kListWidth, kListHeight});
  List outfits = MakeList(lists, "Outfit List");
  List hair = MakeList(lists, "Hair List");

  auto* shop = root->gameObject().AddComponent<ShopManager>();  // wakes on the first opening
  eui::RectTransform* tabRow = Centre(bottom, "Tabs", {0, 260}, {1000, 140});
  auto* tabs = tabRow->gameObject().AddComponent<TabGroup>();
  tabs->tabIdle = eui::UiModule::Get().spriteAtlas()->Find(kTabIdle);
  tabs->tabActive = eui::UiModule::Get().spriteAtlas()->Find(kTabActive);
  tabs->changeContenDuration = 0.35f;
  tabs->AnimType = eng::Ease::OutBack;
  tabs->tabbuttons.emplace_back(MakeTab(tabRow, "Outfits", {-210, 0}, ItemType::Suit, tabs, outfits));
  tabs->tabbuttons.emplace_back(MakeTab(tabRow, "Hair", {210, 0}, ItemType::Hair, tabs, hair));

  eui::RectTransform* unlockRow = Centre(bottom, "Unlock", {0, -230}, {1000, 170});
  shop->Btn_MoneyRandomUnlock = UnlockButton(unlockRow, "Money Unlock", {-230, 0}, kGold, "Money", "1000");
  shop->Btn_AdsRandomUnlock = UnlockButton(unlockRow, "Advert Unlock", {230, 0}, kMint, "Ads Play", "Unlock");
  shop->Btn_FreeUnlock = UnlockButton(unlockRow, "Free Unlock", {0, 0}, kRose, kStar, "Free!");
  shop->Btn_FreeUnlock->transform().SetLocalScale({1, 1, 1});
  shop->Btn_FreeUnlock->gameObject().AddComponent<UiMotion>()->pulse = 0.05f;
  shop->Btn_BackButton = backButton;

  eui::RectTransform* hint = Centre(bottom, "Not Enough Money", {0, -60}, {760, 120});
  AddImage(hint, kPill, kCoral, true);
  AddText(Centre(hint, "Text", {0, 2}, {700, 100}), "Not enough coins", 50, kWhite);
  hint->gameObject().AddComponent<HidesAfter>();
  hint->gameObject().SetActive(false);
  shop->NotEounghMoney = &hint->gameObject();
  if (!ui.NoAdsAvailableTexts.empty()) shop->NoAds = ui.NoAdsAvailableTexts.front();

  shop->ContenHolder[0] = &outfits.content->gameObject();
  shop->ContenHolder[1] = &hair.content->gameObject();
  shop->Btn_Perfabs = MakeItemButton;
  shop->SuitScrollView = outfits.view;
  shop->HairScrollView = hair.view;
  shop->SpeedScroll = 2.5f;
  shop->charPreview = BuildStand(gm, root->gameObject());

  // The scene's bindings: the back button closes the screen.
  eng::Ref<eng::GameObject> screen(&root->gameObject());
  backButton->onClick.AddListener([screen] {
    if (screen) screen->SetActive(false);
  });
  ui.ShopScreen = screen;
  return shop;
}

}  // namespace content::ui
