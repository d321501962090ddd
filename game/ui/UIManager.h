#pragma once
// UIManager: the UI root.
#include "core/Singleton.h"

class UIManager : public Singleton<UIManager> {
 public:
};
