#include "ui/UIController.h"

#include "eng/core/GameObject.h"

// The panel work adds the close fade and the open counter; until then a panel simply shows or
// hides its object.
void UIController::_Active(bool active) { gameObject().SetActive(active); }
