#pragma once
// An advert on screen: a full-screen interstitial, rewarded video or app-open advert over a dim
// backdrop, a banner across the bottom or top, or a medium rectangle at a place on screen.
// Full-screen ones hold the game's pointer and clock while up. The player closes them with the
// close button; a rewarded video closed before its countdown ends pays nothing.
#include <functional>
#include <string>

#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"

namespace eng::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace eng::ui

namespace services {

enum class OverlayEnd;

class AdOverlay final : public eng::Behaviour {
 public:
  enum class Kind { Interstitial, Rewarded, AppOpen, Banner, Mrec };
  struct Setup {
    Kind kind = Kind::Interstitial;
    bool personalised = true;     // false: the overlay says it is a non-personalised advert
    double seconds = 0;           // rewarded: the countdown; interstitial/app-open: close delay
    std::string advertiser;       // the creative's name, drawn on it
    eng::Vec2 topLeftPx{0, 0};    // a medium rectangle's place: pixels from the screen's top left
    eng::Vec2 sizePx{0, 0};       // and its size in pixels
    bool top = false;             // a banner at the top instead of the bottom
    bool collapsible = false;     // a banner that opens large and folds to a strip when asked
    std::function<void()> onRewarded;              // the countdown ran out
    std::function<void(OverlayEnd)> onClosed;      // closed by the player (not by Dismiss)
    std::function<void()> onClicked;               // the player tapped the advert itself
  };

  /// Builds the overlay's canvas and registers it with the current network.
  static AdOverlay* Create(const Setup& setup);
  /// A folded banner's height on the current screen, in pixels: what a layout keeps clear for it.
  static float BannerHeightPx();

  /// The close button's action: ends the overlay, early if the countdown still runs.
  void Close();
  /// The advert body's action.
  void Click();
  /// Removes the overlay without a close event (a banner destroyed by its owner).
  void Dismiss();

  Kind kind() const { return setup_.kind; }
  bool fullScreen() const { return setup_.kind != Kind::Banner && setup_.kind != Kind::Mrec; }
  bool personalised() const { return setup_.personalised; }
  /// Real seconds left on the countdown (0 once it ran out or where there is none).
  double remaining() const { return remaining_; }
  bool rewardEarned() const { return earned_; }
  bool closable() const;
  eng::ui::Button* closeButton() const { return close_.Get(); }
  /// A collapsible banner opens large over the bottom (or top) of the game; its fold control
  /// turns it into the ordinary strip for the rest of its life.
  bool expanded() const { return expanded_; }
  eng::ui::Button* foldButton() const { return fold_.Get(); }
  void Fold();
  eng::ui::Button* body() const { return body_.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void BuildFullScreen();
  void BuildStrip();
  void Refresh();
  void End(bool notify);

  Setup setup_;
  double remaining_ = 0;
  bool earned_ = false;
  bool ended_ = false;
  bool expanded_ = false;
  eng::Ref<eng::ui::Button> close_, body_, fold_;
  eng::Ref<eng::ui::RectTransform> strip_;
  eng::Ref<eng::ui::Text> countdown_;
  eng::Ref<eng::ui::Image> progress_;
};

}  // namespace services
