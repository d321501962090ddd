#pragma once
// ObjectPooler: hands out reusable objects by tag. Each pool is filled from its prefab when the
// pooler starts; a request when every object is out reuses the oldest one handed out.
#include <deque>
#include <string>
#include <vector>

#include "eng/core/Component.h"
#include "eng/core/Math.h"
#include "eng/core/Ref.h"
#include "eng/resources/Resources.h"

namespace eng {
class GameObject;
}

class ObjectPooler : public eng::Behaviour {
 public:
  static inline eng::Ref<ObjectPooler> Instance;  // the pooler created last

  struct Pool {
    std::string tag;
    eng::Prefab prefab;
    int size = 10;
  };
  std::vector<Pool> pools;  // set by the scene author

  /// An object of pool `tag`, activated at the world pose given; null (logged) for an unknown tag.
  eng::GameObject* SpawnFromPool(const std::string& tag, eng::Vec3 position, eng::Quat rotation);
  /// Objects of pool `tag` (out and idle); 0 for an unknown tag.
  int PoolSize(const std::string& tag) const;

 protected:
  void Awake() override;

 private:
  struct Filled {
    std::string tag;
    std::deque<eng::Ref<eng::GameObject>> queue;  // the next one to hand out first
  };
  Filled* Find(const std::string& tag);
  const Filled* Find(const std::string& tag) const;
  std::vector<Filled> filled_;
};
