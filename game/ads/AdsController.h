#pragma once
// AdsController: the ad facade.
#include "core/SingletonPersistent.h"

class AdsController : public SingletonPersistent<AdsController> {
 public:
};
