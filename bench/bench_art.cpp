// The album's pictures painted in code: the icons, which the game scene's build paints, and the
// large pictures, each painted the first time it is shown; each beside a baseline that fills
// the same sprites with one plain rounded card (the atlas's and the pixels' own cost).
// Run: bench/run.sh build/release art
#include <benchmark/benchmark.h>

#include "content/DataLoader.h"
#include "content/ui/ArtPictures.h"
#include "eng/core/Log.h"
#include "eng/ui/Sprite.h"
#include "eng/ui/SpritePaint.h"

namespace {

const ArtCollectionData& Pictures() {
  static const ArtCollectionData art = content::LoadArtData();
  return art;
}

enum class What { Icons, Pictures };

void Painted(benchmark::State& state, What what) {
  eng::Log::SetStderr(false);
  for (auto _ : state) {
    eng::ui::SpriteAtlas atlas("bench-art", 1024);
    if (what == What::Icons) {
      content::ui::PaintArtIcons(atlas, Pictures());
    } else {
      for (std::size_t i = 0; i < Pictures().ArtList.size(); ++i) content::ui::PaintArtPicture(atlas, Pictures(), i);
    }
    benchmark::DoNotOptimize(atlas.spriteCount());
  }
  state.counters["sprites"] = double(Pictures().ArtList.size());
}

void PlainCards(benchmark::State& state, What what) {
  const bool icons = what == What::Icons;
  const int w = icons ? content::ui::kArtIconWidth : content::ui::kArtWidth;
  const int h = icons ? content::ui::kArtIconHeight : content::ui::kArtHeight;
  for (auto _ : state) {
    eng::ui::SpriteAtlas atlas("bench-art", 1024);
    for (const ArtData& a : Pictures().ArtList)
      atlas.Paint(icons ? a.ArtIcon : a.ArtSprite, w, h,
                  [](eng::Image& img, eng::ui::IntRect r) { eng::ui::paint::RoundedRect(img, r, 20, {1, 0.8f, 0.9f, 1}); });
    benchmark::DoNotOptimize(atlas.spriteCount());
  }
}

void BM_AlbumIcons(benchmark::State& state) { Painted(state, What::Icons); }
void BM_PlainIconCards(benchmark::State& state) { PlainCards(state, What::Icons); }
void BM_AlbumPictures(benchmark::State& state) { Painted(state, What::Pictures); }
void BM_PlainPictureCards(benchmark::State& state) { PlainCards(state, What::Pictures); }
BENCHMARK(BM_AlbumIcons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainIconCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlbumPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPictureCards)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
