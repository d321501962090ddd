#pragma once
// The HUD of the game scene until the real panels exist: the level labels and progress bar of
// the UI manager, the coin balance, the lobby hint and the result card (StandInHud).
class GameManager;
class StandInHud;
class UIManager;

namespace content {

/// Builds the canvas into the scene being built and wires the labels and the bar into `ui`.
StandInHud* BuildStandInHud(UIManager& ui, GameManager& gm);

}  // namespace content
