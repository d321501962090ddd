#pragma once
// VibrationManager: the haptics entry point.
#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

class VibrationManager : public ComponentCore {
 public:
  static inline eng::Ref<VibrationManager> Ins;  // set when the component is created

  /// Vibrates for `CuongDo` milliseconds when haptics are on.
  virtual void Vibrate(int CuongDo);

 protected:
  void Awake() override { Ins = this; }
};
