#pragma once
// DialogueCommandType: what a dialogue command does when typing reaches its character.

enum class DialogueCommandType { Pause = 0, TextSpeedChange = 1, AnimStart = 2, AnimEnd = 3 };
