// The browser test's window into the engine: JSON answers the page reads between frames, through
// the module's exports (UTF8ToString(_glow_debug_touches())). Only in the web build.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/input/Input.h"
#include "eng/render/Camera.h"
#include "eng/storage/Preferences.h"

namespace {
std::string& Answer() {
  static std::string json;
  return json;
}
}  // namespace

/// The touches of the engine's last frame: [{"id", "x", "y", "phase"}], drawable pixels from the
/// bottom left, phase as TouchPhase's number.
extern "C" EMSCRIPTEN_KEEPALIVE const char* glow_debug_touches() {
  std::string& json = Answer();
  json = "[";
  if (eng::World* w = eng::World::TryCurrent())
    for (const eng::Touch& t : w->input().touches()) {
      char one[96];
      std::snprintf(one, sizeof one, "%s{\"id\": %d, \"x\": %.1f, \"y\": %.1f, \"phase\": %d}", json.size() > 1 ? ", " : "",
                    t.fingerId, t.position.x, t.position.y, static_cast<int>(t.phase));
      json += one;
    }
  json += "]";
  return json.c_str();
}

/// Where the main camera sees the first live object called `name`: {"x", "y"} in drawable pixels
/// from the bottom left, or null when there is no such object or no camera.
extern "C" EMSCRIPTEN_KEEPALIVE const char* glow_debug_screen_of(const char* name) {
  std::string& json = Answer();
  json = "null";
  eng::World* w = eng::World::TryCurrent();
  eng::Camera* camera = eng::Camera::main();
  if (!w || !camera || !name) return json.c_str();
  const std::string wanted = name;
  bool found = false;
  w->ForEachLiveObject([&](eng::GameObject& go) {
    if (found || !go.activeInHierarchy() || go.name != wanted) return;
    found = true;
    const eng::Vec3 p = camera->WorldToScreenPoint(go.transform().position());
    char out[64];
    std::snprintf(out, sizeof out, "{\"x\": %.1f, \"y\": %.1f}", p.x, p.y);
    json = out;
  });
  return json.c_str();
}

/// The whole number the save holds under `key`, or `missing` when it holds none.
extern "C" EMSCRIPTEN_KEEPALIVE int glow_debug_pref_int(const char* key, int missing) {
  return key && eng::Preferences::HasKey(key) ? eng::Preferences::GetInt(key, missing) : missing;
}
#endif
