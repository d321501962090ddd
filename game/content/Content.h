#pragma once
// Everything a scene author would make: registers prefabs, scene builders and painted sprites.
// Each content area adds its own Register* call to RegisterAll.

namespace content {

/// Registers every prefab and scene of the game. Call once per process before loading scenes;
/// calling again re-registers the same things.
void RegisterAll();

}  // namespace content
