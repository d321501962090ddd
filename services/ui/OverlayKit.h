#pragma once
// Small builders the stand-ins' overlays share (adverts, the consent form): a rect placed by
// anchors in reference-canvas units, and a centred, unclickable label.
#include <string>

#include "eng/core/Math.h"

namespace eng::ui {
class RectTransform;
class Text;
}  // namespace eng::ui

namespace services::overlay {

/// A child rect stretched between two anchors, at `pos` with `size` (reference-canvas units).
eng::ui::RectTransform* Box(eng::ui::RectTransform* parent, const char* name, eng::Vec2 anchorMin,
                            eng::Vec2 anchorMax, eng::Vec2 pos, eng::Vec2 size);
/// A child rect on one anchor point.
eng::ui::RectTransform* At(eng::ui::RectTransform* parent, const char* name, eng::Vec2 anchor, eng::Vec2 pos,
                           eng::Vec2 size);
/// A centred label that lets taps through (font size in reference-canvas units).
eng::ui::Text* Label(eng::ui::RectTransform* rt, const std::string& s, float size, eng::Vec4 colour, bool bold,
                     bool wrap = false);

}  // namespace services::overlay
