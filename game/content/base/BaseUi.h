#pragma once
// The base's screen pieces: a ring and label over every spot, the floating joystick and its
// hint, the option panel of date actions and the advert offer's button.
#include <vector>

class BaseManager;
class ManController;
class SpeenCoinModul;
class UIManager;

namespace content::base {

/// Builds the base canvas and wires its pieces into the spots, the man and the UI root.
void BuildBaseUi(UIManager& ui, BaseManager& base, ManController& man, const std::vector<SpeenCoinModul*>& spots);

}  // namespace content::base
