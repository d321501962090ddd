#include "eng/platform/Vibration.h"

#include <SDL.h>

#include <mutex>

#include "eng/core/Log.h"

namespace eng {

namespace {

struct Haptics {
  std::mutex mutex;
  bool initTried = false;
  bool initOk = false;
  SDL_Haptic* device = nullptr;  // kept open for the process: opening can take a while
};

std::function<bool(int)>& StandIn() {
  static std::function<bool(int)> device;
  return device;
}

Haptics& State() {
  static Haptics h;
  return h;
}

// A device plugged in later is picked up on the next call.
SDL_Haptic* Device(Haptics& h) {
  if (!h.initTried) {
    h.initTried = true;
    h.initOk = SDL_WasInit(SDL_INIT_HAPTIC) != 0 || SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (!h.initOk) Log::Debug("Vibration: haptics unavailable (", SDL_GetError(), ")");
  }
  if (!h.initOk) return nullptr;
  if (h.device && SDL_HapticOpened(SDL_HapticIndex(h.device)) == 1) return h.device;
  h.device = nullptr;
  if (SDL_NumHaptics() <= 0) return nullptr;
  SDL_Haptic* d = SDL_HapticOpen(0);
  if (!d) return nullptr;
  if (SDL_HapticRumbleSupported(d) != SDL_TRUE || SDL_HapticRumbleInit(d) != 0) {
    SDL_HapticClose(d);
    return nullptr;
  }
  h.device = d;
  return d;
}

}  // namespace

bool Vibration::Vibrate(int milliseconds) {
  if (milliseconds <= 0) return false;
  try {
    if (StandIn()) return StandIn()(milliseconds);
    Haptics& h = State();
    std::lock_guard lock(h.mutex);
    SDL_Haptic* d = Device(h);
    if (d && SDL_HapticRumblePlay(d, 0.75f, Uint32(milliseconds)) == 0) return true;
    Log::Debug("Vibration: no haptic device; ", milliseconds, " ms not felt");
  } catch (...) {
    // A missing rumble must never reach the player.
  }
  return false;
}

void Vibration::SetDevice(std::function<bool(int)> device) { StandIn() = std::move(device); }

}  // namespace eng
