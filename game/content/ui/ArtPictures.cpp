#include "content/ui/ArtPictures.h"

#include <string>
#include <tuple>

#include "eng/core/Log.h"
#include "eng/ui/Sprite.h"

namespace content::ui {

namespace {

// "Sprites/Art/Beach Sunset" names the drawing "Beach Sunset".
std::string DrawingName(const std::string& sprite) {
  const std::size_t slash = sprite.find_last_of('/');
  return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

}  // namespace

void PaintArtSprites(eng::ui::SpriteAtlas& atlas, const ArtCollectionData& art) {
  for (std::size_t i = 0; i < art.ArtList.size(); ++i) {
    const ArtData& picture = art.ArtList[i];
    std::function<void(art::Painter&)> draw = ArtDrawing(DrawingName(picture.ArtSprite));
    if (!draw) {
      eng::Log::Warning("art.json: ArtList[" + std::to_string(i) + "]: \"" + picture.ArtSprite +
                        "\" names no drawing; the album shows a plain card for it");
      draw = ArtDrawing("Plain");
    }
    for (auto [name, w, h, corner] : {std::tuple{picture.ArtSprite, kArtWidth, kArtHeight, 4.0f},
                                      {picture.ArtIcon, kArtIconWidth, kArtIconHeight, 9.0f}}) {
      if (name.empty() || atlas.Contains(name)) continue;
      atlas.Paint(name, w, h, [&draw, corner = corner](eng::Image& image, eng::ui::IntRect region) {
        art::Painter p(image, region);
        draw(p);
        p.Finish();
        p.RoundCorners(corner);
      });
    }
  }
}

}  // namespace content::ui
