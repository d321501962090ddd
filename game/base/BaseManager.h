#pragma once
// BaseManager: the date base's spots.
#include "core/Singleton.h"

class BaseManager : public Singleton<BaseManager> {
 public:
};
