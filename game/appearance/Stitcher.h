#pragma once
// Stitcher: moves a separately rigged model (an outfit, a hair style, shoes) onto a girl. The
// model is put under her skeleton root and each of its skinned meshes is rebuilt on her own
// bones, matched by name.
#include <string>
#include <unordered_map>
#include <vector>

#include "eng/core/Ref.h"
#include "eng/core/Transform.h"

namespace eng {
class GameObject;
class SkinnedMeshRenderer;
}  // namespace eng

class Stitcher {
 public:
  // Every transform of one skeleton by name. Filled depth first, each transform before its
  // children: when a name comes again, the later transform wins.
  class TransformCatalog : public std::unordered_map<std::string, eng::Ref<eng::Transform>> {
   public:
    explicit TransformCatalog(eng::Transform& root);

   private:
    void Catalog(eng::Transform& transform);
  };

  class DictionaryExtensions {
   public:
    /// The transform stored under `key`, or null when there is none (or it was destroyed).
    static eng::Transform* Find(const TransformCatalog& source, const std::string& key);
  };

  /// Stitches `sourceClothing` (a fresh clone, consumed) onto the skeleton root `targetAvatar`
  /// and returns the clothing root, whose children are then the rebuilt mesh objects in the
  /// order their meshes were found. Null (logged) when either is missing.
  eng::GameObject* Stitch(eng::GameObject* sourceClothing, eng::GameObject* targetAvatar);

 private:
  void AddChild(eng::GameObject& source, eng::Transform& parent);
  eng::SkinnedMeshRenderer* AddSkinnedMeshRenderer(const eng::SkinnedMeshRenderer& source, eng::GameObject& parent);
  std::vector<eng::Ref<eng::Transform>> TranslateTransforms(const std::vector<eng::Ref<eng::Transform>>& sources,
                                                            const TransformCatalog& transformCatalog);
};
