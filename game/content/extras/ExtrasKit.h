#pragma once
// Small builders shared by the rating prompt, the pause card, the frame-rate label and the
// run's feedback pops: the palette they share with the road and the HUD, the sprites they
// paint, on the 1080×1920 portrait reference layout.
#include <string>

#include "content/ui/UiKit.h"
#include "eng/core/Math.h"
#include "eng/ui/Image.h"

namespace eng::ui {
class RectTransform;
class Text;
}  // namespace eng::ui

namespace content::extras {

inline constexpr eng::Vec4 kWhite{1, 1, 1, 1};
inline constexpr eng::Vec4 kInk{0.30f, 0.16f, 0.36f, 1};      // deep grape, text on light cards
inline constexpr eng::Vec4 kRose{0.98f, 0.40f, 0.62f, 1};
inline constexpr eng::Vec4 kPink{1.00f, 0.72f, 0.80f, 1};
inline constexpr eng::Vec4 kLilac{0.78f, 0.70f, 1.00f, 1};
inline constexpr eng::Vec4 kMint{0.36f, 0.84f, 0.58f, 1};
inline constexpr eng::Vec4 kSky{0.60f, 0.80f, 1.00f, 1};
inline constexpr eng::Vec4 kButter{1.00f, 0.90f, 0.55f, 1};
inline constexpr eng::Vec4 kGold{1.00f, 0.78f, 0.22f, 1};
inline constexpr eng::Vec4 kVeil{0.22f, 0.10f, 0.30f, 0.55f};  // behind a pop-up

// Sprite names in the UI atlas.
inline constexpr const char* kCard = "ExtrasCard";  // 9-sliced rounded card
inline constexpr const char* kPill = "ExtrasPill";  // 9-sliced fully rounded bar
inline constexpr const char* kStar = "ExtrasStar";
inline constexpr const char* kDisc = "ExtrasDisc";
inline constexpr const char* kCross = "ExtrasCross";
inline constexpr const char* kSpark = "ExtrasSpark";  // a four-pointed twinkle

/// Paints the sprites above into the current world's UI atlas (once per world).
void PaintSprites();
/// A screen-space canvas drawn at `sortingOrder`; its root box.
eng::ui::RectTransform* NewCanvas(const std::string& name, int sortingOrder);
// Boxes, images and labels come from the interface's kit.
using content::ui::AddLabel;
using content::ui::AddPlainImage;
using content::ui::Place;
using content::ui::Stretch;

}  // namespace content::extras
