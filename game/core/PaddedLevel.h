#pragma once
// A level number as the level events write it: decimal, left-padded with "0" to three digits.
#include <cstdio>
#include <string>

inline std::string PaddedLevel(int level) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", level);
  return text;
}
