/*
 * Moves clothing onto another skeleton by matching bone names. Stitch catalogues the avatar's
 * transforms, collects the clothing's skinned meshes, empties the clothing object under the
 * avatar, then rebuilds each mesh on a new child whose bones are the avatar's. The clothing object
 * passed in is changed and returned as the root of the result.
 */
#include "appearance/Stitcher.h"

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/render/SkinnedMeshRenderer.h"

Stitcher::TransformCatalog::TransformCatalog(eng::Transform& root) { Catalog(root); }

void Stitcher::TransformCatalog::Catalog(eng::Transform& transform) {
  // Names are the keys, so where two transforms share one, the last visited, parents before
  // children, wins.
  insert_or_assign(transform.gameObject().name, eng::Ref<eng::Transform>(&transform));
  for (int i = 0; i < transform.childCount(); ++i) Catalog(*transform.GetChild(i));
}

eng::Transform* Stitcher::DictionaryExtensions::Find(const TransformCatalog& source, const std::string& key) {
  auto it = source.find(key);
  return it == source.end() ? nullptr : it->second.Get();
}

eng::GameObject* Stitcher::Stitch(eng::GameObject* sourceClothing, eng::GameObject* targetAvatar) {
  if (!sourceClothing || !targetAvatar) {
    eng::Log::Error("Stitcher: nothing to stitch", sourceClothing ? " onto (no avatar)" : " (no clothing)");
    return nullptr;
  }
  // Built before the clothing joins the avatar; otherwise its own bones, which bear the same
  // names, would replace the avatar's in the catalogue.
  TransformCatalog catalog(targetAvatar->transform());
  // Collected before AddChild takes the clothing's own skeleton and mesh objects away.
  std::vector<eng::SkinnedMeshRenderer*> meshes =
      sourceClothing->GetComponentsInChildren<eng::SkinnedMeshRenderer>(/*includeInactive=*/true);
  AddChild(*sourceClothing, targetAvatar->transform());
  // The old renderers can still be read here because their destruction waits for the end of the
  // frame.
  for (eng::SkinnedMeshRenderer* mesh : meshes) {
    eng::SkinnedMeshRenderer* rebuilt = AddSkinnedMeshRenderer(*mesh, *sourceClothing);
    rebuilt->bones = TranslateTransforms(mesh->bones, catalog);
  }
  return sourceClothing;
}

void Stitcher::AddChild(eng::GameObject& source, eng::Transform& parent) {
  source.transform().SetParent(&parent, /*keepWorld=*/true);
  // Destroying is deferred to the end of the frame. Until then the old pieces would still be
  // the first children and would draw in their own bind pose, so they leave at once.
  for (eng::Transform* child : source.transform().Children()) {
    child->gameObject().SetActive(false);
    child->SetParent(nullptr, /*keepWorld=*/false);
    eng::Destroy(&child->gameObject());
  }
}

eng::SkinnedMeshRenderer* Stitcher::AddSkinnedMeshRenderer(const eng::SkinnedMeshRenderer& source,
                                                           eng::GameObject& parent) {
  eng::GameObject* object = eng::GameObject::Create(source.gameObject().name, &parent.transform());
  auto* renderer = object->AddComponent<eng::SkinnedMeshRenderer>();
  renderer->sharedMesh = source.sharedMesh;
  renderer->materials = source.materials;
  return renderer;
}

std::vector<eng::Ref<eng::Transform>> Stitcher::TranslateTransforms(const std::vector<eng::Ref<eng::Transform>>& sources,
                                                                    const TransformCatalog& transformCatalog) {
  std::vector<eng::Ref<eng::Transform>> bones;
  bones.reserve(sources.size());
  for (const eng::Ref<eng::Transform>& source : sources) {
    eng::Transform* bone = source ? DictionaryExtensions::Find(transformCatalog, source->gameObject().name) : nullptr;
    // A bone without a match is kept as a null entry, since the mesh refers to bones by position
    // and skipping one would shift all that follow.
    bones.emplace_back(bone);
  }
  return bones;
}
