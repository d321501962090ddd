#include "bot/AdCloser.h"

#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/ui/Button.h"
#include "eng/ui/RectTransform.h"
#include "services/ads/AdNetwork.h"
#include "services/ads/AdOverlay.h"
#include "services/consent/Consent.h"

namespace bot {

namespace {
constexpr int kFinger = 7;          // a finger of its own, apart from the one that steers
constexpr int kRetapFrames = 30;    // a tap that did nothing is tried again after this
}  // namespace

void AdCloser::Tap(eng::ui::Button& button, long frame, eng::ScriptedInput& script) {
  if (frame - tapped_ < kRetapFrames) return;
  auto* rect = button.gameObject().GetComponent<eng::ui::RectTransform>();
  if (!rect) return;
  const eng::Vec2 at = rect->ScreenRect().center();
  script.Down(frame, at, kFinger);
  script.Up(frame + 2, at, kFinger);
  tapped_ = frame;
}

bool AdCloser::BeforeFrame(eng::World& world, long frame, eng::ScriptedInput& script) {
  if (auto* consent = world.FindModule<services::ConsentInformation>(); consent && consent->form()) {
    services::ConsentForm* form = consent->form();
    if (current_ != form) {
      current_ = form;
      seen_ = frame;
      wait_ = Frames(20, 60);
      accept_ = Frames(0, 2) > 0;  // two in three say yes
      ++(accept_ ? counts_.consentAccepted : counts_.consentDeclined);
    }
    eng::ui::Button* button = accept_ ? form->acceptButton() : form->declineButton();
    if (button && frame - seen_ >= wait_) Tap(*button, frame, script);
    return true;
  }
  auto* network = world.FindModule<services::AdNetwork>();
  services::AdOverlay* ad = network ? network->showingFullScreen() : nullptr;
  if (!ad) return FoldBanner(world, frame, script);
  if (current_ != ad) {
    current_ = ad;
    seen_ = frame;
    tapped_ = -1000;
    switch (ad->kind()) {
      case services::AdOverlay::Kind::Rewarded:
        watch_ = Frames(0, 3) > 0;  // three in four are watched to the end
        wait_ = watch_ ? Frames(5, 30) : Frames(10, 120);
        ++(watch_ ? counts_.rewardedWatched : counts_.rewardedClosedEarly);
        break;
      case services::AdOverlay::Kind::AppOpen:
        wait_ = Frames(5, 40);
        ++counts_.appOpens;
        break;
      default:
        wait_ = Frames(5, 40);
        ++counts_.interstitials;
        break;
    }
  }
  // Watched to the end: wait for the reward first. Otherwise count from when it came up (a
  // rewarded video can be closed at once, an interstitial only after its delay).
  const bool ready = ad->kind() == services::AdOverlay::Kind::Rewarded ? (!watch_ || ad->rewardEarned()) : ad->closable();
  if (!ready) {
    seen_ = frame;
    return true;
  }
  if (frame - seen_ >= wait_ && ad->closeButton()) Tap(*ad->closeButton(), frame, script);
  return true;
}

// A collapsible banner opened large covers the panels' buttons: a player folds it first.
bool AdCloser::FoldBanner(eng::World& world, long frame, eng::ScriptedInput& script) {
  auto* network = world.FindModule<services::AdNetwork>();
  services::AdOverlay* banner = nullptr;
  if (network)
    for (const auto& overlay : network->overlays())
      if (overlay && overlay->expanded()) banner = overlay.Get();
  if (!banner || !banner->foldButton()) {
    current_ = nullptr;
    return false;
  }
  if (current_ != banner) {
    current_ = banner;
    seen_ = frame;
    tapped_ = -1000;
    wait_ = std::uniform_int_distribution<int>(5, 40)(foldRandom_);
    ++counts_.bannersFolded;
  }
  if (frame - seen_ >= wait_) Tap(*banner->foldButton(), frame, script);
  return true;
}

}  // namespace bot
