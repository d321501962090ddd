/*
 * Builds an advert as its own canvas above the game, runs its countdown and reports how it ended.
 * Create fills in the setup, builds either a full-screen card or a strip, and registers the result
 * with the network, which stops the game's clock for full-screen kinds. Update counts real time
 * down and pays the reward, and Refresh copies that state into the label, progress bar and close
 * button. Close and Dismiss both go through End, which runs once, unregisters the overlay and
 * destroys its object.
 */
#include "services/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/core/Time.h"
#include "eng/platform/Screen.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/EventSystem.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Sprite.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"
#include "services/ads/AdNetwork.h"
#include "services/ui/OverlayKit.h"

namespace services {

namespace {

namespace ui = eng::ui;
using eng::Vec2;
using eng::Vec4;

constexpr Vec4 kWhite{1, 1, 1, 1};
constexpr Vec4 kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Vec4 kGrey{0.55f, 0.55f, 0.6f, 1};

// Sorting orders: above every game canvas; a consent form goes above adverts.
constexpr int kBannerOrder = 900, kMrecOrder = 950, kFullScreenOrder = 1000;

// Each sprite is painted once per atlas and reused by later adverts. All are white, so the image's
// colour alone decides how they look.
void PaintSprites() {
  ui::SpriteAtlas& atlas = *ui::UiModule::Get().spriteAtlas();
  if (!atlas.Contains("AdCard"))
    atlas.Paint("AdCard", 64, 64, [](eng::Image& i, ui::IntRect r) { ui::paint::RoundedRect(i, r, 20, kWhite); },
                {24, 24, 24, 24});
  if (!atlas.Contains("AdDot"))
    atlas.Paint("AdDot", 96, 96, [](eng::Image& i, ui::IntRect r) { ui::paint::Circle(i, r, kWhite, 1); });
  if (!atlas.Contains("AdPlay"))
    atlas.Paint("AdPlay", 96, 96, [](eng::Image& i, ui::IntRect r) { ui::paint::PlayTriangle(i, r, kWhite); });
}

// Banner heights in reference-canvas units: the strip, and a collapsible banner opened large.
constexpr float kBannerHeight = 170;
constexpr float kExpandedBannerHeight = 560;

using overlay::At;
using overlay::Box;

ui::Image* Fill(ui::RectTransform* rt, const char* sprite, Vec4 colour, bool raycast = false) {
  auto* image = rt->gameObject().AddComponent<ui::Image>();
  image->sprite = sprite ? ui::UiModule::Get().spriteAtlas()->Find(sprite) : nullptr;
  // Only the card is sliced, because it is stretched to many sizes and its rounded corners must
  // keep their shape.
  image->type = sprite && std::string_view(sprite) == "AdCard" ? ui::ImageType::Sliced : ui::ImageType::Simple;
  image->SetColor(colour);
  image->raycastTarget = raycast;
  return image;
}

// Advert labels are bold unless asked otherwise.
ui::Text* Label(ui::RectTransform* rt, const std::string& s, float size, Vec4 colour, bool bold = true) {
  return overlay::Label(rt, s, size, colour, bold);
}

ui::Button* MakeButton(ui::Image* graphic, float pressedScale) {
  // Fill leaves images deaf to taps by default, so a graphic that becomes a button has to be
  // switched on here.
  graphic->raycastTarget = true;
  auto* b = graphic->gameObject().AddComponent<ui::Button>();
  b->targetGraphic = graphic;
  b->pressedScale = pressedScale;
  return b;
}

// The creative's colour, by advert kind: each reads as a different advertiser at a glance.
Vec4 CreativeColour(AdOverlay::Kind k) {
  switch (k) {
    case AdOverlay::Kind::Interstitial: return {0.16f, 0.55f, 0.95f, 1};
    case AdOverlay::Kind::Rewarded: return {0.98f, 0.55f, 0.12f, 1};
    case AdOverlay::Kind::AppOpen: return {0.35f, 0.75f, 0.35f, 1};
    case AdOverlay::Kind::Banner: return {0.55f, 0.30f, 0.85f, 1};
    case AdOverlay::Kind::Mrec: return {0.90f, 0.25f, 0.45f, 1};
  }
  return kGrey;
}

const char* KindTitle(AdOverlay::Kind k) {
  switch (k) {
    case AdOverlay::Kind::Interstitial: return "Advertisement";
    case AdOverlay::Kind::Rewarded: return "Rewarded video";
    case AdOverlay::Kind::AppOpen: return "Sponsored";
    default: return "Ad";
  }
}

std::string PrivacyNote(bool personalised) {
  return personalised ? "Personalised advert" : "Non-personalised advert: no consent to personalised adverts";
}

}  // namespace

// The order matters: the setup and remaining time are stored before Build, which reads them, and
// the overlay registers only once it is complete.
AdOverlay* AdOverlay::Create(const Setup& setup) {
  PaintSprites();
  ui::EventSystem::Current();  // taps reach the close button
  eng::GameObject* go = eng::GameObject::Create(std::string("Advert ") + AdFormatName(
      setup.kind == Kind::Interstitial ? AdFormat::Interstitial
      : setup.kind == Kind::Rewarded   ? AdFormat::Rewarded
      : setup.kind == Kind::AppOpen    ? AdFormat::AppOpen
      : setup.kind == Kind::Banner     ? AdFormat::Banner
                                      : AdFormat::Mrec));
  // Keeps the advert alive if the game loads another scene while it is up.
  eng::SceneManager::DontDestroyOnLoad(go);
  auto* canvas = go->AddComponent<ui::Canvas>();
  auto* overlay = go->AddComponent<AdOverlay>();
  overlay->setup_ = setup;
  overlay->remaining_ = std::max(0.0, setup.seconds);
  AdNetwork& network = AdNetwork::Current();
  // Full-screen adverts add the number of overlays already registered, so a later one lies above
  // an earlier one. With a banner up, the first gets 1001 and one opened over it 1002.
  canvas->sortingOrder = setup.kind == Kind::Banner ? kBannerOrder
                         : setup.kind == Kind::Mrec ? kMrecOrder
                                                   : kFullScreenOrder + static_cast<int>(network.overlays().size());
  overlay->Build();
  network.Register(overlay);
  return overlay;
}

float AdOverlay::BannerHeightPx() {
  // The overlay canvas's default scale: the log blend, half and half, against 1080 × 1920.
  const float w = static_cast<float>(std::max(1, eng::Screen::width()));
  const float h = static_cast<float>(std::max(1, eng::Screen::height()));
  // A 1080 by 1920 screen gives 170 pixels and a 2160 by 3840 one gives 340. This is the folded
  // height, even while a collapsible banner is open large.
  return kBannerHeight * std::sqrt(w / 1080.0f * h / 1920.0f);
}

void AdOverlay::Build() {
  if (fullScreen())
    BuildFullScreen();
  else
    BuildStrip();
  // Sets the first countdown text and the close button's state, so both are right before the first
  // Update; the parts must exist by now.
  Refresh();
}

void AdOverlay::BuildFullScreen() {
  ui::RectTransform* root = &ui::RequireRect(gameObject());
  // The backdrop takes every tap that misses the buttons, so nothing below is pressed.
  Fill(Box(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}), nullptr, {0.02f, 0.02f, 0.05f, 0.92f}, true);

  ui::RectTransform* card = At(root, "Ad Body", {0.5f, 0.5f}, {0, 20}, {940, 1380});
  ui::Image* creative = Fill(card, "AdCard", CreativeColour(setup_.kind));
  body_ = MakeButton(creative, 1.0f);
  // The listeners can hold a bare pointer because the buttons sit under this overlay's own object
  // and go with it.
  body_->onClick.AddListener([this] { Click(); });
  Label(At(card, "Kind", {0.5f, 1}, {0, -70}, {900, 80}), KindTitle(setup_.kind), 44, {1, 1, 1, 0.85f}, false);
  Label(At(card, "Advertiser", {0.5f, 0.5f}, {0, 260}, {900, 140}), setup_.advertiser, 76, kWhite);
  Fill(At(card, "Play", {0.5f, 0.5f}, {0, -20}, {300, 300}), "AdDot", {1, 1, 1, 0.25f});
  Fill(At(card, "Triangle", {0.5f, 0.5f}, {10, -20}, {150, 150}), "AdPlay", kWhite);
  Label(At(card, "Call", {0.5f, 0}, {0, 230}, {900, 90}), "Play free now!", 56, kWhite);

  // Other kinds leave progress_ null, which Refresh checks before using it.
  if (setup_.kind == Kind::Rewarded) {
    ui::RectTransform* track = At(card, "Progress Track", {0.5f, 0}, {0, 110}, {800, 36});
    Fill(track, "AdCard", {0, 0, 0, 0.25f});
    progress_ = Fill(At(track, "Progress", {0.5f, 0.5f}, {0, 0}, {780, 20}), nullptr, kWhite);
    progress_->type = ui::ImageType::Filled;
    progress_->fillMethod = ui::FillMethod::Horizontal;
  }

  countdown_ = Label(At(root, "Countdown", {0.5f, 1}, {-60, -120}, {760, 90}), "", 48, kWhite);
  ui::RectTransform* closeBox = At(root, "Ad Close", {1, 1}, {-110, -120}, {130, 130});
  close_ = MakeButton(Fill(closeBox, "AdDot", {1, 1, 1, 0.95f}), 0.9f);
  close_->onClick.AddListener([this] { Close(); });
  Label(At(closeBox, "X", {0.5f, 0.5f}, {0, 4}, {130, 130}), "\xC3\x97", 90, kInk);  // a multiplication sign
  Label(At(root, "Privacy", {0.5f, 0}, {0, 120}, {1040, 60}), PrivacyNote(setup_.personalised), 34,
        {1, 1, 1, 0.8f}, false);
}

void AdOverlay::BuildStrip() {
  ui::RectTransform* root = &ui::RequireRect(gameObject());
  ui::RectTransform* box = nullptr;
  if (setup_.kind == Kind::Banner) {
    const float y = setup_.top ? 1.0f : 0.0f;
    expanded_ = setup_.collapsible;
    const float height = expanded_ ? kExpandedBannerHeight : kBannerHeight;
    // The strip is placed by its centre, so half its height keeps it flush with the screen edge: a
    // bottom banner 170 high sits at 85, an opened one 560 high at 280.
    box = Box(root, "Ad Body", {0, y}, {1, y}, {0, (setup_.top ? -0.5f : 0.5f) * height}, {0, height});
    strip_ = box;
  } else {
    // A medium rectangle sits where its owner put it, in screen pixels from the top left.
    const float scale = std::max(0.01f, gameObject().GetComponent<ui::Canvas>()->scaleFactor());
    // Pixels are divided by the canvas scale to get canvas units: 600 pixels at scale 2 become 300
    // units. The vertical offset below changes sign because the setup measures downwards while
    // anchored positions grow upwards.
    box = At(root, "Ad Body", {0, 1}, {0, 0}, setup_.sizePx / scale);
    box->SetPivot({0, 1});
    box->SetAnchoredPosition({setup_.topLeftPx.x / scale, -setup_.topLeftPx.y / scale});
  }
  body_ = MakeButton(Fill(box, setup_.kind == Kind::Mrec ? "AdCard" : nullptr, CreativeColour(setup_.kind)), 1.0f);
  body_->onClick.AddListener([this] { Click(); });
  const bool mrec = setup_.kind == Kind::Mrec;
  Label(Box(box, "Advertiser", {0, 0.5f}, {1, 0.5f}, {0, mrec ? 40.0f : 14.0f}, {-40, 80}), setup_.advertiser,
        mrec ? 60.0f : 50.0f, kWhite);
  Label(Box(box, "Privacy", {0, 0}, {1, 0}, {0, mrec ? 60.0f : 30.0f}, {-40, 40}),
        std::string("Ad \xC2\xB7 ") + (setup_.personalised ? "personalised" : "non-personalised"), 28,
        {1, 1, 1, 0.85f}, false);
  if (expanded_) {
    // The fold control sits on the edge that faces the game, where a thumb finds it.
    ui::RectTransform* foldBox = At(box, "Ad Fold", {1, setup_.top ? 0.0f : 1.0f}, {-90, setup_.top ? 0.0f : 0.0f}, {120, 120});
    fold_ = MakeButton(Fill(foldBox, "AdDot", {1, 1, 1, 0.95f}), 0.9f);
    fold_->onClick.AddListener([this] { Fold(); });
    Label(At(foldBox, "Chevron", {0.5f, 0.5f}, {0, 4}, {120, 120}), setup_.top ? "\xE2\x96\xB4" : "\xE2\x96\xBE", 70, kInk);
  }
}

// Folding goes one way: expanded_ is cleared and the control hidden, so the banner stays small
// until it ends.
void AdOverlay::Fold() {
  if (!expanded_ || ended_) return;
  expanded_ = false;
  if (strip_) {
    // Size and position must change together. With only the height reduced, a bottom strip would
    // keep its centre at 280 and float 195 units above the edge.
    strip_->SetSizeDelta({0, kBannerHeight});
    strip_->SetAnchoredPosition({0, (setup_.top ? -0.5f : 0.5f) * kBannerHeight});
  }
  if (fold_) fold_->gameObject().SetActive(false);
}

// A rewarded video can be closed at any moment, at the cost of the reward if it is early; other
// full-screen kinds must wait out their countdown. Strips are never closable by the player.
bool AdOverlay::closable() const {
  if (!fullScreen() || ended_) return false;
  return setup_.kind == Kind::Rewarded || remaining_ <= 0;
}

void AdOverlay::Refresh() {
  if (countdown_) {
    // Rounds up, so 1.2 seconds left reads as 2 and zero appears only when the time is really
    // over.
    const int left = static_cast<int>(std::ceil(remaining_));
    std::string text;
    if (setup_.kind == Kind::Rewarded)
      text = earned_ ? "Reward earned" : "Reward in " + std::to_string(left) + " s";
    else if (left > 0)
      text = "Close in " + std::to_string(left) + " s";
    countdown_->SetText(text);
  }
  // The test on seconds also prevents a division by zero. With 2 of 5 seconds left the bar is
  // filled to 0.6.
  if (progress_ && setup_.seconds > 0)
    progress_->SetFillAmount(static_cast<float>(1.0 - remaining_ / setup_.seconds));
  if (close_) close_->SetInteractable(closable());
}

void AdOverlay::Update() {
  if (ended_ || remaining_ <= 0) return;
  // Uses unscaled time because a full-screen advert sets the game's time scale to zero, and a
  // scaled countdown would never move.
  remaining_ = std::max(0.0, remaining_ - static_cast<double>(eng::Time::unscaledDeltaTime()));
  if (remaining_ <= 0 && setup_.kind == Kind::Rewarded && !earned_) {
    // Set before the callback, so an advert ended from inside it already counts as watched to the
    // end. It also keeps the reward to one payment.
    earned_ = true;
    if (setup_.onRewarded) setup_.onRewarded();
  }
  Refresh();
}

void AdOverlay::Close() {
  // Checked again here, so a call that does not come through the button cannot cut the countdown
  // short either.
  if (!closable()) return;
  End(true);
}

void AdOverlay::Click() {
  // A click is only reported; the advert stays up and its countdown goes on.
  if (!ended_ && setup_.onClicked) setup_.onClicked();
}

// Ends the advert whatever the countdown says, without calling onClosed.
void AdOverlay::Dismiss() { End(false); }

void AdOverlay::End(bool notify) {
  if (ended_) return;
  // Set before anything else, so the OnDestroy that follows from destroying the object finds the
  // work done and returns.
  ended_ = true;
  // Looks the world and network up without creating them, since an overlay may end while the world
  // is being torn down.
  if (eng::World* world = eng::World::TryCurrent())
    if (AdNetwork* network = world->FindModule<AdNetwork>()) network->Unregister(this);
  // Only a rewarded video can end as ClosedEarly, when its reward was not yet earned; other kinds
  // report WatchedToEnd.
  const OverlayEnd how = setup_.kind != Kind::Rewarded || earned_ ? OverlayEnd::WatchedToEnd : OverlayEnd::ClosedEarly;
  // Moved out first because setup_ goes with the component. The handler runs last, when the
  // network has already dropped this advert, so it may open another one straight away.
  auto onClosed = std::move(setup_.onClosed);
  eng::Destroy(&gameObject());
  if (notify && onClosed) onClosed(how);
}

// Covers an object destroyed by something other than End: the network still lets go of the
// overlay, so the game's clock and input are not left held, but onClosed is not called.
void AdOverlay::OnDestroy() {
  if (ended_) return;
  ended_ = true;
  if (eng::World* world = eng::World::TryCurrent())
    if (AdNetwork* network = world->FindModule<AdNetwork>()) network->Unregister(this);
}

}  // namespace services
