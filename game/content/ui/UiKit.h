#pragma once
// The interface's look: the palette, the painted sprites and small builders that place rounded
// cards, pills, labels and buttons on a 1080×1920 portrait reference layout.
#include <string>

#include "eng/core/Math.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiTypes.h"

namespace eng::ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace content::ui {

// The road's pastels, with a deep grape ink for text on light cards.
namespace palette {
inline constexpr eng::Vec4 kWhite{1, 1, 1, 1};
inline constexpr eng::Vec4 kCream{1.00f, 0.97f, 0.92f, 1};
inline constexpr eng::Vec4 kInk{0.30f, 0.16f, 0.36f, 1};
inline constexpr eng::Vec4 kPink{1.00f, 0.72f, 0.80f, 1};
inline constexpr eng::Vec4 kRose{0.98f, 0.40f, 0.62f, 1};
inline constexpr eng::Vec4 kSky{0.60f, 0.80f, 1.00f, 1};
inline constexpr eng::Vec4 kButter{1.00f, 0.90f, 0.55f, 1};
inline constexpr eng::Vec4 kMint{0.45f, 0.86f, 0.62f, 1};
inline constexpr eng::Vec4 kLilac{0.78f, 0.70f, 1.00f, 1};
inline constexpr eng::Vec4 kPeach{1.00f, 0.76f, 0.60f, 1};
inline constexpr eng::Vec4 kCoral{1.00f, 0.52f, 0.54f, 1};
inline constexpr eng::Vec4 kGrape{0.56f, 0.42f, 0.92f, 1};
inline constexpr eng::Vec4 kGold{1.00f, 0.78f, 0.22f, 1};
inline constexpr eng::Vec4 kDim{0.22f, 0.10f, 0.30f, 0.55f};  // the veil behind a pop-up
}  // namespace palette

// Sprite names in the UI atlas (besides "Money" and "Ads Play", which labels use inline).
inline constexpr const char* kCard = "UiCard";      // 9-sliced rounded card
inline constexpr const char* kPill = "UiPill";      // 9-sliced fully rounded bar
inline constexpr const char* kDisc = "UiDisc";
inline constexpr const char* kRing = "UiRing";
inline constexpr const char* kStar = "UiStar";
inline constexpr const char* kHeart = "UiHeart";
inline constexpr const char* kHand = "UiHand";      // a pointing hand, finger up
inline constexpr const char* kLock = "UiLock";
inline constexpr const char* kGear = "UiGear";
inline constexpr const char* kPlay = "UiPlay";
inline constexpr const char* kBag = "UiBag";        // the shop's icon
inline constexpr const char* kPicture = "UiPicture";  // the album's icon
inline constexpr const char* kNeedle = "UiNeedle";  // the lucky bar's pointer
inline constexpr const char* kCross = "UiCross";
inline constexpr const char* kHudBarFill = "UiHudBarFill";        // 564 × 36, the level bar's fill
inline constexpr const char* kReviveBarFill = "UiReviveBarFill";  // 704 × 44
inline constexpr const char* kGiftCover = "UiGiftCover";          // 420 × 420

/// Paints every sprite above into the current world's UI atlas (once per world).
void PaintUiSprites();

/// A screen-space canvas at `sortingOrder`, scaled by CanvasFit; its root box.
eng::ui::RectTransform* NewCanvas(const std::string& name, int sortingOrder);

/// A box of `size` whose pivot sits `pos` from the `anchor` point of the parent.
eng::ui::RectTransform* Place(eng::ui::RectTransform* parent, const std::string& name, eng::Vec2 anchor,
                              eng::Vec2 pos, eng::Vec2 size);
/// Centre-anchored.
eng::ui::RectTransform* Centre(eng::ui::RectTransform* parent, const std::string& name, eng::Vec2 pos,
                               eng::Vec2 size);
/// Fills the parent.
eng::ui::RectTransform* Stretch(eng::ui::RectTransform* parent, const std::string& name);

/// An image of `sprite` (null: a plain quad) that lets the pointer through; a simple one keeps
/// the sprite's aspect.
eng::ui::Image* AddImage(eng::ui::RectTransform* rt, const char* sprite, eng::Vec4 colour, bool sliced = false);
/// An image of `sprite` (null: a plain quad) drawn as `type` over the whole box, letting the
/// pointer through.
eng::ui::Image* AddPlainImage(eng::ui::RectTransform* rt, const char* sprite, eng::Vec4 colour,
                              eng::ui::ImageType type = eng::ui::ImageType::Simple);
/// A bold label filling `rt`, shrinking to fit from `size` down.
eng::ui::Text* AddText(eng::ui::RectTransform* rt, const std::string& text, float size, eng::Vec4 colour,
                       eng::ui::TextAnchor align = eng::ui::TextAnchor::MiddleCenter);
/// A bold single-line label at `size` (canvas units), letting the pointer through.
eng::ui::Text* AddLabel(eng::ui::RectTransform* rt, const std::string& text, float size, eng::Vec4 colour,
                        eng::ui::TextAnchor align = eng::ui::TextAnchor::MiddleCenter);
/// A pill button with a soft shadow and a label; it shrinks and darkens while held.
eng::ui::Button* AddPillButton(eng::ui::RectTransform* rt, eng::Vec4 colour, const std::string& label, float textSize,
                               eng::ui::Text** labelOut = nullptr);
/// A round icon button with a caption under it.
eng::ui::Button* AddRoundButton(eng::ui::RectTransform* rt, eng::Vec4 colour, const char* icon, const std::string& caption);
/// A rounded white card with a drop shadow, on `rt`.
eng::ui::Image* AddCard(eng::ui::RectTransform* rt, eng::Vec4 colour = palette::kCream);

/// The height (canvas units) that always fits on screen: panels keep inside a 1080 × this box
/// around the centre, so landscape and 4:3 windows show them whole at a usable size.
inline constexpr float kSafeHeight = 1400;

}  // namespace content::ui
