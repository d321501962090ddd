#pragma once
// PlayAction: one date action a spot offers, as the scene author lists it.
#include <cstdint>
#include <string>

#include "eng/core/Ref.h"
#include "eng/ui/Sprite.h"

namespace eng {
class ParticleSystem;
class Transform;
}  // namespace eng

struct PlayAction {
  eng::ui::SpriteRef PreviewSprite;  // the option button's picture
  std::string Title;                 // the button's title; part of the advert-count key
  std::int32_t NumberAds = 0;        // rewarded adverts before the action is free; 0: free
  std::string AnimParameter;         // the bool set on the man and the girl while it plays
  eng::Ref<eng::Transform> TF_BossPos;  // where the man stands during it
  eng::Ref<eng::ParticleSystem> Vfx;    // optional
  eng::Ref<eng::Transform> TF_Vfx_Pos;
};
