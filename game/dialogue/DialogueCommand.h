#pragma once
// DialogueCommand: one typing command, tied to the visible character at which it acts.
#include <string>

#include "dialogue/DialogueCommandType.h"
#include "dialogue/TextAnimationType.h"

struct DialogueCommand {
  int position = 0;  // visible characters before it (0 = before the first one)
  DialogueCommandType type = DialogueCommandType::Pause;
  float floatValue = 0.0f;  // pause seconds, or characters per second
  std::string stringValue;
  TextAnimationType textAnimValue = TextAnimationType::none;

  bool operator==(const DialogueCommand&) const = default;
};
