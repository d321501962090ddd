#pragma once
// The start-up scene "SplashScene": a soft drifting backdrop, the title, the loading bar and
// the version, the loading component, and the managers that outlive it (sound, adverts).
namespace eng {
class Scene;
}

namespace content {

inline constexpr const char* kSplashScene = "SplashScene";

/// Registers the start-up scene's builder. Called by RegisterAll.
void RegisterSplashScene();
/// Builds the start-up scene into `scene` (the one being built).
void BuildSplashScene(eng::Scene& scene);
/// With `on`, the loading bar takes a second instead of 10–15 s (development and tests).
void SetFastStart(bool on);

}  // namespace content
