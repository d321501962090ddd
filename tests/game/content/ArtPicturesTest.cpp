// The album's pictures painted in code: every picture of the shipped list has its own drawing,
// painted whole with rounded corners, and a name without one still gets a card and one warning.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>

#include "content/DataLoader.h"
#include "content/ui/ArtPictures.h"
#include "eng/core/Log.h"
#include "eng/ui/Sprite.h"

namespace {

// The pixel at (x, y) of `sprite`'s region, from its top-left corner.
const std::uint8_t* Pixel(const eng::ui::Sprite& sprite, int x, int y) {
  return sprite.texture->image().At(sprite.rect.x + x, sprite.rect.y + y);
}

TEST(ArtPictures, EveryShippedPictureAndIconIsPaintedWholeWithRoundedCorners) {
  eng::LogCapture log;
  const ArtCollectionData art = content::LoadArtData();
  ASSERT_GE(art.ArtList.size(), 6u);
  eng::ui::SpriteAtlas atlas("test-art", 1024);
  content::ui::PaintArtSprites(atlas, art);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
  std::set<std::string> names;
  for (const ArtData& picture : art.ArtList) {
    SCOPED_TRACE(picture.ArtSprite);
    for (auto [name, w, h] : {std::tuple{picture.ArtSprite, content::ui::kArtWidth, content::ui::kArtHeight},
                              {picture.ArtIcon, content::ui::kArtIconWidth, content::ui::kArtIconHeight}}) {
      EXPECT_TRUE(names.insert(name).second) << "two pictures share " << name;
      eng::ui::SpriteRef sprite = atlas.Find(name);
      ASSERT_TRUE(sprite) << name;
      EXPECT_EQ(sprite->rect.width, w);
      EXPECT_EQ(sprite->rect.height, h);
      EXPECT_EQ(Pixel(*sprite, w / 2, h / 2)[3], 255);
      EXPECT_EQ(Pixel(*sprite, 3, h / 3)[3], 255);
      EXPECT_EQ(Pixel(*sprite, 0, 0)[3], 0);
      EXPECT_EQ(Pixel(*sprite, w - 1, h - 1)[3], 0);
    }
  }
  // No two drawings alike: the middle rows of the pictures differ.
  std::set<std::string> looks;
  for (const ArtData& picture : art.ArtList) {
    eng::ui::SpriteRef sprite = atlas.Find(picture.ArtSprite);
    const std::uint8_t* row = Pixel(*sprite, 0, content::ui::kArtHeight / 2);
    looks.insert(std::string(reinterpret_cast<const char*>(row), std::size_t(content::ui::kArtWidth) * 4));
  }
  EXPECT_EQ(looks.size(), art.ArtList.size());
}

TEST(ArtPictures, ANameWithoutADrawingGetsAPlainCardAndOneWarning) {
  eng::LogCapture log;
  ArtCollectionData art;
  art.ArtList.push_back({0, "Sprites/Art/Nowhere", "Sprites/Art/Nowhere Icon"});
  eng::ui::SpriteAtlas atlas("test-art", 1024);
  content::ui::PaintArtSprites(atlas, art);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "art.json: ArtList[0]: \"Sprites/Art/Nowhere\" names no drawing"), 1);
  ASSERT_TRUE(atlas.Find("Sprites/Art/Nowhere"));
  ASSERT_TRUE(atlas.Find("Sprites/Art/Nowhere Icon"));
  EXPECT_EQ(Pixel(*atlas.Find("Sprites/Art/Nowhere"), content::ui::kArtWidth / 2, 100)[3], 255);
}

}  // namespace
