// UI cost per frame: the layout pass and the draw-list build of a panel of about 200 elements
// with a few text labels, as the game's screens have. Run: bench/run.sh build/release ui
#include <benchmark/benchmark.h>

#include <string>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/World.h"
#include "eng/platform/Screen.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/Image.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"
#include "eng/ui/UiModule.h"

namespace {

using eng::Vec2;
namespace ui = eng::ui;

// Each benchmark builds its own panel, and with it a fresh world, before its timed loop. The
// constructor ends with one full frame, so layout and glyphs exist when timing starts.
struct Panel {
  eng::World world;
  ui::Text* counter = nullptr;
  int elements = 0;

  Panel() {
    eng::Log::SetStderr(false);
    eng::Screen::Set(540, 960);
    auto& atlas = *ui::UiModule::Get().spriteAtlas();
    auto icon = atlas.Paint("Star", 64, 64, [](eng::Image& i, ui::IntRect r) { ui::paint::Star(i, r, {1, .8f, .2f, 1}); });
    // The border of 22 on each side covers the corner radius of 20 and leaves a 4-pixel middle, so
    // slicing can stretch the bar without distorting its round corners.
    auto bar = atlas.Paint("Bar", 48, 48, [](eng::Image& i, ui::IntRect r) { ui::paint::RoundedRect(i, r, 20, {1, 1, 1, 1}); },
                           {22, 22, 22, 22});
    auto* go = eng::GameObject::Create("Canvas");
    go->AddComponent<ui::Canvas>();
    ui::RectTransform* root = go->GetComponent<ui::RectTransform>();

    auto* panel = Add(root, {0, 0}, {1, 1}, {0, 0});
    // The anchors span the parent, so this is added to the parent's size: a parent of 540 by 960
    // gives a panel of 460 by 760.
    panel->SetSizeDelta({-80, -200});
    panel->gameObject().AddComponent<ui::Image>()->sprite = bar;
    panel->gameObject().GetComponent<ui::Image>()->type = ui::ImageType::Sliced;
    panel->gameObject().AddComponent<ui::CanvasGroup>();
    auto* column = panel->gameObject().AddComponent<ui::VerticalLayoutGroup>();
    column->padding = {20, 20, 20, 20};
    column->spacing = 12;
    // The column sets the width of its rows, which is why they are created below with a width of
    // 0.
    column->childControlWidth = column->childForceExpandWidth = true;
    // 21 rows of a sliced background, 8 icons (some filled) and a label: about 200 elements.
    for (int r = 0; r < 21; ++r) {
      auto* row = Add(panel, {0, 1}, {0, 1}, {0, 80});
      auto* bg = row->gameObject().AddComponent<ui::Image>();
      bg->sprite = bar;
      bg->type = ui::ImageType::Sliced;
      auto* h = row->gameObject().AddComponent<ui::HorizontalLayoutGroup>();
      h->spacing = 8;
      h->childAlignment = ui::TextAnchor::MiddleLeft;
      for (int k = 0; k < 8; ++k) {
        auto* img = Add(row, {0, 1}, {0, 1}, {64, 64})->gameObject().AddComponent<ui::Image>();
        img->sprite = icon;
        // Icons 0, 3 and 6 are filled: 0 and 6 radially to 0.3 and 0.6, and 3 horizontally to
        // 0.45.
        if (k % 3 == 0) {
          img->type = ui::ImageType::Filled;
          img->fillMethod = k % 2 ? ui::FillMethod::Horizontal : ui::FillMethod::Radial360;
          img->SetFillAmount(0.3f + 0.05f * float(k));
        }
      }
      // Seven rows, 0 to 18, get a label. Row 0's becomes counter, which the changing-label
      // benchmark uses without a null check. The sprite tag names the star painted into the atlas
      // above.
      if (r % 3 == 0) {
        auto* label = Add(row, {0, 1}, {0, 1}, {300, 64})->gameObject().AddComponent<ui::Text>();
        label->SetText("Row " + std::to_string(r) + " <sprite name=\"Star\"> <color=#FF5A8C>bonus</color>");
        label->SetFontSize(40);
        if (!counter) counter = label;
      }
    }
    world.Frame(1.0f / 60.0f);  // wakes everything and rasterises the glyphs once
  }

  // Creates a child and counts it. The total is 197: the panel, 21 rows, 168 icons and 7 labels;
  // the canvas is not included.
  ui::RectTransform* Add(ui::RectTransform* parent, Vec2 amin, Vec2 amax, Vec2 size) {
    auto* rt = ui::CreateUiObject("e", parent);
    rt->SetAnchors(amin, amax);
    rt->SetSizeDelta(size);
    ++elements;
    return rt;
  }
};

// Reads the list built last, so it has to run after the loop and while the panel's world is still
// alive.
void Report(benchmark::State& state, Panel& p) {
  const auto& dl = ui::UiModule::Get().LastDrawList();
  state.counters["elements"] = p.elements;
  state.counters["vertices"] = static_cast<double>(dl.vertices.size());
  state.counters["draws"] = static_cast<double>(dl.commands.size());
}

// Nothing changes between iterations, so this is the cost of an unchanged panel. Layout runs first
// because the draw list is built from the rectangles it places.
void BM_UiLayoutAndDraw(benchmark::State& state) {
  Panel p;
  auto& ui = ui::UiModule::Get();
  for (auto _ : state) {
    ui.Layout();
    benchmark::DoNotOptimize(ui.BuildDrawList().vertices.data());
  }
  Report(state, p);
}
BENCHMARK(BM_UiLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// A label whose number changes every frame (a coin counter) lays its text out again.
void BM_UiLayoutAndDrawWithChangingLabel(benchmark::State& state) {
  Panel p;
  auto& ui = ui::UiModule::Get();
  int n = 0;
  for (auto _ : state) {
    // The number differs from the one before in every iteration, so the text is never the same
    // twice running. The modulo keeps it to five digits: 99999 is followed by 0.
    p.counter->SetText(std::to_string(++n % 100000) + " <sprite name=\"Star\">");
    ui.Layout();
    benchmark::DoNotOptimize(ui.BuildDrawList().vertices.data());
  }
  Report(state, p);
}
BENCHMARK(BM_UiLayoutAndDrawWithChangingLabel)->Unit(benchmark::kMicrosecond);

// The whole UI share of a world frame: two layout passes, the draw list and pointer routing.
void BM_UiWorldFrame(benchmark::State& state) {
  Panel p;
  for (auto _ : state) p.world.Frame(1.0f / 60.0f);
  Report(state, p);
}
BENCHMARK(BM_UiWorldFrame)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  Panel p;
  auto& ui = ui::UiModule::Get();
  float y = 0;
  for (auto _ : state) {
    // Sweeps a vertical line at x = 200 in steps of 7, so that rays meet different rows: 7, 14 and
    // so on to 903, then back to 0. The rectangles come from the frame run in the constructor.
    y = y > 900 ? 0 : y + 7;
    benchmark::DoNotOptimize(ui.RaycastAll({200, y}).size());
  }
  Report(state, p);
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
