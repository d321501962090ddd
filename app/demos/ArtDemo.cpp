// art: every album picture of data/art.json side by side, three across, with its icon, for
// looking at the paintings.
#include <algorithm>

#include "Demos.h"
#include "content/DataLoader.h"
#include "content/ui/ArtPictures.h"
#include "content/ui/UiKit.h"
#include "eng/core/GameObject.h"
#include "eng/core/Scene.h"
#include "eng/ui/Image.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/UiModule.h"

namespace demos {

namespace {

void BuildArtSheet(eng::Scene&) {
  namespace cui = content::ui;
  cui::PaintUiSprites();
  const ArtCollectionData art = content::LoadArtData();
  cui::PaintArtSprites(*eng::ui::UiModule::Get().spriteAtlas(), art);
  eng::ui::RectTransform* root = cui::NewCanvas("Art", 0);
  cui::AddImage(cui::Stretch(root, "Backdrop"), nullptr, cui::palette::kLilac);
  // Rounds up to whole rows, so 7 pictures give 3; the floor of 1 keeps an empty list from
  // dividing by zero below.
  const int n = int(art.ArtList.size()), rows = std::max(1, (n + 2) / 3);
  // Each row takes h + 40 of an 1800 budget: up to 3 rows keep the full 412, 5 rows shrink to 320.
  const float w = 330, h = std::min(412.0f, 1800.0f / float(rows) - 40);
  for (int i = 0; i < n; ++i) {
    // Centres the grid on the origin: columns fall at x -350, 0 and 350, and with 3 rows the first
    // sits at y h + 40.
    const eng::Vec2 at{(float(i % 3) - 1) * (w + 20), (float(rows - 1) / 2 - float(i / 3)) * (h + 40)};
    cui::AddImage(cui::Centre(root, "Picture", at, {w, h}), art.ArtList[std::size_t(i)].ArtSprite.c_str(), cui::palette::kWhite);
    cui::AddImage(cui::Centre(root, "Icon", at + eng::Vec2(w / 2 - 40, -h / 2 + 50), {64, 80}),
                  art.ArtList[std::size_t(i)].ArtIcon.c_str(), cui::palette::kWhite);
  }
}

const DemoRegistration kArt("art", BuildArtSheet);

}  // namespace

}  // namespace demos
