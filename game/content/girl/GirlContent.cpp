/*
 * Puts the girl and her wearables together from skeletons, skinned meshes and components, and
 * registers a builder for each under its prefab path. The girl's parts are gathered in a GirlModel
 * first, and DressAppearance then copies them into the look component. A wearable takes a shorter
 * path: every built object gets a fresh skeleton, while its mesh comes from a cache.
 */
#include "content/girl/GirlContent.h"

#include <map>

#include "appearance/GirlFriendAppearance.h"
#include "content/girl/GirlAnimations.h"
#include "content/girl/GirlPalette.h"
#include "eng/anim/Animator.h"
#include "eng/render/BlobShadow.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/resources/Resources.h"

namespace content::girl {

namespace {

std::vector<eng::Ref<eng::Transform>> BoneList(const std::array<eng::Transform*, kBoneCount>& bones) {
  return {bones.begin(), bones.end()};
}

eng::SkinnedMeshRenderer* AddSkin(eng::Transform& parent, const std::string& name, eng::MeshRef mesh,
                                  std::vector<eng::MaterialRef> materials,
                                  const std::array<eng::Transform*, kBoneCount>& bones) {
  eng::GameObject* go = eng::GameObject::Create(name, &parent);
  auto* skin = go->AddComponent<eng::SkinnedMeshRenderer>();
  skin->sharedMesh = std::move(mesh);
  skin->materials = std::move(materials);
  skin->bones = BoneList(bones);
  return skin;
}

// Wearable meshes are built once and shared by every copy.
eng::MeshRef MeshOf(const Wearable& w) {
  // The name alone is the key, so two wearables with one name would share the mesh built first. A
  // mesh that comes back empty is asked for again on the next call.
  static std::map<std::string, eng::MeshRef> cache;
  eng::MeshRef& m = cache[w.name];
  if (!m) m = w.mesh();
  return m;
}

}  // namespace

std::string WearablePrefab(const Wearable& w) { return "Clothes/" + w.name; }

GirlModel BuildGirlModel(eng::GameObject& root) {
  GirlModel m;
  m.bones = BuildSkeleton(root.transform(), "avatar");
  // The avatar object is found as the parent of bone 0, so bone 0 has to stay the top of the
  // skeleton.
  m.avatar = &m.bones[0]->parent()->gameObject();
  m.body = AddSkin(root.transform(), "Body", BodyMesh(), {SkinMaterial(SkinColorTag::Normal), FaceMaterial()}, m.bones);
  m.bra = &AddSkin(root.transform(), "Bra", UnderwearMesh(), {UnderwearMaterial()}, m.bones)->gameObject();
  auto bone = [&m](Bone b) -> eng::Transform& { return *m.bones[static_cast<size_t>(b)]; };
  m.props = AddProps(bone(Bone::hand_R), bone(Bone::hand_L), bone(Bone::chest));
  m.animator = root.AddComponent<eng::Animator>();
  m.animator->controller = GirlAnimatorController();
  auto* shadow = root.AddComponent<eng::BlobShadow>();
  shadow->radius = 0.36f;
  shadow->opacity = 0.38f;
  return m;
}

void DressAppearance(GirlFriendAppearance& girl, const GirlModel& model) {
  girl.avatar = model.avatar;
  girl._BodyMesh = model.body;
  girl.Bra = model.bra;
  // The underwear doubles as the current suit, and its renderer as the dress mesh, so both fields
  // are filled before an outfit is put on.
  girl.currentSuit = model.bra;
  girl._CurretDressMesh = model.bra->GetComponent<eng::SkinnedMeshRenderer>();
  girl._anim = model.animator;
  girl.Glass = model.props.Glass;
  girl.Saxophone = model.props.Saxophone;
  girl.Violon = model.props.Violon;
  girl.ViolonStick = model.props.ViolonStick;
  girl.Giutar = model.props.Giutar;
  girl.GolfStick = model.props.GolfStick;
  girl.MinWeight = 0;
  girl.MaxWeight = 100;
  girl.UpWeightSpeed = 1;
}

void BuildWearable(eng::GameObject& root, const Wearable& w) {
  std::array<eng::Transform*, kBoneCount> bones = BuildSkeleton(root.transform(), "Armature");
  AddSkin(root.transform(), w.name, MeshOf(w), w.materials(), bones);
}

void RegisterGirlContent() {
  eng::Resources::Register(kGirlPrefab, [](eng::GameObject& root) { AddGirl<GirlFriendAppearance>(root); });
  // Loops over pointers to the lists, not copies, because the registered lambdas keep a reference
  // to w and need the elements to outlive them.
  for (const std::vector<Wearable>* list : {&Outfits(), &HairStyles()})
    for (const Wearable& w : *list)
      eng::Resources::Register(WearablePrefab(w), [&w](eng::GameObject& root) { BuildWearable(root, w); });
  eng::Resources::Register(kPatinShosePrefab, [](eng::GameObject& root) { BuildWearable(root, RollerSkates()); });
  eng::Resources::Register(kUmbrellaPrefab, [](eng::GameObject& root) { BuildWearable(root, Umbrella()); });
}

}  // namespace content::girl
