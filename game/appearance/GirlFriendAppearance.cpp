/*
 * Turns a body record into a visible girl. SetUpGirl copies the record into `bodyInfor`, then
 * applies body shape, outfit, hair with its colour, skin and finally the outfit's shape. Outfits
 * and hair are put on by Wear, which clones a template and stitches it to `avatar`, and removed by
 * TakeOff; Bra is a lasting object that is only shown and hidden. Later changes are written back
 * to `bodyInfor`, and an outfit or hair style that cannot be worn is recorded there as -1.
 */
#include "appearance/GirlFriendAppearance.h"

#include <vector>

#include "runner/ItemWearAble.h"
#include "core/GameManager.h"
#include "core/SoundLightManager.h"
#include "eng/anim/Animator.h"
#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Random.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/tween/Tween.h"
#include "progress/Helper.h"

namespace {

void SetChannel(eng::SkinnedMeshRenderer* mesh, int channel, float weight) {
  if (mesh) mesh->SetBlendShapeWeight(channel, weight);
}

template <class T>
bool InTable(int index, const std::vector<T>& table) {
  return index >= 0 && index < static_cast<int>(table.size());
}

// The store's shop lists and the flow manager's colour tables; empty while the world is being
// torn down.
const ShopData& ShopOf(Helper* hp) {
  // Static, so the reference handed back stays valid after the call when there is no store.
  static const ShopData none;
  return hp ? hp->Data : none;
}
const std::vector<::HairColor>& HairColours(GameManager* gm) {
  static const std::vector<::HairColor> none;
  return gm ? gm->HairColor : none;
}
const std::vector<Skin>& SkinColours(GameManager* gm) {
  static const std::vector<Skin> none;
  return gm ? gm->SkinColor : none;
}

}  // namespace

// The dressing methods also create the stitcher on demand, so a girl can be dressed before Awake
// has run.
void GirlFriendAppearance::Awake() { stitcher.emplace(); }

void GirlFriendAppearance::OnEnable() {
  // +1 four times in ten, -1 six times.
  float flower = eng::Random::Range(-5, 5) > 0 ? 1.0f : -1.0f;
  if (_anim) _anim->SetFloat("Flower", flower);
}

void GirlFriendAppearance::SetUpGirl(const GirlBodyInformation& infor) {
  bodyInfor = infor;
  SetChannel(_BodyMesh.Get(), kBodyWeight, bodyInfor.GirlFriendWeight);
  SetChannel(_BodyMesh.Get(), kBodyButt, bodyInfor.GirlButtSize);
  SetChannel(_BodyMesh.Get(), kBodyChest, bodyInfor.GirlChestSize);

  // Hides the old piece whichever branch follows. A stitched outfit is destroyed further down, by
  // TakeOff here or in SuitSwitch.
  if (currentSuit) currentSuit->SetActive(false);
  TakeOff(currentHair);
  currentHair = nullptr;

  if (bodyInfor.GirlDressIndex == -1) {
    // An outfit only hidden here would stay under the skeleton for good: it goes.
    if (currentSuit != Bra) TakeOff(currentSuit);
    WearBra();
  } else {
    if (!stitcher) stitcher.emplace();
    SuitSwitch(bodyInfor.GirlDressIndex);
  }

  // An index of -1 means no hair, and the old style is already off by now. If HairSwitch fails,
  // the colour step below still runs but finds no hair to paint.
  if (bodyInfor.GirlHairIndex != -1) {
    HairSwitch(bodyInfor.GirlHairIndex);
    const std::vector<::HairColor>& colours = HairColours(GM());
    int index = bodyInfor.GirlHairColorIndex;
    if (!InTable(index, colours)) {
      LogOnce("HairColor " + std::to_string(index), "GirlFriendAppearance: hair colour " + std::to_string(index) +
                                                        " is not in the table of " + std::to_string(colours.size()) +
                                                        (colours.empty() ? "; keeping the hair's own" : "; using 0"));
      // The replacement is stored as well as used: index 7 with a table of 5 becomes 0 in the
      // record. With an empty table the 7 stays, and the next test skips the colouring.
      if (!colours.empty()) index = bodyInfor.GirlHairColorIndex = 0;
    }
    if (InTable(index, colours)) SwapHairColorForNPC(colours[static_cast<size_t>(index)].material);
  }

  const std::vector<Skin>& skins = SkinColours(GM());
  int skin = bodyInfor.GirlSkinIndex;
  if (!InTable(skin, skins)) {
    LogOnce("Skin " + std::to_string(skin), "GirlFriendAppearance: skin colour " + std::to_string(skin) +
                                                " is not in the table of " + std::to_string(skins.size()) +
                                                (skins.empty() ? "; keeping the body's material" : "; using 0"));
    if (!skins.empty()) skin = 0;
  }
  // The skin index is recorded inside SwapMaterial, so a replaced index reaches the record there.
  if (InTable(skin, skins)) SwapMaterial(skins[static_cast<size_t>(skin)].material, skin);

  // WearBra picks the mesh but does not shape it, so the underwear gets its blend shapes from this
  // call.
  SetDressBlendShape();
}

// Every failure, whether an ID outside the list or a template that cannot be worn, leaves `worn`
// null and ends in WearBra. `currentSuit` therefore never keeps pointing at the removed outfit.
void GirlFriendAppearance::SuitSwitch(int ID) {
  TakeOff(currentSuit);  // Bra is hidden, an outfit destroyed
  currentSuit = nullptr;
  _CurretDressMesh = nullptr;
  bodyInfor.GirlDressIndex = ID;

  const std::vector<Item>& outfits = ShopOf(HP()).ClotherList.Items;
  eng::GameObject* worn = nullptr;
  if (!InTable(ID, outfits)) {
    LogOnce("Suit " + std::to_string(ID), "GirlFriendAppearance: outfit " + std::to_string(ID) +
                                              " is not in the shop's list of " + std::to_string(outfits.size()) +
                                              "; showing the underwear");
  } else {
    const std::string& path = outfits[static_cast<size_t>(ID)].ClotherObject;
    worn = Wear(eng::Resources::Load(path), "outfit " + std::to_string(ID) + " (" + path + ")");
  }
  if (worn) {
    currentSuit = worn;
    // Wear returns the child object that Stitcher put a renderer on, so the mesh is found on the
    // piece itself and not on its root.
    _CurretDressMesh = worn->GetComponent<eng::SkinnedMeshRenderer>();
  } else {
    bodyInfor.GirlDressIndex = -1;
    WearBra();
  }
  SetDressBlendShape();
}

void GirlFriendAppearance::HairSwitch(int ID) {
  TakeOff(currentHair);
  currentHair = nullptr;
  bodyInfor.GirlHairIndex = ID;
  if (!stitcher) stitcher.emplace();

  const std::vector<Item>& styles = ShopOf(HP()).HairList.Items;
  if (!InTable(ID, styles)) {
    LogOnce("Hair " + std::to_string(ID), "GirlFriendAppearance: hair style " + std::to_string(ID) +
                                              " is not in the shop's list of " + std::to_string(styles.size()) +
                                              "; no hair");
    bodyInfor.GirlHairIndex = -1;
    return;
  }
  const std::string& path = styles[static_cast<size_t>(ID)].ClotherObject;
  currentHair = Wear(eng::Resources::Load(path), "hair style " + std::to_string(ID) + " (" + path + ")");
  if (!currentHair) bodyInfor.GirlHairIndex = -1;
}

void GirlFriendAppearance::SwapMaterial(eng::MaterialRef newMat, int index) {
  if (_BodyMesh && newMat) _BodyMesh->SetMaterial(std::move(newMat));
  bodyInfor.GirlSkinIndex = index;
}

void GirlFriendAppearance::SwapHairColorForNPC(eng::MaterialRef newMat) {
  if (!currentHair || !newMat) return;
  if (auto* mesh = currentHair->GetComponent<eng::SkinnedMeshRenderer>()) mesh->SetMaterial(std::move(newMat));
}

void GirlFriendAppearance::AtachWeight(float weight) {
  // Steps add up on the target, not on the weight shown, so quick successive calls lose nothing.
  // With limits 0 and 100, a target of 95 plus 10 gives 100, and a following -20 gives 80.
  weightTarget = eng::Clamp(weightTarget + weight, MinWeight, MaxWeight);
  // Two running tweens would both write the same weight each frame, so the old one is stopped
  // first.
  weightAttach.Kill();
  eng::Ref<GirlFriendAppearance> self(this);
  // The tween reads its start from `bodyInfor` and writes each step back there, to the body, to
  // the animator and to the outfit, which keeps them in step. The elastic ease overshoots before
  // it settles, so the weight shown can briefly pass the target, even at MaxWeight. Both lambdas
  // test `self` because the girl may be destroyed while the tween runs.
  weightAttach = eng::Tweens::To(
                     [self] { return self ? self->bodyInfor.GirlFriendWeight : 0.0f; },
                     [self](float value) {
                       if (!self) return;
                       self->bodyInfor.GirlFriendWeight = value;
                       SetChannel(self->_BodyMesh.Get(), kBodyWeight, value);
                       if (self->_anim) self->_anim->SetFloat("Weight", value);
                       SetChannel(self->_CurretDressMesh.Get(), kDressWeight, value + kDressWeightExtra);
                     },
                     weightTarget, 0.2f)
                     .SetEase(eng::Ease::OutElastic)
                     .SetTarget(this);
}

void GirlFriendAppearance::AtachButtSize(float sizeAdd) { bodyInfor.GirlButtSize = sizeAdd; }

void GirlFriendAppearance::AtachChestSize(float sizeAdd) { bodyInfor.GirlChestSize = sizeAdd; }

void GirlFriendAppearance::Attach() {
  SetChannel(_BodyMesh.Get(), kBodyChest, bodyInfor.GirlChestSize);
  SetChannel(_BodyMesh.Get(), kBodyButt, bodyInfor.GirlButtSize);
  SetDressBlendShape();
}

void GirlFriendAppearance::SwapItem(eng::Component& other) {
  auto* item = other.GetComponentInParent<ItemWearAble>(/*includeInactive=*/true);
  if (!item) {
    eng::Log::Warning("GirlFriendAppearance: '", other.gameObject().name, "' is no wearable pickup");
    return;
  }
  if (item->itemType == ItemType::Suit) {
    SuitSwitch(item->ID);
    SetDressBlendShape();
  } else {
    // Any item type other than Suit is treated as a hair style.
    HairSwitch(item->ID);
  }
  item->gameObject().SetActive(false);
  if (GameManager* gm = GM()) gm->HapticAndSoundFeedBack(50, Clip(&SoundLightManager::OufitChange));
}

// No member keeps the returned piece, so changing outfit or hair does not remove it; that is left
// to the caller.
eng::GameObject* GirlFriendAppearance::WearShose(const eng::Prefab& Obj) {
  return Wear(Obj, "shoes");
}

// Adds the outfit's margins to the recorded sizes. With all three at 40, the chest channel gets
// 50, the bottom 55 and the weight 42. Must run after each change of outfit, because a new clone
// does not carry her sizes.
void GirlFriendAppearance::SetDressBlendShape() {
  if (!_CurretDressMesh) return;
  _CurretDressMesh->SetBlendShapeWeight(kDressChest, bodyInfor.GirlChestSize + kDressChestExtra);
  _CurretDressMesh->SetBlendShapeWeight(kDressButt, bodyInfor.GirlButtSize + kDressButtExtra);
  _CurretDressMesh->SetBlendShapeWeight(kDressWeight, bodyInfor.GirlFriendWeight + kDressWeightExtra);
}

// Does not remove what was worn before; callers do that first. Without a Bra object the mesh
// becomes null and SetDressBlendShape does nothing.
void GirlFriendAppearance::WearBra() {
  currentSuit = Bra;
  if (Bra) {
    Bra->SetActive(true);
    _CurretDressMesh = Bra->GetComponent<eng::SkinnedMeshRenderer>();
  } else {
    _CurretDressMesh = nullptr;
  }
}

// Leaves the caller's reference as it is, so callers reset or replace `currentSuit` or
// `currentHair` themselves.
void GirlFriendAppearance::TakeOff(const eng::Ref<eng::GameObject>& piece) {
  if (!piece) return;
  if (piece == Bra) {
    piece->SetActive(false);
    return;
  }
  // A worn piece is the first child of its stitched root under the skeleton: the root goes too.
  eng::GameObject* target = piece.Get();
  eng::Transform* parent = piece->transform().parent();
  // Only a parent directly under the avatar counts as a stitched root. Otherwise the piece alone
  // is destroyed, so that an unrelated parent is not taken with it.
  if (avatar && parent && parent->parent() == &avatar->transform()) target = &parent->gameObject();
  // Destruction waits for the end of the frame; hiding now keeps the old piece from being drawn
  // over its replacement.
  target->SetActive(false);
  eng::Destroy(target);
}

eng::GameObject* GirlFriendAppearance::Wear(const eng::Prefab& prefab, const std::string& what) {
  if (!prefab) {
    LogOnce("Template " + what, "GirlFriendAppearance: no template for " + what);
    return nullptr;
  }
  if (!avatar) {
    LogOnce("Avatar", "GirlFriendAppearance: '" + gameObject().name + "' has no avatar to dress");
    return nullptr;
  }
  if (!stitcher) stitcher.emplace();
  eng::Transform& skeleton = avatar->transform();
  eng::GameObject* clone = eng::Instantiate(prefab, skeleton.position(), skeleton.rotation());
  eng::GameObject* root = stitcher->Stitch(clone, avatar.Get());
  if (!root) return nullptr;
  if (auto* own = root->GetComponent<eng::SkinnedMeshRenderer>()) {
    own->SetEnabled(false);  // destroyed at the end of the frame, drawn no more from now
    eng::Destroy(own);
  }
  // Stitch empties the clone and adds one child per skinned mesh, so no children means nothing to
  // show. The root is destroyed here so that it does not linger under the skeleton.
  if (root->transform().childCount() == 0) {
    LogOnce("Empty " + what, "GirlFriendAppearance: the template of " + what + " has no skinned mesh");
    root->SetActive(false);
    eng::Destroy(root);
    return nullptr;
  }
  // With several meshes only the first is returned, so blend shapes and hair colour reach that one
  // alone. TakeOff still removes them all through the root.
  return &root->transform().GetChild(0)->gameObject();
}

void GirlFriendAppearance::LogOnce(const std::string& key, const std::string& text) {
  if (logged_.insert(key).second) eng::Log::Error(text);
}
