/*
 * Keeps keys and events in time order so a clip can be sampled at a given moment. Adding a key
 * finds or creates the track for its bone path and inserts in place; length(), the binary searches
 * and the end tests in Sample all rely on the resulting order. Outside the keyed range Sample
 * holds the first or last value, and inside it blends the two neighbouring keys.
 */
#include "eng/anim/AnimationClip.h"

#include <algorithm>

namespace eng {

namespace {

// A key at exactly an existing time replaces its value, so inserted keys never share a time and
// Sample never divides by a zero interval.
template <class T>
void Insert(std::vector<Keyframe<T>>& keys, float time, T value) {
  auto it = std::lower_bound(keys.begin(), keys.end(), time, [](const Keyframe<T>& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == time) it->value = value;
  else keys.insert(it, {time, value});
}

// Index of the last key at or before `time`; the caller has handled the ends.
template <class T>
std::size_t KeyBefore(const std::vector<Keyframe<T>>& keys, float time) {
  // upper_bound finds the first key after `time`: with keys at 0, 1 and 2, time 1 finds index 2
  // and gives 1. Since `time` lies strictly inside the ends, index + 1 is valid too.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& k) { return t < k.time; });
  return static_cast<std::size_t>(it - keys.begin()) - 1;
}

template <class T>
float LastTime(const std::vector<Keyframe<T>>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace

float AnimationClip::length() const {
  // A positive explicit length wins, even when keys or events run past it.
  if (length_ > 0) return length_;
  float end = 0.0f;
  for (const BoneTrack& t : tracks_)
    end = std::max({end, LastTime(t.rotation), LastTime(t.position), LastTime(t.scale)});
  if (!events_.empty()) end = std::max(end, events_.back().time);
  return end;
}

BoneTrack& AnimationClip::Track(const std::string& path) {
  for (BoneTrack& t : tracks_)
    if (t.path == path) return t;
  tracks_.push_back({.path = path});
  return tracks_.back();
}

const BoneTrack* AnimationClip::FindTrack(const std::string& path) const {
  for (const BoneTrack& t : tracks_)
    if (t.path == path) return &t;
  return nullptr;
}

AnimationClip& AnimationClip::AddRotationKey(const std::string& path, float time, Quat rotation) {
  Insert(Track(path).rotation, time, glm::normalize(rotation));
  return *this;
}

AnimationClip& AnimationClip::AddEulerKey(const std::string& path, float time, Vec3 degrees) {
  return AddRotationKey(path, time, QuatFromEuler(degrees));
}

AnimationClip& AnimationClip::AddPositionKey(const std::string& path, float time, Vec3 position) {
  Insert(Track(path).position, time, position);
  return *this;
}

AnimationClip& AnimationClip::AddScaleKey(const std::string& path, float time, Vec3 scale) {
  Insert(Track(path).scale, time, scale);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
  // Unlike keys, events at equal times are all kept, in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, std::move(event));
  return *this;
}

Quat AnimationClip::Sample(const std::vector<Keyframe<Quat>>& keys, float time) {
  if (keys.empty()) return kQuatIdentity;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  std::size_t i = KeyBefore(keys, time);
  const auto& a = keys[i];
  const auto& b = keys[i + 1];
  return glm::slerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

Vec3 AnimationClip::Sample(const std::vector<Keyframe<Vec3>>& keys, float time) {
  // An empty scale track would give zero too, so Animator::Sample skips empty tracks.
  if (keys.empty()) return kVec3Zero;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  std::size_t i = KeyBefore(keys, time);
  const auto& a = keys[i];
  const auto& b = keys[i + 1];
  return glm::mix(a.value, b.value, (time - a.time) / (b.time - a.time));
}

}  // namespace eng
