/*
 * Stops a behaviour's routine and leaves the caller holding an empty handle.
 */
#include "dialogue/ComponentExtensions.h"

void ComponentExtensions::EnsureRoutineStopped(eng::Behaviour& value, eng::RoutineHandle& routine) {
  if (routine) value.StopRoutine(routine);
  routine = eng::RoutineHandle();
}
