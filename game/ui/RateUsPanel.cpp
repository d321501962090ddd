/*
 * Runs the star prompt as a chain of routines and tweens. A press starts StarUp or StarDown, which
 * animates the stars one after another, waits, and hands over to AffterCount, which reads
 * currentStar and closes the prompt. Only one such routine runs at a time, held in starRoutine_.
 * Enabling and disabling the panel raises and drops the game manager's pop-up flag.
 */
#include "ui/RateUsPanel.h"

#include "core/GameManager.h"
#include "eng/async/Awaitables.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/platform/Application.h"
#include "eng/tween/Tween.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiTweens.h"
#include "ui/RatingSettings.h"
#include "ui/UrlEscape.h"

namespace {

constexpr float kRiseSeconds = 0.1f;
constexpr float kFadeSeconds = 0.15f;
constexpr float kStarGap = 0.01f;
constexpr float kCloseAfter = 0.7f;

}  // namespace

// An index out of range gives null, just as an image that is gone does, so callers need one check.
eng::ui::Image* RateUsPanel::Star(int i) const {
  return i >= 0 && i < int(StartOn.size()) ? StartOn[std::size_t(i)].Get() : nullptr;
}

void RateUsPanel::Start() {
  subject = RatingMailSubject();
  body = "Please give us your feedback";
  email = RatingSupportEmail();
  storeUrl = RatingStoreLink();
}

// Replaces the base's activation hook: the prompt has no open counter.
void RateUsPanel::OnEnable() {
  currentStar = 0;
  if (GameManager* gm = GM()) gm->_isShowPopup = true;
}

void RateUsPanel::OnDisable() {
  if (GameManager* gm = GM()) gm->_isShowPopup = false;
}

void RateUsPanel::OnClickStar(int star) {
  // The old routine must stop first, or its pending AffterCount would close the prompt while the
  // new press is still animating.
  if (starRoutine_) StopRoutine(starRoutine_);
  if (star < currentStar) starRoutine_ = StartRoutine(StarDown(star));
  else if (star > currentStar) starRoutine_ = StartRoutine(StarUp(star));
  currentStar = star;
}

eng::Routine RateUsPanel::StarUp(int star) {
  // Starts from the first star, so stars already lit are driven to the lit state again. For star 2
  // that is three gaps of 0.01 s, then 0.7 s before closing.
  for (int i = 0; i <= star && i < int(StartOn.size()); ++i) {
    if (eng::ui::Image* image = Star(i)) {
      // A dimming of this star that is still under way would hide it after it lit.
      eng::Tweens::Kill(image);
      eng::Tweens::Kill(&image->transform());
      image->gameObject().SetActive(true);
      eng::Tweens::LocalMoveY(image->transform(), 0, kRiseSeconds);
      eng::Tweens::Fade(*image, 1, kFadeSeconds);
    }
    co_await eng::WaitForSeconds(kStarGap);
  }
  co_await eng::WaitForSeconds(kCloseAfter);
  AffterCount();
}

eng::Routine RateUsPanel::StarDown(int star) {
  // Works from the last star down to the one above the press: pressing 1 dims 4, 3 and 2.
  for (int i = int(StartOn.size()) - 1; i > star; --i) {
    if (eng::ui::Image* image = Star(i)) {
      eng::Tweens::Kill(image);
      eng::Tweens::Kill(&image->transform());
      eng::Tweens::LocalMoveY(image->transform(), kDimHeight, kRiseSeconds);
      // The fade ends later, when the star may be gone, so the callback holds a Ref and tests it.
      eng::Ref<eng::GameObject> go(&image->gameObject());
      eng::Tweens::Fade(*image, 0, kFadeSeconds).OnComplete([go] {
        if (go) go->SetActive(false);
      });
    }
    co_await eng::WaitForSeconds(kStarGap);
  }
  co_await eng::WaitForSeconds(kCloseAfter);
  AffterCount();
}

void RateUsPanel::AffterCount() {
  if (currentStar > 3) OpenStoreUrl();
  gameObject().SetActive(false);
}

void RateUsPanel::OpenStoreUrl() { eng::Application::OpenURL(storeUrl); }

void RateUsPanel::SendEmail() {
  eng::Application::OpenURL("mailto:" + MyEscapeURL(email) + "?subject=" + MyEscapeURL(subject) +
                            "&body=" + MyEscapeURL(body));
}

std::string RateUsPanel::MyEscapeURL(const std::string& text) const { return EscapeUrlComponent(text); }
