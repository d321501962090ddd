#pragma once
// Tweens of UI values, built on Tweens::To. Each one targets its component, so it dies quietly
// with it and Tweens::Kill(&component) stops it. Scales use Tweens::Scale on the Transform.
// Durations are seconds of game time (real time with SetUpdate(true)); positions and sizes are
// canvas units of the 1080×1920 reference.
#include "eng/tween/Tween.h"

namespace eng::ui {
class Image;
class Graphic;
class CanvasGroup;
class RectTransform;
}  // namespace eng::ui

namespace eng::Tweens {

/// The image's fill amount to `end` (0..1) over `duration` seconds.
Tween FillAmount(ui::Image& image, float end, float duration);
/// The graphic's colour alpha to `end` (0..1).
Tween Fade(ui::Graphic& graphic, float end, float duration);
/// The group's alpha to `end` (0..1).
Tween Fade(ui::CanvasGroup& group, float end, float duration);
/// The graphic's whole colour to `end` (RGBA, each 0..1).
Tween Color(ui::Graphic& graphic, Vec4 end, float duration);
/// The anchored position (canvas units) to `end`, or one axis of it.
Tween AnchorPos(ui::RectTransform& rect, Vec2 end, float duration);
Tween AnchorPosX(ui::RectTransform& rect, float end, float duration);
Tween AnchorPosY(ui::RectTransform& rect, float end, float duration);
/// The size delta (canvas units) to `end`.
Tween SizeDelta(ui::RectTransform& rect, Vec2 end, float duration);

}  // namespace eng::Tweens
