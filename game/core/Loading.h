#pragma once
// Loading: the start-up screen's bar. It loads the game scene in the background with its
// activation held, fills the bar on a fixed time (10 s on the very first launch, 15 s after,
// cut short when an app-open advert has just closed), lets the game scene in when the bar is
// full, and unloads the start-up scene once the game has built its first road.
#include <string>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"
#include "eng/core/Scene.h"
#include "eng/tween/Tween.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

class Loading : public ComponentCore {
 public:
  static inline eng::Ref<Loading> Ins;  // set when the component is created

  eng::Ref<eng::ui::Image> sliderBar;  // filled by its fill amount, 0 to 1
  eng::Ref<eng::ui::Text> verText;
  int buildNumber = 1;
  /// When positive the bar takes this many seconds instead (development and tests: --fast-start).
  float fastStartSeconds = 0;

  /// Unloads the start-up scene (asynchronously). The level assembler calls it once, when it
  /// has built the first road.
  void DoneLoadRoad();

  /// The bar's time this launch, in seconds (valid from the first frame on).
  float barSeconds() const { return barSeconds_; }
  /// The game scene's held load (empty before the first frame).
  const eng::AsyncOperation& masterLoad() const { return load_; }

 protected:
  void Awake() override { Ins = this; }
  void Start() override;
  void Update() override;

 private:
  float ChooseBarTime();
  void OnBarFull();

  std::string splashScene = "SplashScene";
  std::string masterScene = "MasterScene";
  eng::AsyncOperation load_;
  eng::Tween bar_;
  float barSeconds_ = 0;
  bool unloadAsked_ = false;
};
