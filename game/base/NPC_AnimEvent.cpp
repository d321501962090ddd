/*
 * Lets animation clips move and show the props of the bar and café figures. On Awake the component
 * binds its methods to the animator beside it, so an animation event with a matching name runs the
 * method. The glass hooks act only in the ChanGai game state, while the café and bar hooks swap
 * this figure's props against those held by the base manager.
 */
#include "base/NPC_AnimEvent.h"

#include <utility>

#include "base/BaseManager.h"
#include "core/GameManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Transform.h"

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// Works on the object's own active flag, so a second identical event hides the prop again.
void Toggle(const eng::Ref<eng::GameObject>& go) {
  if (go) go->SetActive(!go->activeSelf());
}

}  // namespace

void NPC_AnimEvent::Awake() {
  if (auto* animator = GetComponent<eng::Animator>()) Bind(*animator);
}

void NPC_AnimEvent::Bind(eng::Animator& animator) {
  using Hook = void (NPC_AnimEvent::*)();
  const std::pair<const char*, Hook> hooks[] = {
      {"AttachGlassToHand", &NPC_AnimEvent::AttachGlassToHand},
      {"DropGlassOnTable", &NPC_AnimEvent::DropGlassOnTable},
      {"ActiveCaffeNPC", &NPC_AnimEvent::ActiveCaffeNPC},
      {"UnacticCaffeNPC", &NPC_AnimEvent::UnacticCaffeNPC},
      {"ActiveBarGlass", &NPC_AnimEvent::ActiveBarGlass},
      {"UnActiveBarGlass", &NPC_AnimEvent::UnActiveBarGlass},
      {"ActiveBarGlassWithBoss", &NPC_AnimEvent::ActiveBarGlassWithBoss},
  };
  // Each hook captures this Ref and tests it before the call, so an event arriving after the
  // component is gone does nothing.
  eng::Ref<NPC_AnimEvent> self(this);
  for (const auto& [name, hook] : hooks)
    animator.AddEventHook(name, std::function<void()>([self, hook = hook] {
                            if (self) (self.Get()->*hook)();
                          }),
                          this);
}

void NPC_AnimEvent::AttachGlassToHand() {
  GameManager* gm = GM();
  if (!gm || gm->CurrentGameState != GameState::ChanGai || !Glass || !GlassAttach) return;
  Glass->transform().SetParent(GlassAttach.Get(), true);
  // Zeroing the local pose after reparenting puts the glass exactly on the attach point.
  Glass->transform().SetLocalPosition(eng::Vec3(0));
  Glass->transform().SetLocalRotation(eng::kQuatIdentity);
}

void NPC_AnimEvent::DropGlassOnTable() {
  GameManager* gm = GM();
  if (!gm || gm->CurrentGameState != GameState::ChanGai || !Glass) return;
  Glass->transform().SetParent(&transform(), true);
  Glass->transform().SetLocalRotation(eng::kQuatIdentity);
}

void NPC_AnimEvent::ActiveCaffeNPC() {
  Show(CaffeNPC, true);
  // The leading :: names the class, because inside this component BaseManager is the accessor
  // being called.
  if (::BaseManager* base = BaseManager()) Show(base->CaffeMale, false);
}

void NPC_AnimEvent::UnacticCaffeNPC() {
  Show(CaffeNPC, false);
  if (::BaseManager* base = BaseManager()) Show(base->CaffeMale, true);
}

void NPC_AnimEvent::ActiveBarGlass() {
  Toggle(BarGlass);
  if (::BaseManager* base = BaseManager()) {
    Show(base->NPCBarGlass1, false);
    Show(base->NPCBarGlass2, false);
  }
}

void NPC_AnimEvent::UnActiveBarGlass() { Show(BarGlass, false); }

void NPC_AnimEvent::ActiveBarGlassWithBoss() {
  Toggle(BarGlassBoss);
  if (::BaseManager* base = BaseManager()) {
    Show(base->NPCBarGlass1, false);
    Show(base->NPCBarGlass2, false);
  }
}
