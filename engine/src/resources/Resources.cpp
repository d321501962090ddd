/*
 * Keeps one map from path to prefab, a name paired with a build function, and turns prefabs into
 * objects. Register fills the map and Load shares its entries, while Make returns a prefab that is
 * never entered. Instantiate runs the build function on a new root.
 */
#include "eng/resources/Resources.h"

#include <map>
#include <mutex>

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"

namespace eng {

namespace {
std::map<std::string, Prefab>& Registry() {
  // Built on first use, so registering during static initialization works in any order.
  static std::map<std::string, Prefab> r;
  return r;
}
}  // namespace

void Resources::Register(const std::string& path, PrefabBuilder build) {
  // Registering a path again replaces its entry; prefabs already loaded keep the old definition
  // alive.
  Registry()[path] = std::make_shared<PrefabDef>(PrefabDef{path, std::move(build)});
}

void Resources::Unregister(const std::string& path) { Registry().erase(path); }

Prefab Resources::Load(const std::string& path) {
  auto it = Registry().find(path);
  if (it == Registry().end()) {
    Log::Debug("Resources: nothing at '", path, "'");
    return nullptr;
  }
  return it->second;
}

bool Resources::Exists(const std::string& path) { return Registry().count(path) > 0; }

std::vector<std::string> Resources::Paths(const std::string& prefix) {
  std::vector<std::string> out;
  // The map is ordered, so paths come out sorted; an empty prefix matches them all.
  for (auto& [path, p] : Registry())
    if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
  return out;
}

Prefab Resources::Make(std::string name, PrefabBuilder build) {
  return std::make_shared<PrefabDef>(PrefabDef{std::move(name), std::move(build)});
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab) return nullptr;
  std::string name = prefab->path;
  // The object is named after the last path segment: "enemies/boss" gives "boss".
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
  // Built inactive so no Awake runs on a half-made tree; activated once complete.
  GameObject* root = GameObject::Create(name, parent);
  root->SetActive(false);
  if (prefab->build) prefab->build(*root);
  root->SetActive(true);
  return root;
}

GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent) {
  if (!prefab) return nullptr;
  std::string name = prefab->path;
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos) name = name.substr(slash + 1);
  GameObject* root = GameObject::Create(name, parent);
  root->SetActive(false);
  // Placed before building, so the build function and Awake already see this pose.
  root->transform().SetPositionAndRotation(position, rotation);
  if (prefab->build) prefab->build(*root);
  root->SetActive(true);
  return root;
}

}  // namespace eng
