#pragma once
// DialogueUtility: turns a message in the dialogue tag language into the text the label shows
// plus the typing commands (pauses, speed changes, animated stretches).
//
// Text is UTF-8 and is scanned as bytes. A command's position counts what the label will draw:
// one per code point outside markup, one per inline sprite tag, nothing for other markup.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue/DialogueCommand.h"
#include "dialogue/TextAnimationType.h"

class DialogueUtility {
 public:
  DialogueUtility() = delete;

  // Shared tail of the opening tags: the value runs from the colon to the first ">" on the line.
  static constexpr std::string_view REMAINDER_REGEX = "(.*?((?=>)|(/|$)))";

  // Writes `message` without its pause, speed and animation tags to `processedMessage` and returns
  // their commands: all pauses, then speed changes, then animation starts, then ends, each group
  // in text order. Other markup stays in the text. `processedMessage` may be `message` itself.
  static std::vector<DialogueCommand> ProcessInputString(std::string_view message, std::string& processedMessage);

 private:
  friend class DialogueUtilityTest;

  static constexpr std::array<std::pair<std::string_view, float>, 5> pauseDictionary{{
      {"tiny", 0.1f},
      {"short", 0.25f},
      {"normal", 0.666f},
      {"long", 1.0f},
      {"read", 2.0f},
  }};

  // Each appends the commands of its tag kind to `result` and returns `message` without those tags.
  static std::string HandlePauseTags(std::string_view message, std::vector<DialogueCommand>& result);
  static std::string HandleSpeedTags(std::string_view message, std::vector<DialogueCommand>& result);
  static std::string HandleAnimStartTags(std::string_view message, std::vector<DialogueCommand>& result);
  static std::string HandleAnimEndTags(std::string_view message, std::vector<DialogueCommand>& result);

  // A value's name in any letter case, or its number; anything else logs and gives none.
  static TextAnimationType GetTextAnimationType(std::string_view stringVal);
  // Visible characters before byte offset `index` (clamped to the message's length).
  static int VisibleCharactersUpToIndex(std::string_view message, std::size_t index);
};
