/*
 * Restarts the card's grow-in on each enable, first killing any tween still running on its
 * transform.
 */
#include "content/extras/PopIn.h"

#include "eng/core/Transform.h"
#include "eng/tween/Tween.h"

namespace content::extras {

void PopIn::OnEnable() {
  eng::Tweens::Kill(&transform());
  transform().SetLocalScale({from, from, 1});
  eng::Tweens::Scale(transform(), 1.0f, seconds).SetEase(eng::Ease::OutBack).SetUpdate(true);
}

}  // namespace content::extras
