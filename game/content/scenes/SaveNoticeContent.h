#pragma once
// The banner that tells the player progress cannot be saved right now (SaveNotice), on a canvas
// of its own above the rest of the game scene.
class SaveNotice;

namespace content {

/// Builds the banner into the scene being built; hidden until the store has a problem.
SaveNotice* BuildSaveNotice();

}  // namespace content
