#include "content/scenes/LastingManagers.h"

#include "content/ads/AdServices.h"
#include "content/sound/SoundContent.h"
#include "core/Loading.h"
#include "core/SoundLightManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"

namespace content {

namespace {

constexpr float kLongestWait = 0.5f;  // real seconds the start-up screen lets the worker have

// Hands the sound manager its clips as the worker makes them: it wakes with the loading music and
// the effects (waiting for them after kLongestWait, so the music is never far behind the first
// frame) and gets the other loops before the game scene comes in. It looks after the tweens have
// run (LateUpdate): the frame whose bar fills lets the game scene in at its end, and the game's
// first road asks for the lobby music on the next frame's start.
class WakeWithClips : public eng::Behaviour {
 public:
  eng::Ref<SoundLightManager> manager;

 protected:
  void LateUpdate() override {
    waited_ += eng::Time::unscaledDeltaTime();
    SoundLightManager* m = manager.Get();
    if (!m) {
      eng::Destroy(&gameObject());
      return;
    }
    if (!woken_ && (sound::Ready(sound::Batch::First) || waited_ >= kLongestWait)) {
      sound::Assign(*m, sound::Sounds(sound::Batch::First));
      m->gameObject().SetActive(true);
      woken_ = true;
    }
    // The loading bar lets the game scene in at the end of a frame; its music must be here by then.
    const Loading* loading = Loading::Ins.Get();
    const bool gameComing = !loading || loading->masterLoad().allowSceneActivation();
    if (woken_ && (sound::Ready(sound::Batch::Rest) || gameComing)) {
      sound::Assign(*m, sound::Sounds(sound::Batch::Rest));
      eng::Destroy(&gameObject());
    }
  }

 private:
  float waited_ = 0;
  bool woken_ = false;
};

}  // namespace

SoundLightManager* BuildSoundManager() {
  eng::GameObject* go = eng::GameObject::Create("SoundLightManager");
  go->SetActive(false);
  auto* music = eng::GameObject::Create("Music", &go->transform())->AddComponent<eng::AudioSource>();
  music->loop = true;
  music->playOnAwake = false;
  music->volume = 0;
  auto* effects = eng::GameObject::Create("Effects", &go->transform())->AddComponent<eng::AudioSource>();
  effects->playOnAwake = false;
  auto* manager = go->AddComponent<SoundLightManager>();
  manager->_musicSource = music;
  manager->_effectSource = effects;
  manager->transitionDuration = 1.0f;
  return manager;
}

void BuildLastingManagers() {
  sound::StartMaking();
  SoundLightManager* sound = BuildSoundManager();
  eng::GameObject::Create("Sound Clips")->AddComponent<WakeWithClips>()->manager = sound;

  // The advert facade, its controllers, remote configuration and consent; the fetch starts here.
  StartAdServices(false);
}

}  // namespace content
