/*
 * Two button kinds with fixed 32-bit values, 0 and 1.
 */
#pragma once
#include <cstdint>

enum class BtnType : std::int32_t { AdsLock = 0, AdsUnlock = 1 };
