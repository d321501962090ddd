#pragma once
// Helper: the progress store.
#include "core/Singleton.h"

class Helper : public Singleton<Helper> {
 public:
};
