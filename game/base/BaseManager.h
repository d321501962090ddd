#pragma once
// BaseManager: the date base's spots.
#include "core/Singleton.h"
#include "eng/core/Ref.h"

namespace eng {
class Transform;
}

class BaseManager : public Singleton<BaseManager> {
 public:
  eng::Ref<eng::Transform> TF_BossStart;  // the man's start point
};
