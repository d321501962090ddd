#pragma once
// Prefabs: factories registered under a resource path ("Platforms/Straight1", "WeightSign").
// Loading a missing path gives nothing, never an exception.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Math.h"

namespace eng {

class GameObject;
class Transform;

/// Builds the content of a fresh root object (components and children).
using PrefabBuilder = std::function<void(GameObject& root)>;

struct PrefabDef {
  std::string path;
  PrefabBuilder build;
};
/// A template to instantiate; empty when nothing was found.
using Prefab = std::shared_ptr<const PrefabDef>;

class Resources {
 public:
  /// Registers (or replaces) the prefab at `path`. Process-wide.
  static void Register(const std::string& path, PrefabBuilder build);
  static void Unregister(const std::string& path);
  /// The prefab at `path`, or empty (logged at debug level only: callers decide if it matters).
  static Prefab Load(const std::string& path);
  static bool Exists(const std::string& path);
  static std::vector<std::string> Paths(const std::string& prefix = {});
  /// A prefab not registered under any path (a template made in code for one scene).
  static Prefab Make(std::string name, PrefabBuilder build);
};

/// A fresh object tree from `prefab` under `parent` (or the current scene's root); null for an
/// empty prefab. The root is named after the last part of the prefab's path.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, Vec3 position, Quat rotation, Transform* parent = nullptr);

}  // namespace eng
