/*
 * Reads and writes the TimeState of the current World, so a World must exist before any call.
 * While a fixed step runs, the plain time and delta calls switch to the fixed clock.
 */
#include "eng/core/Time.h"

#include "eng/core/World.h"

namespace eng {

namespace {
TimeState& T() { return World::Current().time(); }
}  // namespace

double Time::timeAsDouble() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// The floor keeps World::RunFixedSteps finite: it subtracts this value until the accumulator runs
// out.
void Time::SetFixedDeltaTime(float s) { T().fixedDeltaTime = s > 0.0001f ? s : 0.0001f; }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtime); }
long Time::frameCount() { return T().frameCount; }

}  // namespace eng
