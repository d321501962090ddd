#pragma once
// The shop's item icons: each outfit and hair style drawn flat in its own colours, painted into
// a sprite atlas under the item's icon name (data/shop.json).
#include "progress/ShopData.h"

namespace eng::ui {
class SpriteAtlas;
}

namespace content::girl {

inline constexpr int kIconSize = 160;  // pixels, square

/// Paints the icon of every item of `shop` into `atlas` (replacing any of the same name). An
/// item whose model has no drawing gets a plain star, with one warning line.
void PaintShopIcons(eng::ui::SpriteAtlas& atlas, const ShopData& shop);

}  // namespace content::girl
