#pragma once
// Device vibration: SDL haptics (the first haptic device's rumble) when one exists, otherwise
// one debug line per call. A test or a tool may stand in for the device.
#include <functional>

namespace eng {

class Vibration {
 public:
  /// Rumbles for `milliseconds`; returns whether a device did. Never throws; game thread.
  static bool Vibrate(int milliseconds);
  /// Sends every later request to `device` instead of SDL (tests count them); empty restores SDL.
  static void SetDevice(std::function<bool(int milliseconds)> device);
};

}  // namespace eng
