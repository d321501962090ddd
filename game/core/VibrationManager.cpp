#include "core/VibrationManager.h"

#include "eng/platform/Vibration.h"
#include "eng/storage/Preferences.h"

void VibrationManager::Vibrate(int CuongDo) {
  // The settings menu stores 1 for on; any other stored value is off, and no value is on.
  if (eng::Preferences::GetInt("Haptic", 1) == 1) eng::Vibration::Vibrate(CuongDo);
}
