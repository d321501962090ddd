// The win panel as the game lays it out, over the real banner controller: its medium rectangle
// must be wholly on screen, above the bottom banner, and clear of what the player taps or reads.
#include <gtest/gtest.h>

#include <string>

#include "content/ui/GameUi.h"
#include "content/ui/UiKit.h"
#include "eng/core/GameObject.h"
#include "eng/platform/Screen.h"
#include "eng/ui/Button.h"
#include "eng/ui/RectTransform.h"
#include "game/ads/AdsFixture.h"
#include "services/ads/BannerSdk.h"
#include "ui/GameWinPanel.h"
#include "ui/LuckyBar.h"

namespace {

using eng::ui::Rect;

// Shared edges do not count, because the comparisons are strict: spans 0 to 10 and 10 to 20 fail
// on 10 < 10. Two parts laid out flush against each other therefore pass as clear.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Half a pixel of slack on each side absorbs fractional layout positions: an x of -0.4 on a screen
// starting at 0 still counts as inside, -0.6 does not.
bool Inside(const Rect& r, const Rect& in) {
  return r.x >= in.x - 0.5f && r.y >= in.y - 0.5f && r.x + r.width <= in.x + in.width + 0.5f &&
         r.y + r.height <= in.y + in.height + 0.5f;
}
std::string Show(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height) + "]";
}

class WinPanelLayoutTest : public AdsTest {
 protected:
  // The screen size is global state that outlives the fixture, so it is put back even when an
  // ASSERT leaves the test in the middle of a window.
  ~WinPanelLayoutTest() override { eng::Screen::Set(540, 960); }
};

TEST_F(WinPanelLayoutTest, TheMrecIsOnScreenAboveTheBannerAndClearOfTheButtonsAndTheBar) {
  struct Window {
    int w, h;
    float dpi;
  };
  // Portrait, landscape, 4:3, very tall, a square, and a denser screen with a bigger advert.
  for (const Window win : {Window{540, 960, 160}, Window{960, 540, 160}, Window{768, 1024, 160}, Window{540, 1200, 160},
                           Window{800, 800, 160}, Window{1080, 1920, 240}}) {
    SCOPED_TRACE(testing::Message() << win.w << "x" << win.h << " at " << win.dpi << " dpi");
    // The size is set before the banner and the canvas are made, so that both are created for this
    // window and not the previous one.
    eng::Screen::Set(win.w, win.h, win.dpi);
    banners->InitBanner();
    content::ui::PaintUiSprites();
    eng::ui::RectTransform* panels = content::ui::NewCanvas("Panels", 20);
    GameWinPanel* panel = content::ui::BuildWinPanel(*panels);
    panel->gameObject().SetActive(true);
    Seconds(1);  // both adverts load and show
    ASSERT_NE(banners->mrecBannerView(), nullptr);
    services::AdOverlay* mrecOverlay = banners->mrecBannerView()->overlay();
    // A missing banner view becomes a null overlay here, so the ASSERT below reports it instead of
    // the test dereferencing null.
    services::AdOverlay* bannerOverlay = banners->bannerView() ? banners->bannerView()->overlay() : nullptr;
    ASSERT_NE(mrecOverlay, nullptr);
    ASSERT_NE(bannerOverlay, nullptr);

    const Rect screen{0, 0, float(win.w), float(win.h)};
    const Rect mrec = eng::ui::RequireRect(mrecOverlay->body()->gameObject()).ScreenRect();
    const Rect banner = eng::ui::RequireRect(bannerOverlay->body()->gameObject()).ScreenRect();
    // The expected width is 300 scaled by the density and cut to whole pixels; a density of 1.5
    // would give 450.
    EXPECT_NEAR(mrec.width, float(int(300 * services::BannerSdk::Density())), 1.0f);
    EXPECT_TRUE(Inside(mrec, screen)) << Show(mrec);
    // Screen y grows upwards, so y plus height is the banner's top edge.
    EXPECT_GE(mrec.y, banner.y + banner.height - 0.5f) << Show(mrec) << " over the banner " << Show(banner);

    // What is measured for the bar is the rectangle of its parent, not its own.
    eng::ui::RectTransform* bar = eng::ui::RequireRect(panel->bar->gameObject()).parentRect();
    for (eng::ui::RectTransform* part : {&eng::ui::RequireRect(panel->AdsCollectCoin->gameObject()),
                                                &eng::ui::RequireRect(panel->NormalCollectCoin->gameObject()), bar}) {
      const Rect r = part->ScreenRect();
      SCOPED_TRACE(part->gameObject().name + " " + Show(r));
      EXPECT_FALSE(Overlap(r, mrec)) << "under the MREC " << Show(mrec);
      EXPECT_FALSE(Overlap(r, banner)) << "under the banner";
      EXPECT_TRUE(Inside(r, screen));
    }
    // A fingertip: the smaller collect button stays at least ~7 mm tall.
    const Rect normal = eng::ui::RequireRect(panel->NormalCollectCoin->gameObject()).ScreenRect();
    // Pixels over dpi give inches, and 25.4 turns those into millimetres: 7 mm is about 44 pixels
    // at 160 dpi and 66 at 240.
    EXPECT_GE(normal.height / win.dpi * 25.4f, 7.0f);

    // Each pass builds its own canvas and panel, so these are cleared before the next window is
    // set up.
    panel->gameObject().SetActive(false);
    eng::Destroy(&panels->gameObject());
    banners->HideBanner();
    Frames(1);
  }
}

}  // namespace
