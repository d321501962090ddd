// Demos of the game scene's extras, for a look at them: "pause" is the game paused over its
// lobby, "pops" the run's feedback (a weight pop, a gate's word and twinkles, the finish's
// confetti) fired over the lobby half a second in.
#include "content/Content.h"
#include "content/scenes/MasterScene.h"
#include "core/GameManager.h"
#include "demos/Demos.h"
#include "eng/core/Component.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "runner/PlayerController.h"
#include "runner/RunnerFeedback.h"
#include "ui/PauseMenu.h"

namespace demos {

namespace {

// Does the demo's one thing once the scene has shown for `after` seconds of real time.
class Cue : public eng::Behaviour {
 public:
  float after = 0.5f;
  bool pops = false;

 protected:
  void Update() override {
    if (weighAt_ > 0 && eng::Time::unscaledTime() >= weighAt_) {
      weighAt_ = 0;
      if (auto* gm = eng::FindObjectOfType<GameManager>(); gm && gm->playerController)
        RunnerFeedback::WeightChanged(-3, gm->playerController->transform());
    }
    if (done_ || eng::Time::unscaledTime() < after) return;
    done_ = true;
    if (!pops) {
      if (auto* menu = eng::FindObjectOfType<PauseMenu>()) menu->Pause();
      return;
    }
    auto* gm = eng::FindObjectOfType<GameManager>();
    if (!gm || !gm->playerController) return;
    const eng::Transform& girl = gm->playerController->transform();
    RunnerFeedback::Passed(FeedbackSpot::CurveGate, girl);
    RunnerFeedback::Finished(girl);
    weighAt_ = eng::Time::unscaledTime() + 0.45f;
  }

 private:
  bool done_ = false;
  float weighAt_ = 0;
};

void Build(eng::Scene& scene, bool pops) {
  content::RegisterAll();
  content::BuildMasterScene(scene);
  eng::GameObject::Create("Demo Cue")->AddComponent<Cue>()->pops = pops;
}

const DemoRegistration pause("pause", [](eng::Scene& s) { Build(s, false); });
const DemoRegistration popsDemo("pops", [](eng::Scene& s) { Build(s, true); });

}  // namespace

}  // namespace demos
