#pragma once
// The managers the start-up scene makes and that live until the app ends: the sound manager
// with its two sources and every clip, and the advert facade with its two controllers.
class SoundLightManager;

namespace content {

/// Builds them into the scene being built. The sound manager's object wakes when its clips are
/// made (a worker makes them while the start-up screen shows; at most half a second late).
void BuildLastingManagers();

/// The sound manager's object with both sources, asleep until `Wake`; its clips not yet given.
SoundLightManager* BuildSoundManager();

}  // namespace content
