/*
 * Builds the test girl and her wearables in code, so no asset files are needed. MakeSkeleton makes
 * the bones and MakeSkinned hangs a mesh on them; the girl and each registered prefab go through
 * the same two, which is why their bones correspond by index. The constructor registers the
 * prefabs, fills the shop lists and colour tables, then wires the girl while she is inactive and
 * activates her last. The destructor takes the prefabs out of the resource table again.
 */
#include "AppearanceFixture.h"

#include "core/GameManager.h"
#include "eng/render/SkinnedMeshRenderer.h"
#include "eng/resources/Resources.h"
#include "progress/Helper.h"
#include "support/GameManagerRig.h"

namespace appearancetest {

namespace {
// Must list each path the constructor registers, as the destructor unregisters from this list.
const std::vector<std::string> kPrefabs = {"Test/Suit0", "Test/Suit1", "Test/Hair0", "Test/Hair1", "Test/Shoes"};
}

std::vector<eng::Transform*> MakeSkeleton(eng::Transform& parent, const std::string& rootName) {
  eng::GameObject* top = eng::GameObject::Create(rootName, &parent);
  auto* hips = eng::GameObject::Create("hips", &top->transform());
  hips->transform().SetLocalPosition({0, 1, 0});
  auto* spine = eng::GameObject::Create("spine", &hips->transform());
  spine->transform().SetLocalPosition({0, 0.3f, 0});
  auto* head = eng::GameObject::Create("head", &spine->transform());
  head->transform().SetLocalPosition({0, 0.4f, 0});
  auto* leg = eng::GameObject::Create("leg", &hips->transform());
  leg->transform().SetLocalPosition({0.1f, -0.5f, 0});
  return {&hips->transform(), &spine->transform(), &head->transform(), &leg->transform()};
}

eng::SkinnedMeshRenderer* MakeSkinned(eng::Transform& parent, const std::string& name,
                                      const std::vector<eng::Transform*>& bones, const std::vector<std::string>& channels,
                                      eng::MaterialRef material) {
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->name = name;
  // Expects the hips first: their parent is the skeleton's top object.
  eng::Transform* top = bones.front()->parent();
  for (size_t b = 0; b < bones.size(); ++b) {
    // One vertex on each bone, at the bone; bind poses relative to the skeleton's root.
    eng::Vec3 at = top->InverseTransformPoint(bones[b]->position());
    mesh->positions.push_back(at);
    // Undoes the bone's rest position, so the vertex sits at the bone's own origin and moves with
    // it. A pure translation is enough because the skeleton is built without rotation or scale.
    mesh->bindPoses.push_back(glm::translate(eng::Mat4(1.0f), -at));
    eng::BoneWeight w;
    w.boneIndex[0] = static_cast<int>(b);
    mesh->boneWeights.push_back(w);
  }
  // One triangle over the first three vertices, so at least three bones are needed.
  mesh->indices = {0, 1, 2};
  // The order of the names sets the channel indices, which the tests read by number.
  for (const std::string& c : channels) mesh->AddBlendShape(c, std::vector<eng::Vec3>(bones.size(), eng::Vec3(0, 0, 0.01f)));
  mesh->RecalculateBounds();
  auto* object = eng::GameObject::Create(name, &parent);
  auto* skin = object->AddComponent<eng::SkinnedMeshRenderer>();
  skin->sharedMesh = mesh;
  skin->materials = {std::move(material)};
  skin->bones.assign(bones.begin(), bones.end());
  return skin;
}

// The factory is kept beyond this call, so it captures the name and material by value. Each piece
// brings its own skeleton, which the wearer must exchange for the girl's bones.
void RegisterWearable(const std::string& path, const std::string& meshName, eng::MaterialRef material) {
  eng::Resources::Register(path, [meshName, material](eng::GameObject& r) {
    std::vector<eng::Transform*> copy = MakeSkeleton(r.transform(), "Armature");
    MakeSkinned(r.transform(), meshName, copy, {"Chest", "Butt", "Weight"}, material);
  });
}

AppearanceTest::AppearanceTest() {
  suitMaterial = eng::MakeMaterial({.name = "Suit"});
  hairMaterial = eng::MakeMaterial({.name = "HairTemplate"});
  RegisterWearable("Test/Suit0", "Suit0Mesh", suitMaterial);
  RegisterWearable("Test/Suit1", "Suit1Mesh", suitMaterial);
  RegisterWearable("Test/Hair0", "Hair0Mesh", hairMaterial);
  RegisterWearable("Test/Hair1", "Hair1Mesh", hairMaterial);
  RegisterWearable("Test/Shoes", "ShoesMesh", suitMaterial);

  hp = eng::GameObject::Create("Helper")->AddComponent<Helper>();
  // Position and ID agree in both lists, so either reading of an index finds the same item.
  hp->Data.ClotherList.Items = {Item{.ID = 0, .ClotherObject = "Test/Suit0"}, Item{.ID = 1, .ClotherObject = "Test/Suit1"}};
  hp->Data.HairList.Items = {Item{.ID = 0, .ClotherObject = "Test/Hair0"}, Item{.ID = 1, .ClotherObject = "Test/Hair1"}};
  gm = PlaceGameManager([&](GameManager& g) {
    g.helper = hp;
    const char* skinNames[3] = {"Dark", "Normal", "Light"};
    for (int i = 0; i < 3; ++i) {
      skins[i] = eng::MakeMaterial({.name = std::string("Skin") + skinNames[i]});
      hairColours[i] = eng::MakeMaterial({.name = "HairColour" + std::to_string(i)});
      // Table position, tag and array index are all i, so a test can compare a shown material with
      // skins[i] or hairColours[i].
      g.SkinColor.push_back({.colorTag = static_cast<SkinColorTag>(i), .material = skins[i]});
      g.HairColor.push_back({.colorTag = static_cast<HairColorTag>(i), .material = hairColours[i]});
    }
  });

  root = eng::GameObject::Create("Girl");
  // Kept inactive while the fields are set, so that the component first becomes active with its
  // animator and meshes in place.
  root->SetActive(false);
  bones = MakeSkeleton(root->transform(), "avatar");
  body = MakeSkinned(root->transform(), "Body", bones, {"Butt", "Chest", "Weight"}, skins[1]);
  // Chest and Butt are swapped against the body; underwear and wearables share this order.
  bra = MakeSkinned(root->transform(), "Bra", bones, {"Chest", "Butt", "Weight"}, suitMaterial);
  animator = AddAnimator(*root);
  girl = root->AddComponent<GirlFriendAppearance>();
  girl->avatar = &bones.front()->parent()->gameObject();
  girl->_BodyMesh = body;
  girl->Bra = &bra->gameObject();
  // She starts out in her underwear, with it recorded as the current outfit.
  girl->currentSuit = girl->Bra;
  girl->_CurretDressMesh = bra;
  GiveAnimator(*girl, animator);
  girl->MinWeight = 0;
  girl->MaxWeight = 100;
  root->SetActive(true);
}

AppearanceTest::~AppearanceTest() {
  for (const std::string& p : kPrefabs) eng::Resources::Unregister(p);
}

// The avatar starts with the hips as its one child, so whatever else hangs there was put on.
// Removed pieces still count until the frame ends; the underwear is the avatar's sibling and is
// not seen here.
std::vector<eng::GameObject*> AppearanceTest::Worn() const {
  std::vector<eng::GameObject*> out;
  eng::Transform& avatar = girl->avatar->transform();
  for (int i = 0; i < avatar.childCount(); ++i) {
    eng::GameObject& child = avatar.GetChild(i)->gameObject();
    if (child.name != "hips") out.push_back(&child);
  }
  return out;
}

// Relies on bones and kBones running in parallel; an unknown name gives null.
eng::Transform* AppearanceTest::Bone(const std::string& name) const {
  for (size_t i = 0; i < kBones.size(); ++i)
    if (kBones[i] == name) return bones[i];
  return nullptr;
}

}  // namespace appearancetest
