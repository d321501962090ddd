// Fuzz entry for the dialogue tag parser: libFuzzer runs it (tools/fuzz/run.sh dialogue), and every
// build makes it, with a plain driver where there is no libFuzzer (tests/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dialogue/DialogueUtility.h"
#include "eng/core/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Unknown names log on nearly every input; printing them would swamp the fuzzer's own output.
  eng::Log::SetStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string message(reinterpret_cast<const char*>(data), size);
  std::string text;
  const std::vector<DialogueCommand> commands = DialogueUtility::ProcessInputString(message, text);

  // Tags are only ever removed, and only tags make commands.
  if (text.size() > message.size()) std::abort();
  if (commands.empty() != (text == message)) std::abort();
  // Kinds come grouped in order, and each group runs in text order.
  for (std::size_t i = 1; i < commands.size(); ++i) {
    const DialogueCommand& a = commands[i - 1];
    const DialogueCommand& b = commands[i];
    if (b.type < a.type) std::abort();
    if (b.type == a.type && b.position < a.position) std::abort();
  }
  for (const DialogueCommand& c : commands) {
    if (c.position < 0 || !c.stringValue.empty()) std::abort();
    if (static_cast<int>(c.textAnimValue) < 0 || static_cast<int>(c.textAnimValue) > 2) std::abort();
  }
  return 0;
}
