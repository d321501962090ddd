#include "content/scenes/LastingManagers.h"

#include "content/ads/AdServices.h"
#include "content/sound/SoundContent.h"
#include "core/SoundLightManager.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"

namespace content {

namespace {

constexpr float kLongestWait = 0.5f;  // real seconds the start-up screen lets the worker have

// Wakes the sound manager once the worker has made the clips, or waits for them after
// kLongestWait, so the loading music is never far behind the first frame.
class WakeWithClips : public eng::Behaviour {
 public:
  eng::Ref<SoundLightManager> manager;

 protected:
  void Update() override {
    waited_ += eng::Time::unscaledDeltaTime();
    if (!sound::Ready() && waited_ < kLongestWait) return;
    if (SoundLightManager* m = manager.Get()) {
      sound::Assign(*m, sound::Sounds());
      m->gameObject().SetActive(true);
    }
    eng::Destroy(&gameObject());
  }

 private:
  float waited_ = 0;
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
