/*
 * Holds the process-wide application state in one static object that the methods read and write
 * without a lock, so callers on several threads must arrange their own order. Reachability is
 * answered by the first source that has one: a forced value, then an installed hook, then a probe
 * of the system. A quit may come from code or from a signal; the two are stored apart and joined
 * when quitRequested() is asked.
 */
#include "eng/platform/Application.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <optional>
#include <random>

#include "eng/core/Log.h"
#include "eng/platform/Paths.h"

namespace eng {

namespace {
struct AppState {
  std::string version = "0.1.0";
  std::string productName = "Glow Run";
  int targetFrameRate = -1;
  bool targetFrameRatePinned = false;
  std::optional<NetworkReachability> forced;
  bool quit = false;
  bool focused = true;
  long focusLosses = 0;
  Application::Hooks hooks;
  std::string lastUrl;
};
// Built on first use, so a call made while other static objects are still being constructed finds
// it ready.
AppState& S() {
  static AppState s;
  return s;
}

// Written by the signal handler, so a plain sig_atomic_t outside AppState.
volatile std::sig_atomic_t gQuitSignal = 0;
// Stores the number and nothing else: a handler can interrupt code that holds a lock or is
// allocating. quitRequested() sees it at its next call.
extern "C" void OnQuitSignal(int signal) { gQuitSignal = signal; }

#ifdef __EMSCRIPTEN__
// The browser knows whether it is online.
NetworkReachability ProbeInterfaces() {
  const int online = MAIN_THREAD_EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
  return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
#else
// Reachable when any interface other than loopback is up and running.
NetworkReachability ProbeInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool up = false;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    // getifaddrs() lists interfaces without an address too, with a null ifa_addr.
    if (!i->ifa_addr) continue;
    unsigned flags = i->ifa_flags;
    // An interface can be up with no cable plugged in, hence IFF_RUNNING. Loopback would make
    // nearly every machine look connected.
    if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) up = true;
  }
  freeifaddrs(list);
  return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
#endif
}  // namespace

std::string Application::version() { return S().version; }
std::string Application::engineVersion() { return "eng-0.1"; }
void Application::SetVersion(std::string v) { S().version = std::move(v); }
std::string Application::productName() { return S().productName; }
void Application::SetProductName(std::string name) { S().productName = std::move(name); }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) {
  // While pinned, a request is dropped, not remembered: after a pin at 30, asking for 60 leaves
  // 30, and releasing the pin does not bring 60 back.
  if (!S().targetFrameRatePinned) S().targetFrameRate = fps;
}
void Application::PinTargetFrameRate(std::optional<int> fps) {
  S().targetFrameRatePinned = fps.has_value();
  if (fps) S().targetFrameRate = *fps;
}
bool Application::targetFrameRatePinned() { return S().targetFrameRatePinned; }

NetworkReachability Application::internetReachability() {
  if (S().forced) return *S().forced;
  if (S().hooks.reachability) return S().hooks.reachability();
  return ProbeInterfaces();
}
void Application::ForceReachability(NetworkReachability r) { S().forced = r; }
void Application::ClearForcedReachability() { S().forced.reset(); }

std::string Application::deviceModel() {
  std::ifstream f("/sys/devices/virtual/dmi/id/product_name");
  std::string model;
  if (f && std::getline(f, model) && !model.empty()) return model;
  return "Desktop";
}

std::string Application::deviceUniqueIdentifier() {
#ifdef __EMSCRIPTEN__
  // A browser has no machine id: one is drawn once and kept with the save.
  const std::string file = Paths::DataDir() + "/device-id";
  std::string kept;
  if (std::ifstream in(file); in && std::getline(in, kept) && !kept.empty()) return kept;
  std::random_device rd;
  // One byte more than the 32 digits, zeroed, so the array ends as a C string.
  char id[33] = {};
  for (int i = 0; i < 32; ++i) id[i] = "0123456789abcdef"[rd() % 16];
  std::ofstream(file) << id << '\n';
  // The temporary stream above is closed at the end of its statement, so the id is written before
  // the page is told to copy the files.
  Paths::FilesChanged();
  return id;
#else
  std::ifstream f("/etc/machine-id");
  std::string id;
  if (f && std::getline(f, id) && !id.empty()) return id;
  // gethostname() may cut a long name without ending it; the zeroed last byte, kept out of its
  // reach, ends the string.
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  return host;
#endif
}

bool Application::OpenURL(const std::string& url) {
  // Recorded before the hook runs, so lastOpenedUrl() shows the request even when it failed or had
  // no handler.
  S().lastUrl = url;
  if (S().hooks.openUrl) return S().hooks.openUrl(url);
  Log::Info("OpenURL (no platform handler): ", url);
  return false;
}
const std::string& Application::lastOpenedUrl() { return S().lastUrl; }

bool Application::isFocused() { return S().focused; }
void Application::SetFocused(bool focused) {
  // Counts the change from focused to unfocused, so a repeated false adds nothing.
  if (S().focused && !focused) ++S().focusLosses;
  S().focused = focused;
}
long Application::focusLosses() { return S().focusLosses; }

void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit || gQuitSignal != 0; }
// Both sources are cleared, since a signal number left behind would keep quitRequested() true.
void Application::ClearQuit() {
  S().quit = false;
  gQuitSignal = 0;
}
void Application::QuitOnSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}
int Application::quitSignal() { return gQuitSignal; }
void Application::SetHooks(Hooks hooks) {
  // Only the hooks given are replaced: the window and a test may each set their own.
  if (hooks.openUrl) S().hooks.openUrl = std::move(hooks.openUrl);
  if (hooks.reachability) S().hooks.reachability = std::move(hooks.reachability);
}

}  // namespace eng
