#pragma once
// TextAnimationType: the motion of a marked stretch of dialogue text.

enum class TextAnimationType { none = 0, shake = 1, wave = 2 };
