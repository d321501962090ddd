#pragma once
// The album's pictures, painted in code in the game's pastels: each picture of data/art.json is
// drawn under its sprite name, and again small under its icon name.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "content/ui/ArtPainter.h"
#include "progress/ArtCollectionData.h"

namespace eng::ui {
class SpriteAtlas;
struct Sprite;
}  // namespace eng::ui

namespace content::ui {

inline constexpr int kArtWidth = 480, kArtHeight = 600;     // pixels, the large picture (4:5)
inline constexpr int kArtIconWidth = 160, kArtIconHeight = 200;

/// The drawing called `name` ("Beach Sunset", "Cafe Terrace", ...), or an empty function.
std::function<void(art::Painter&)> ArtDrawing(const std::string& name);

// Each paints into `atlas` what is not there yet. A sprite name whose last part names no drawing
// gets a plain pastel card, with one warning line (art.json and the entry).
/// The icons, small and quick: what the album's row and the scene's build need.
void PaintArtIcons(eng::ui::SpriteAtlas& atlas, const ArtCollectionData& art);
/// Picture `index` large (some tens of milliseconds): painted when first shown. Null for an
/// index outside the list.
std::shared_ptr<const eng::ui::Sprite> PaintArtPicture(eng::ui::SpriteAtlas& atlas, const ArtCollectionData& art,
                                                       std::size_t index);
/// Every picture and its icon.
void PaintArtSprites(eng::ui::SpriteAtlas& atlas, const ArtCollectionData& art);

}  // namespace content::ui
