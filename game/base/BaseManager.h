#pragma once
// BaseManager: the date base's spots.
#include "core/Singleton.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
class Transform;
}

class BaseManager : public Singleton<BaseManager> {
 public:
  eng::Ref<eng::Transform> TF_BossStart;  // the man's start point
  bool _isUnlockfull = false;             // every spot is open
  eng::Ref<eng::GameObject> AdsHolder;    // the advert-unlock offer of the base
};
