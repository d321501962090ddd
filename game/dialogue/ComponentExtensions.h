#pragma once
// ComponentExtensions: helpers for behaviours that keep a handle to one of their routines.
#include "eng/async/Routine.h"
#include "eng/core/Component.h"

class ComponentExtensions {
 public:
  ComponentExtensions() = delete;

  // Stops `routine` on `value` if it is still running, and forgets it either way.
  static void EnsureRoutineStopped(eng::Behaviour& value, eng::RoutineHandle& routine);
};
