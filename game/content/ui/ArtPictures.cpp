/*
 * Paints the album's pictures and icons into the sprite atlas, each when it is first asked for.
 * The public functions all go through Paint, which skips names the atlas already holds, looks up
 * the drawing, runs it and then adds the grain and the rounded corners. The atlas is the only
 * record of what is done, so repeated calls paint nothing twice.
 */
#include "content/ui/ArtPictures.h"

#include <string>

#include "eng/core/Log.h"
#include "eng/ui/Sprite.h"

namespace content::ui {

namespace {

// "Sprites/Art/Beach Sunset" names the drawing "Beach Sunset".
std::string DrawingName(const std::string& sprite) {
  const std::size_t slash = sprite.find_last_of('/');
  return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

// The index is not checked here; callers keep it inside the list.
void Paint(eng::ui::SpriteAtlas& atlas, const ArtCollectionData& art, std::size_t i, bool large) {
  const ArtData& picture = art.ArtList[i];
  const std::string& name = large ? picture.ArtSprite : picture.ArtIcon;
  if (name.empty() || atlas.Contains(name)) return;
  // The icon also looks up its drawing by the large picture's name, so ArtIcon is just a key in
  // the atlas.
  std::function<void(art::Painter&)> draw = ArtDrawing(DrawingName(picture.ArtSprite));
  if (!draw) {
    // Said once per picture: with its icon, or with the picture when there is no icon name.
    if (!large || picture.ArtIcon.empty())
      eng::Log::Warning("art.json: ArtList[" + std::to_string(i) + "]: \"" + picture.ArtSprite +
                        "\" names no drawing; the album shows a plain card for it");
    draw = ArtDrawing("Plain");
  }
  const int w = large ? kArtWidth : kArtIconWidth, h = large ? kArtHeight : kArtIconHeight;
  const float corner = large ? 4.0f : 9.0f;  // picture units
  // The drawing is captured by reference, so the atlas has to run this callback before Paint
  // returns.
  atlas.Paint(name, w, h, [&draw, corner](eng::Image& image, eng::ui::IntRect region) {
    art::Painter p(image, region);
    draw(p);
    p.Finish();
    p.RoundCorners(corner);
  });
}

}  // namespace

void PaintArtIcons(eng::ui::SpriteAtlas& atlas, const ArtCollectionData& art) {
  for (std::size_t i = 0; i < art.ArtList.size(); ++i) Paint(atlas, art, i, false);
}

eng::ui::SpriteRef PaintArtPicture(eng::ui::SpriteAtlas& atlas, const ArtCollectionData& art, std::size_t index) {
  if (index >= art.ArtList.size()) return nullptr;
  Paint(atlas, art, index, true);
  return atlas.Find(art.ArtList[index].ArtSprite);
}

void PaintArtSprites(eng::ui::SpriteAtlas& atlas, const ArtCollectionData& art) {
  PaintArtIcons(atlas, art);
  for (std::size_t i = 0; i < art.ArtList.size(); ++i) Paint(atlas, art, i, true);
}

}  // namespace content::ui
