#pragma once
// What the game scene adds for sound and touch: the haptics manager and the settings menu.
namespace content {

/// Builds both into the scene being built.
void BuildMasterSceneSound();

}  // namespace content
