#pragma once
// The album's pictures, painted in code in the game's pastels: each picture of data/art.json is
// drawn under its sprite name, and again small under its icon name.
#include <functional>
#include <string>

#include "content/ui/ArtPainter.h"
#include "progress/ArtCollectionData.h"

namespace eng::ui {
class SpriteAtlas;
}

namespace content::ui {

inline constexpr int kArtWidth = 480, kArtHeight = 600;     // pixels, the large picture (4:5)
inline constexpr int kArtIconWidth = 160, kArtIconHeight = 200;

/// The drawing called `name` ("Beach Sunset", "Cafe Terrace", ...), or an empty function.
std::function<void(art::Painter&)> ArtDrawing(const std::string& name);

/// Paints every picture of `art` and its icon into `atlas` (once per sprite name). A sprite name
/// whose last part names no drawing gets a plain pastel card, with one warning line.
void PaintArtSprites(eng::ui::SpriteAtlas& atlas, const ArtCollectionData& art);

}  // namespace content::ui
