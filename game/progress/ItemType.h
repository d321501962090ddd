#pragma once
// The kind of a shop item; its declared name is spliced into preference keys.
#include <cstdint>
#include <string_view>

enum class ItemType : std::int32_t { Hair = 0, Suit = 1 };

/// "Hair" or "Suit", exactly as declared.
inline std::string_view ItemTypeName(ItemType type) { return type == ItemType::Hair ? "Hair" : "Suit"; }
