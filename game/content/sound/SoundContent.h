#pragma once
// Every clip of the game, synthesised in code: the five music loops and the effects. Making them
// takes a few hundred milliseconds of one core, so the start-up screen has a worker make them
// while it shows, and hands them to the sound manager when they are done.
#include <string>
#include <utility>
#include <vector>

#include "eng/audio/AudioClip.h"

class SoundLightManager;

namespace content::sound {

inline constexpr float kMusicRms = 0.085f;   // about -21 dBFS: under the effects
inline constexpr float kEffectRms = 0.11f;   // about -19 dBFS

struct GameSounds {
  eng::AudioClipRef LoadingBG, RunBG, PlayBG, ShopBG, LobbyBG;
  eng::AudioClipRef Win, OufitChange, Bounce, DyeHair, Pop, Boing, Butt, Click;
  eng::AudioClipRef Eat, EatJunk, GlassBreak, Coin, Lose, Typing;

  /// Every clip with whether it is a music loop, in the order above.
  std::vector<std::pair<eng::AudioClipRef, bool>> All() const;
};

enum class MusicPart { Loading, Rest };
void MakeMusic(GameSounds& sounds, MusicPart part);
void MakeEffects(GameSounds& sounds);

/// Every clip, made on the calling thread.
GameSounds MakeSounds();

/// What the worker makes first (the loading music and the effects: what the start-up screen and
/// the first touches need) and what it makes after (the other four loops).
enum class Batch { First, Rest };
/// Starts making the clips on a worker thread (once per process; later calls do nothing).
void StartMaking();
/// True once the worker has made `batch` (false before StartMaking).
bool Ready(Batch batch);
/// The clips of `batch` (the others of the set empty), waiting for the worker when it is still
/// busy (it starts it when nobody did).
const GameSounds& Sounds(Batch batch);
/// Gives the sound manager the clips that `sounds` holds, as the scene author would; empty
/// ones leave the manager's as they are.
void Assign(SoundLightManager& manager, const GameSounds& sounds);

}  // namespace content::sound
