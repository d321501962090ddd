#pragma once
// GirlFriendAppearance: makes a girl model look like her record: body shape through blend
// shapes, skin colour through the body material, an outfit and a hair style stitched onto her
// skeleton, and a hair colour. The runner, the followers, the roster and spot girls and the
// shop's preview girl all carry it.
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "appearance/Stitcher.h"
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"
#include "eng/render/Material.h"
#include "eng/resources/Resources.h"
#include "eng/tween/Tween.h"
#include "progress/GirlBodyInformation.h"

namespace eng {
class Animator;
class GameObject;
class SkinnedMeshRenderer;
}  // namespace eng

class GirlFriendAppearance : public ComponentCore {
 public:
  // Blend-shape channels. The outfit meshes order theirs differently from the body.
  static constexpr int kBodyButt = 0, kBodyChest = 1, kBodyWeight = 2;
  static constexpr int kDressChest = 0, kDressButt = 1, kDressWeight = 2;
  // The outfit sits a little fuller than the body under it.
  static constexpr float kDressChestExtra = 10, kDressButtExtra = 15, kDressWeightExtra = 2;

  bool _isPlaying = false;
  eng::Ref<eng::SkinnedMeshRenderer> _BodyMesh;
  eng::Ref<eng::SkinnedMeshRenderer> _CurretDressMesh;  // the worn outfit's mesh, or Bra's
  float UpWeightSpeed = 0;
  float MinWeight = 0;
  float MaxWeight = 100;
  float weightTarget = 0;
  GirlBodyInformation bodyInfor;
  eng::Ref<eng::GameObject> currentSuit;  // the worn outfit, or Bra
  eng::Ref<eng::GameObject> currentHair;  // the worn hair style, or none
  eng::Ref<eng::GameObject> Bra;
  eng::Ref<eng::GameObject> Glass, Saxophone, Violon, ViolonStick, Giutar, GolfStick;
  eng::Ref<eng::Animator> _anim;  // floats "Weight" and "Flower"
  eng::Ref<eng::GameObject> avatar;  // the skeleton root that outfits, hair and shoes go on

  /// Takes `infor` and shows it whole.
  void SetUpGirl(const GirlBodyInformation& infor);
  /// Wears outfit `ID` of the shop's outfit list. An ID outside the list shows Bra instead and
  /// records -1 (logged once per ID).
  void SuitSwitch(int ID);
  /// Wears hair style `ID` of the shop's hair list, in its template's colour. An ID outside the
  /// list leaves her without hair and records -1 (logged once per ID).
  void HairSwitch(int ID);
  /// Body material := `newMat` (a null material keeps the current one); skin index := `index`.
  void SwapMaterial(eng::MaterialRef newMat, int index);
  /// The worn hair's material := `newMat`; nothing without hair or material.
  void SwapHairColorForNPC(eng::MaterialRef newMat);
  /// Adds `weight` to the weight target (clamped to [MinWeight, MaxWeight]) and eases the body
  /// there over 0.2 s of game time, restarting from the weight reached so far.
  void AtachWeight(float weight);
  /// Records the new bottom size (not an increment); shown by Attach.
  void AtachButtSize(float sizeAdd);
  /// Records the new chest size; shown by Attach.
  void AtachChestSize(float sizeAdd);
  /// Shows the recorded chest and bottom sizes on the body and the outfit.
  void Attach();
  /// Wears the pickup that `other` belongs to (its ItemWearAble, on it or above) and hides it.
  void SwapItem(eng::Component& other);
  /// Fits a copy of `Obj` (roller skates, the umbrella) to her skeleton; returns the piece, or
  /// null (logged) for an empty template.
  eng::GameObject* WearShose(const eng::Prefab& Obj);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void SetDressBlendShape();
  // Shows Bra as the worn piece.
  void WearBra();
  // Hides Bra, or destroys a worn outfit or hair style together with its stitched root.
  void TakeOff(const eng::Ref<eng::GameObject>& piece);
  // Clones `prefab` at the skeleton, stitches it and returns the stitched root's first child,
  // with the root's own skinned mesh removed. Null when nothing could be worn.
  eng::GameObject* Wear(const eng::Prefab& prefab, const std::string& what);
  // Logs `text` the first time `key` is met on this girl.
  void LogOnce(const std::string& key, const std::string& text);

  std::optional<Stitcher> stitcher;
  // The weight tween running now, as the core of its eng::Tween handle: the tween header stays
  // out of this one, which the runner and the followers include.
  eng::Tween weightAttach;
  std::set<std::string> logged_;
};
