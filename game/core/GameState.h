#pragma once
#include <cstdint>

// ChanGai is declared but never entered: the base runs in Win.
enum class GameState : std::int32_t { Lobby = 0, Ingame = 1, Revice = 2, Win = 3, ChanGai = 4 };
