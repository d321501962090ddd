/*
 * Builds the rects and labels that overlays are made of: Box places a child between two anchors,
 * At narrows that to one point, and Label puts text on an existing rect.
 */
#include "services/ui/OverlayKit.h"

#include "eng/core/GameObject.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"

namespace services::overlay {

eng::ui::RectTransform* Box(eng::ui::RectTransform* parent, const char* name, eng::Vec2 anchorMin,
                            eng::Vec2 anchorMax, eng::Vec2 pos, eng::Vec2 size) {
  eng::ui::RectTransform* rt = eng::ui::CreateUiObject(name, parent);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

eng::ui::RectTransform* At(eng::ui::RectTransform* parent, const char* name, eng::Vec2 anchor, eng::Vec2 pos,
                           eng::Vec2 size) {
  // Equal anchors span nothing, so the rect does not stretch with its parent and size is its full
  // extent.
  return Box(parent, name, anchor, anchor, pos, size);
}

eng::ui::Text* Label(eng::ui::RectTransform* rt, const std::string& s, float size, eng::Vec4 colour, bool bold,
                     bool wrap) {
  auto* text = rt->gameObject().AddComponent<eng::ui::Text>();
  text->SetText(s);
  text->SetFontSize(size);
  text->SetColor(colour);
  text->bold = bold;
  text->alignment = eng::ui::TextAnchor::MiddleCenter;
  text->wordWrapping = wrap;
  // Otherwise a label over a button could take the tap meant for the image below.
  text->raycastTarget = false;
  return text;
}

}  // namespace services::overlay
