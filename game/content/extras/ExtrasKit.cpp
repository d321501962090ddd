/*
 * Paints the white shapes the extras share into the UI atlas and creates the canvases they sit on.
 * Each shape is stored under a fixed name and painted only if the atlas lacks it, so repeated
 * calls add nothing. The atlas must therefore already exist when painting starts.
 */
#include "content/extras/ExtrasKit.h"

#include <algorithm>
#include <cmath>

#include "eng/core/GameObject.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/EventSystem.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"

namespace content::extras {

namespace ui = eng::ui;
namespace paint = eng::ui::paint;

namespace {

// Four slim petals: the twinkle of a sparkle.
void Twinkle(eng::Image& img, ui::IntRect r) {
  // Both axes are divided by half the width, so the twinkle fills its box only when `r` is square.
  const float cx = float(r.x) + float(r.width) * 0.5f, cy = float(r.y) + float(r.height) * 0.5f;
  const float radius = float(r.width) * 0.5f;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) {
      const float dx = std::abs(float(x) + 0.5f - cx) / radius, dy = std::abs(float(y) + 0.5f - cy) / radius;
      // Inside the astroid |x|^½ + |y|^½ ≤ 1, softened at its edge.
      const float d = std::sqrt(dx) + std::sqrt(dy);
      // Scaling by radius keeps the soft edge about three pixels' worth at any size: for a
      // 64-pixel box the factor is 32 * 0.35 = 11.2, so cover is full once d drops to about 0.91.
      const float cover = std::clamp((1.0f - d) * radius * 0.35f, 0.0f, 1.0f);
      if (cover > 0) paint::BlendPixel(img, x, y, kWhite, cover);
    }
}

}  // namespace

void PaintSprites() {
  ui::SpriteAtlas& atlas = *ui::UiModule::Get().spriteAtlas();
  // The 60-pixel borders contain the 56-pixel corners, leaving 128 - 120 = 8 pixels to stretch.
  if (!atlas.Contains(kCard))
    atlas.Paint(kCard, 128, 128, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 56, kWhite); },
                {60, 60, 60, 60});
  if (!atlas.Contains(kPill))
    atlas.Paint(kPill, 64, 64, [](eng::Image& i, ui::IntRect r) { paint::RoundedRect(i, r, 31, kWhite); },
                {31, 31, 31, 31});
  if (!atlas.Contains(kStar))
    atlas.Paint(kStar, 160, 160, [](eng::Image& i, ui::IntRect r) { paint::Star(i, r, kWhite, 5, 0.48f); });
  if (!atlas.Contains(kDisc))
    atlas.Paint(kDisc, 96, 96, [](eng::Image& i, ui::IntRect r) { paint::Circle(i, r, kWhite, 1); });
  if (!atlas.Contains(kCross))
    atlas.Paint(kCross, 64, 64, [](eng::Image& i, ui::IntRect r) { paint::Cross(i, r, kWhite, 0.2f); });
  if (!atlas.Contains(kSpark)) atlas.Paint(kSpark, 64, 64, Twinkle);
}

ui::RectTransform* NewCanvas(const std::string& name, int sortingOrder) {
  ui::EventSystem::Current();  // taps reach the buttons
  eng::GameObject* go = eng::GameObject::Create(name);
  go->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
  return &ui::RequireRect(*go);
}

}  // namespace content::extras
