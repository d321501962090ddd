#pragma once
// The markup of text labels: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>,
// <size=N> ... </size> (canvas units, or N% of the label's size), <b> ... </b> and
// <sprite name="..."> (one inline sprite). Anything else between < and > is ordinary text.
#include <string>
#include <string_view>
#include <vector>

#include "eng/core/Math.h"

namespace eng::ui {

struct RichChar {
  char32_t codepoint = 0;  // 0 for an inline sprite
  std::string sprite;      // the sprite's name, for an inline sprite
  bool hasColor = false;
  Vec4 color{1, 1, 1, 1};  // the innermost <color>, when hasColor
  float size = 0;          // the innermost <size> in canvas units; 0 = the label's size
  float sizePercent = 0;   // the innermost <size=N%>; 0 = none
  bool bold = false;
  bool isSprite() const { return !sprite.empty(); }
};

/// Splits UTF-8 `text` into characters with their styles. With `richText` false every
/// character, '<' included, is plain. Invalid UTF-8 bytes become U+FFFD.
std::vector<RichChar> ParseRichText(std::string_view text, bool richText = true);

/// Decodes one UTF-8 code point at `text[i]`, advancing `i` (invalid bytes give U+FFFD).
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

}  // namespace eng::ui
