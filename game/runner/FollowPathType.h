#pragma once
#include <cstdint>

// Normal: the drag steers sideways. Line: on the tightrope the drag tilts instead.
enum class FollowPathType : std::int32_t { Normal = 0, Line = 1 };
