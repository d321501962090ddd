#pragma once
// GirlsManager: girl models of the base.
#include "core/Singleton.h"

class GirlsManager : public Singleton<GirlsManager> {
 public:
};
