/*
 * A three-value state held as a 32-bit integer, numbered from 0.
 */
#pragma once
#include <cstdint>

enum class StateSpeenCoin : std::int32_t { Lock = 0, NeedGirl = 1, Ready = 2 };
