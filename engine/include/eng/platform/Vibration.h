#pragma once
// Device vibration: SDL haptics (the first haptic device's rumble) when one exists, otherwise
// one debug line per call.
namespace eng {

class Vibration {
 public:
  /// Rumbles for `milliseconds`; returns whether a device did. Never throws; game thread.
  static bool Vibrate(int milliseconds);
};

}  // namespace eng
