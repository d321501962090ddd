#pragma once
// TextAnimInfo: a stretch of visible characters that keeps moving after it is typed.
#include "dialogue/TextAnimationType.h"

struct TextAnimInfo {
  int startIndex = 0;
  int endIndex = 0;  // one past the last character of the stretch
  TextAnimationType type = TextAnimationType::none;

  bool Contains(int index) const { return startIndex <= index && index < endIndex; }
  bool operator==(const TextAnimInfo&) const = default;
};
