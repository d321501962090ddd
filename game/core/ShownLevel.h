#pragma once
// A stored level plus `ahead` (the level as the player counts it, the next one), held at the
// largest int instead of wrapping: a save near the 32-bit maximum must not overflow.
#include <climits>

inline int ShownLevel(int stored, int ahead = 1) { return stored > INT_MAX - ahead ? INT_MAX : stored + ahead; }
