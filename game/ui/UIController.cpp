/*
 * Opens a panel at once, but closes it through a fade whose end deactivates the object. fade_
 * keeps that tween so that a reopening or a second close can stop it first.
 */
#include "ui/UIController.h"

#include <string>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/UiTweens.h"

void UIController::_Active(bool active) {
  if (active) {
    // A close fade still running would hide the panel just reopened.
    if (fade_) fade_.Kill(false);
    if (canvas) canvas->alpha = 1;
    gameObject().SetActive(true);
    return;
  }
  if (!canvas) {
    gameObject().SetActive(false);
    return;
  }
  if (fade_) fade_.Kill(false);
  eng::Ref<UIController> self(this);
  fade_ = eng::Tweens::Fade(*canvas, 0, kCloseFade).OnComplete([self] {
    if (self) self->gameObject().SetActive(false);
  });
}

void UIController::OnEnable() {
  if (TimeReOpenShowInter != 0) CheckOpenTime();
}

void UIController::CheckOpenTime() {
  ++timeOpen;
  if (timeOpen == TimeReOpenShowInter) {
    eng::Log::Warning("Need to show inter after " + std::to_string(timeOpen) + " open " + gameObject().name);
    // Restarting the count makes the warning periodic: with TimeReOpenShowInter at 3, openings 3,
    // 6 and 9 warn.
    timeOpen = 0;
  }
}
