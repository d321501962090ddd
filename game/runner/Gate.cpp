/*
 * Draws a gate's look when the gate is enabled and applies its change to the player who touches
 * it. OnEnable picks a side, then a type through RandomTypeOfGate, then a size or a skin colour.
 * The gates of one level share its three type flags. Achievement later reads the data and index
 * left behind, so a random gate has to be enabled before it can be touched.
 */
#include "runner/Gate.h"

#include <string>

#include "core/GameManager.h"
#include "core/SoundLightManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/core/Transform.h"
#include "eng/render/ParticleSystem.h"
#include "eng/render/Renderer.h"
#include "level/MasterLevel.h"
#include "runner/PlayerController.h"

namespace {

void Show(const std::vector<eng::Ref<eng::GameObject>>& list, int i) {
  if (i >= 0 && i < int(list.size()) && list[std::size_t(i)]) list[std::size_t(i)]->SetActive(true);
}

void Tint(const eng::Ref<eng::ParticleSystem>& ps, eng::Vec4 colour) {
  if (ps) ps->startColor = colour;
}

// The level's flag for gates of `type`.
bool& Flag(MasterLevel& level, GateType type) {
  switch (type) {
    case GateType::Skin: return level.IsHaveSkin;
    case GateType::Butt: return level.IsHaveButt;
    default: return level.IsHaveChest;
  }
}

}  // namespace

MasterLevel* Gate::Level() const {
  GameManager* gm = GM();
  return gm ? gm->_MasterLevel.Get() : nullptr;
}

void Gate::OnEnable() {
  if (_isNeedRandomPos) {
    // Zero counts as left, so the gate moves 3 units along x one way or the other and never stays
    // put.
    const float side = eng::Random::Range(-10, 10) > 0 ? 1.0f : -1.0f;
    transform().SetPosition(transform().position() + eng::kVec3Right * (3.0f * side));
  }
  // An authored gate keeps its type, colour and size; only the side drawn above applies to it.
  if (_isDontNeedRandom) return;

  RandomTypeOfGate();
  if (data.type == GateType::Butt || data.type == GateType::Chest) {
    data.Size = eng::Random::Range(-5, 5) > 0 ? 50.0f : 80.0f;
    // Butt is 1 and Chest is 2, so taking 1 off gives slots 0 and 1 of the variant list.
    Show(data.Size > 0 ? data.Big : data.Small, int(data.type) - 1);
  } else {
    const float draw = eng::Random::Range(-30.0f, 30.0f);
    if (draw < 0) data.color = SkinColorTag::Dark;
    if (draw > 0) data.color = SkinColorTag::Light;
    GameManager* gm = GM();
    const std::vector<Skin>* skins = gm ? &gm->SkinColor : nullptr;
    int found = -1;
    for (std::size_t i = 0; skins && i < skins->size(); ++i)
      if ((*skins)[i].colorTag == data.color) {
        found = int(i);
        break;
      }
    if (found < 0) {
      // A scene without colour tables (a bare road) simply has plain gates.
      if (skins && !skins->empty())
        eng::Log::Warning("Gate: no skin colour ", int(data.color), " in the table; the gate keeps its look");
    } else {
      // Kept for Achievement, which looks the same entry up again at the touch.
      index = found;
      const Skin& skin = (*skins)[std::size_t(index)];
      Tint(LeftSmoke, skin.VFXColor);
      Tint(RightSmoke, skin.VFXColor);
      if (Mesh && skin.GateMaterial) Mesh->SetMaterial(skin.GateMaterial);
    }
  }
  Show(TitleBoard, int(data.type));
}

void Gate::RandomTypeOfGate() {
  MasterLevel* level = Level();
  // Three gates that all want a type of their own cannot all have one: the last keeps its own
  // instead of drawing for ever.
  if (level && level->IsHaveSkin && level->IsHaveButt && level->IsHaveChest) return;
  // Ends because the check above leaves at least one flag clear: with Skin and Butt taken, it
  // redraws until r reaches 20 or more.
  while (true) {
    const float r = eng::Random::Range(0.0f, 30.0f);
    if (r <= 0.0f || r >= 30.0f) return;
    const GateType type = r < 10 ? GateType::Skin : r < 20 ? GateType::Butt : GateType::Chest;
    if (!level) {
      data.type = type;
      return;
    }
    // A reference into the level, so setting it below also bars this type to later gates.
    bool& taken = Flag(*level, type);
    if (taken) continue;
    data.type = type;
    taken = true;
    return;
  }
}

void Gate::Achievement(PlayerController& player) {
  GameManager* gm = GM();
  switch (data.type) {
    case GateType::Chest:
      if (gm) gm->HapticAndSoundFeedBack(50, Clip(&SoundLightManager::Boing));
      player.indexUpSize = 1;
      // RunAnimUpDown scales its growth curve by ValueTarget, so it is set along with the size.
      player.ValueTarget = data.Size;
      player.AtachChestSize(data.Size);
      player.GateAnim(GateType::Chest, data.Size > 0);
      break;
    case GateType::Butt:
      if (gm) gm->HapticAndSoundFeedBack(50, Clip(&SoundLightManager::Butt));
      player.indexUpSize = 0;
      player.ValueTarget = data.Size;
      player.AtachButtSize(data.Size);
      player.GateAnim(GateType::Butt, data.Size > 0);
      break;
    case GateType::Skin: {
      if (gm) gm->HapticAndSoundFeedBack(50, Clip(&SoundLightManager::DyeHair));
      if (!gm || index < 0 || index >= int(gm->SkinColor.size())) {
        eng::Log::Warning("Gate: skin colour ", index, " is not in the table; the skin stays");
        break;
      }
      const Skin& skin = gm->SkinColor[std::size_t(index)];
      player.SwapMaterial(skin.material, index);
      if (player.SmokePopVFX) {
        player.SmokePopVFX->startColor = skin.VFXColor;
        player.SmokePopVFX->Play();
      }
      break;
    }
  }
}
