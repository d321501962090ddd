#pragma once
// The road's content: segment templates ("Platforms/<class>"), obstacle layouts
// ("<folder>\Layout<n>"), obstacles, pickups, the weight sign and the finish flag.
#include <string>

#include "eng/core/Math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace content {

/// Registers every prefab of the road. Calling it again registers the same things again.
void RegisterLevelContent();

}  // namespace content

namespace content::level {

// Half-lengths of the segments (root in the middle, ends at ±half on the forward axis).
inline constexpr float kHalfStraight1 = 15;
inline constexpr float kHalfStraight2 = 18;
inline constexpr float kHalfSlope = 20;
inline constexpr float kHalfLine = 15;
inline constexpr float kHalfJumpShortest = 8;  // the jump segment is resized: 8, 12 or 16
inline constexpr float kHalfCurve = 20;
inline constexpr float kHalfDiameter = 30;
inline constexpr float kHalfGlass = 25;
inline constexpr float kHalfToTheMoon = 20;
inline constexpr float kHalfUpperStraight = 12;
inline constexpr float kHalfUpperSlope = 15;

// The finish flag stands this far before the road's front end (the assembler's fixed point).
inline constexpr float kFinishFlagBack = 6;
// Where the special items stand on a straight, and the umbrella before an upper road's end.
inline constexpr float kItemZ = 4;
inline constexpr float kSuitZ = -5;
inline constexpr float kUmbrellaBack = 4.5f;
// The height of the dip of a falling slope and of the top of a rising one.
inline constexpr float kDipY = -2.5f;
inline constexpr float kHumpY = 3.0f;
inline constexpr float kUpperHumpY = 2.5f;
// Jump pads follow each other at the length of one hop.
inline constexpr float kHopLength = 6;
// How many layouts each folder has.
inline constexpr int kLayoutsStraight1 = 4;
inline constexpr int kLayoutsPerFolder = 3;
inline constexpr int kHintLayouts = 2;

enum class FoodKind { Burger, Donut, Cake, Apple, Broccoli, Carrot };
/// A piece of food ("Food" volume, with its Food component) at `local` under `parent`;
/// `size` scales it and its calories.
eng::GameObject* AddFood(eng::Transform& parent, eng::Vec3 local, FoodKind kind, float size = 1.0f);
bool IsJunk(FoodKind kind);

/// The x of the curved slide's centre line at local z (0 outside the curve).
float CurveX(float z);

void RegisterSegments();
void RegisterProps();
void RegisterLayouts();

}  // namespace content::level
