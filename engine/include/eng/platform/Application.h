#pragma once
// App-wide facts and services: versions, device, reachability, target frame rate, open-URL, quit.
// The platform backend fills the hooks; without one, safe answers are given.
#include <functional>
#include <optional>
#include <string>

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
 public:
  static std::string version();        // the game's version, "0.1.0"
  static std::string engineVersion();  // this engine layer's version
  static void SetVersion(std::string v);
  /// The game's name as the player sees it, "Glow Run".
  static std::string productName();
  static void SetProductName(std::string name);
  static bool isPlaying() { return true; }

  /// Frames per second the loop aims for; -1 means the platform default (vsync or 60).
  static int targetFrameRate();
  /// The rate the game asks for; ignored while a rate is pinned.
  static void SetTargetFrameRate(int fps);
  /// Pins the rate (the command line's `--fps`), so that the game's own requests do not
  /// override it; `std::nullopt` releases it and leaves the rate as it is.
  static void PinTargetFrameRate(std::optional<int> fps);
  static bool targetFrameRatePinned();

  static NetworkReachability internetReachability();
  /// Forces the answer (the --offline flag, tests); `std::nullopt`-like reset with `Reset`.
  static void ForceReachability(NetworkReachability r);
  static void ClearForcedReachability();

  static std::string deviceModel();
  static std::string deviceUniqueIdentifier();

  /// Opens `url` in the system's handler. Returns false (and logs) when it cannot.
  static bool OpenURL(const std::string& url);
  /// Whether the window has the keyboard focus (true without a window). The platform reports
  /// changes; every loss is counted, so a reader polling once a frame sees even a brief one.
  static bool isFocused();
  static void SetFocused(bool focused);
  static long focusLosses();

  /// Asks the loop to end after this frame.
  static void Quit();
  /// Whether Quit was called or a quit signal arrived since the last ClearQuit.
  static bool quitRequested();
  static void ClearQuit();
  /// From now on SIGINT and SIGTERM ask the loop to end after the frame it is in (as Quit does)
  /// instead of killing the process, so the caller can close its files. Process-wide.
  static void QuitOnSignals();
  /// The signal that asked to quit, 0 when none did.
  static int quitSignal();

  struct Hooks {
    std::function<bool(const std::string&)> openUrl;
    std::function<NetworkReachability()> reachability;
  };
  /// Sets the hooks that are given; empty ones leave the current hook in place.
  static void SetHooks(Hooks hooks);
  /// URLs the game asked to open, most recent last (kept for tests and the headless summary).
  static const std::string& lastOpenedUrl();
};

}  // namespace eng
