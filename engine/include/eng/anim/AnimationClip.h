#pragma once
// A keyframed clip of bone motion, built in code. Bones are named by a path relative to the
// animator's object ("avatar/hips/spine"); the empty path is that object itself.
#include <memory>
#include <string>
#include <vector>

#include "eng/core/Math.h"

namespace eng {

/// A call to a hook registered on the animator (see Animator::AddEventHook), at a clip time.
struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::string function;
  int intParameter = 0;
  float floatParameter = 0.0f;
  std::string stringParameter;
};

template <class T>
struct Keyframe {
  float time = 0.0f;  // seconds into the clip
  T value{};
};

/// The keys of one bone. An empty channel leaves that part of the bone alone.
struct BoneTrack {
  std::string path;
  std::vector<Keyframe<Quat>> rotation;  // local rotation
  std::vector<Keyframe<Vec3>> position;  // local position
  std::vector<Keyframe<Vec3>> scale;     // local scale
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string clipName = {}, bool looping = false) : name(std::move(clipName)), loop(looping) {}

  std::string name;
  bool loop = false;

  /// Seconds: the length set with SetLength, else the time of the last key or event.
  float length() const;
  /// Fixes the length in seconds (a looping clip wraps there); 0 goes back to the last key.
  void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0; }

  /// Adds or replaces the key of `path` at `time` seconds. Keys stay sorted by time.
  AnimationClip& AddRotationKey(const std::string& path, float time, Quat rotation);
  /// Same, with Euler angles in degrees (z, then x, then y).
  AnimationClip& AddEulerKey(const std::string& path, float time, Vec3 degrees);
  /// Local position in the parent's units, and local scale as factors.
  AnimationClip& AddPositionKey(const std::string& path, float time, Vec3 position);
  AnimationClip& AddScaleKey(const std::string& path, float time, Vec3 scale);
  /// Adds an event; events stay sorted by time.
  AnimationClip& AddEvent(AnimationEvent event);
  AnimationClip& AddEvent(float time, std::string function) { return AddEvent({.time = time, .function = std::move(function)}); }

  const std::vector<BoneTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationEvent>& events() const { return events_; }
  /// The track of `path`, or null.
  const BoneTrack* FindTrack(const std::string& path) const;

  /// Channel values at `time` seconds: linear between keys (rotations slerped), held past the ends.
  static Quat Sample(const std::vector<Keyframe<Quat>>& keys, float time);
  static Vec3 Sample(const std::vector<Keyframe<Vec3>>& keys, float time);

 private:
  BoneTrack& Track(const std::string& path);
  std::vector<BoneTrack> tracks_;
  std::vector<AnimationEvent> events_;
  float length_ = 0.0f;
};

using AnimationClipRef = std::shared_ptr<const AnimationClip>;

}  // namespace eng
