#include "core/VibrationManager.h"

// The haptics work fills this in (the "Haptic" setting and the device call).
void VibrationManager::Vibrate(int /*CuongDo*/) {}
