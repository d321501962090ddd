#pragma once
// GirlsManager: the girl models of the base.
#include <vector>

#include "core/Singleton.h"
#include "eng/core/Ref.h"

class GirlFriendAppearance;

class GirlsManager : public Singleton<GirlsManager> {
 public:
  std::vector<eng::Ref<GirlFriendAppearance>> Perfabs;          // set by the scene author
  std::vector<eng::Ref<GirlFriendAppearance>> currentGirlList;  // filled by the man's controller

  /// Sends every follower of `Perfabs` back to its start, in order.
  void ResetGirlsPos();
};
