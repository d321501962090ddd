#pragma once
// Touches and the mouse. Screen coordinates are pixels with the origin at the bottom left, y up.
// The mouse acts as touch 0 when there is no touch screen; scripted sources feed the same path.
#include <deque>
#include <vector>

#include "eng/core/Math.h"

namespace eng {

/// Key codes the game names (SDL keycodes; printable keys are their ASCII code).
inline constexpr int kKeyEscape = 27;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};       // drawable pixels, origin bottom left
  Vec2 deltaPosition{0, 0};  // pixels moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

/// One raw event as a platform or a script gives it: pointer events carry the pointer's id and
/// drawable pixels, key events the key code in `id`.
struct InputEvent {
  enum Kind { Down, Move, Up, KeyDown, KeyUp } kind = Down;
  int id = 0;
  Vec2 position{0, 0};
  bool operator==(const InputEvent&) const = default;
};

/// Per-world input state: raw pointer events in, per-frame touches out.
class InputState {
 public:
  // Raw events from the platform or a script (any time between frames), in drawable pixels.
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);
  /// Whether the mouse (pointer id kMouseId) is reported as touch 0.
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  /// Keys are SDL keycodes (printable keys are their ASCII code, e.g. 'r').
  void KeyDown(int key);
  void KeyUp(int key);
  /// Any raw event, as the calls above take it.
  void Feed(const InputEvent& e);
  /// The raw events waiting for this frame's step 1, pointers first, then keys, each in the
  /// order given: what a recording keeps (replaying them with Feed gives the same frame).
  std::vector<InputEvent> Waiting() const;
  /// A modal overlay (an advert, a consent form) takes the pointer from the game while it is
  /// up: holds nest, and while any is held the game-facing `Input` reads see no touch and no
  /// button. The UI event system still reads the touches, so the overlay's own buttons work.
  void HoldGameInput() { ++gameHolds_; }
  void ReleaseGameInput() {
    if (gameHolds_ > 0) --gameHolds_;
  }
  bool gameInputHeld() const { return gameHolds_ > 0; }

  static constexpr int kMouseId = -1;

  // Frame step 1.
  void BeginFrame();
  void EndFrameInput();

  const std::vector<Touch>& touches() const { return touches_; }
  bool mouseHeld(int button) const { return button == 0 && mouseDown_; }
  bool mousePressedThisFrame(int button) const { return button == 0 && mousePressed_; }
  bool mouseReleasedThisFrame(int button) const { return button == 0 && mouseReleased_; }
  /// Drawable pixels, origin bottom left.
  Vec2 mousePosition() const { return mousePos_; }
  bool key(int k) const;
  bool keyPressedThisFrame(int k) const;

 private:
  struct Pointer {
    int id;
    Vec2 position;
    Vec2 lastReported;
    bool down = true;
    bool began = true;        // not yet reported as Began
    bool endedPending = false;  // released; report Ended after Began has been seen
  };
  struct RawEvent {
    enum Kind { Down, Move, Up } kind;
    int id;
    Vec2 position;
  };
  std::deque<RawEvent> raw_;
  std::vector<Pointer> pointers_;
  std::vector<Touch> touches_;
  bool mouseAsTouch_ = true;
  int gameHolds_ = 0;
  bool mouseDown_ = false, mousePressed_ = false, mouseReleased_ = false;
  Vec2 mousePos_{0, 0};
  std::vector<int> keys_, keysPressed_, keyEvents_;
};

/// Game-facing reads of the current world's input.
class Input {
 public:
  static int touchCount();
  /// Touch `index` of this frame (0 ≤ index < touchCount()).
  static Touch GetTouch(int index);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// Drawable pixels, origin bottom left.
  static Vec2 mousePosition();
  static bool GetKey(int key);
  static bool GetKeyDown(int key);
};

/// Plays pointer actions at given frames into a world's input: tests and the bot use it as a finger.
class ScriptedInput {
 public:
  struct Action {
    long frame;  // Time::frameCount of the frame whose step 1 feeds it
    enum Kind { Down, Move, Up } kind;
    int id;
    Vec2 position;
  };
  void Down(long frame, Vec2 p, int id = 0) { actions_.push_back({frame, Action::Down, id, p}); }
  void Move(long frame, Vec2 p, int id = 0) { actions_.push_back({frame, Action::Move, id, p}); }
  void Up(long frame, Vec2 p, int id = 0) { actions_.push_back({frame, Action::Up, id, p}); }
  /// A drag from `from` to `to` (drawable pixels): down at `frame`, moving over the next `frames`
  /// frames, released on the frame after.
  void Swipe(long frame, Vec2 from, Vec2 to, int frames, int id = 0);
  /// Feeds the actions due at `frame` (call from World::pollInput).
  void Feed(InputState& input, long frame);
  bool empty() const { return actions_.empty(); }

 private:
  std::vector<Action> actions_;
};

}  // namespace eng
