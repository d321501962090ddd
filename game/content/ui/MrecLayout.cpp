#include "content/ui/MrecLayout.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "ads/GoogleMobileAdsController.h"
#include "content/ui/CanvasFit.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"
#include "eng/platform/Screen.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/RectTransform.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/BannerSdk.h"

namespace content::ui {

namespace {

using eng::Vec2;

struct Box {
  Vec2 min, max;
};

// The content's box scaled by `k` about the centre, moved the least that brings it inside
// `room` (centred in it on an axis where it is larger than the room).
MrecLayout::Plan Fit(Box content, Box room, float k) {
  MrecLayout::Plan plan;
  plan.scale = k;
  auto axis = [](float lo, float hi, float roomLo, float roomHi) {
    if (hi - lo > roomHi - roomLo) return (roomLo + roomHi - lo - hi) * 0.5f;
    return std::max(roomLo - lo, std::min(0.0f, roomHi - hi));
  };
  plan.shift = {axis(content.min.x * k, content.max.x * k, room.min.x, room.max.x),
                axis(content.min.y * k, content.max.y * k, room.min.y, room.max.y)};
  return plan;
}

float ScaleInto(Vec2 size, Box room) {
  const Vec2 space = room.max - room.min;
  if (size.x <= 0 || size.y <= 0) return 1;
  return std::clamp(std::min(space.x / size.x, space.y / size.y), 0.05f, 1.0f);
}

// The advert shows on the win panel only when the banner controller is there to place it and
// the advert flags allow a medium rectangle.
bool AdvertExpected() {
  const AdsController* ads = AdsController::Instance();
  return GoogleMobileAdsController::Instance() && ads && ads->hien_qc && ads->show_admob_banner &&
         ads->show_mrec_admob;
}

}  // namespace

MrecLayout::Plan MrecLayout::PlanFor(Vec2 view, Vec2 advertSize, float banner) const {
  const Vec2 half = view * 0.5f;
  const Box content{contentMin, contentMax};
  const Vec2 size = contentMax - contentMin;
  // What the banner and the coin counter leave, inside the margins at the sides.
  const Box free{{-half.x + margin, -half.y + banner + margin}, {half.x - margin, half.y - topReserve}};
  if (advertSize.x <= 0 || advertSize.y <= 0) return Fit(content, free, ScaleInto(size, free));

  // Under: the advert centred on the banner, the content above it.
  Box above = free;
  above.min.y += advertSize.y + margin;
  Plan under = Fit(content, above, ScaleInto(size, above));
  under.advert = {0, free.min.y + advertSize.y * 0.5f};

  // Beside: the advert at the right, centred in the height left free, under the coin counter;
  // the content to its left, where the counter is not.
  Box left = free;
  left.max.x -= advertSize.x + margin;
  if (left.max.x <= half.x - topReserveWidth) left.max.y = half.y - margin;
  Plan beside = Fit(content, left, ScaleInto(size, left));
  beside.advert = {free.max.x - advertSize.x * 0.5f, (free.min.y + free.max.y) * 0.5f};
  beside.beside = true;
  // A centred panel reads better: beside only when that makes it clearly bigger.
  return beside.scale > under.scale * 1.15f ? beside : under;
}

void MrecLayout::Awake() {
  rest_.clear();
  for (const auto& rect : content)
    rest_.push_back(rect ? Rest{rect->anchoredPosition(), rect->transform().localScale()} : Rest{});
}

void MrecLayout::Update() {
  if (eng::Screen::width() != screenW_ || eng::Screen::height() != screenH_ || eng::Screen::dpi() != dpi_) Apply();
}

void MrecLayout::Apply() {
  screenW_ = eng::Screen::width();
  screenH_ = eng::Screen::height();
  dpi_ = eng::Screen::dpi();
  eng::ui::Canvas* canvas = GetComponentInParent<eng::ui::Canvas>(true);
  if (!canvas || screenW_ <= 0 || screenH_ <= 0) return;
  if (auto* fit = canvas->gameObject().GetComponent<CanvasFit>()) fit->Apply();
  const float s = std::max(0.01f, canvas->scaleFactor());
  const Vec2 view{float(screenW_) / s, float(screenH_) / s};
  Vec2 advert{0, 0};
  if (AdvertExpected()) {
    // The advert's size as the banner view reports it, whole pixels.
    const float density = services::BannerSdk::Density();
    advert = Vec2{float(int(300 * density)), float(int(250 * density))} / s;
  }
  const Plan plan = PlanFor(view, advert, services::AdOverlay::BannerHeightPx() / s);

  for (std::size_t i = 0; i < content.size() && i < rest_.size(); ++i) {
    eng::ui::RectTransform* rect = content[i].Get();
    if (!rect) continue;
    rect->SetAnchoredPosition(rest_[i].position * plan.scale + plan.shift);
    rect->transform().SetLocalScale({rest_[i].scale.x * plan.scale, rest_[i].scale.y * plan.scale, rest_[i].scale.z});
  }
  if (mrec) {
    mrec->SetAnchoredPosition(plan.advert);
    mrec->SetSizeDelta(advert);
  }
}

}  // namespace content::ui
