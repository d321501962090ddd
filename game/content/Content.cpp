#include "content/Content.h"

namespace content {

void RegisterAll() {
  // Areas add their registration here, in dependency order (materials before the prefabs that
  // use them).
}

}  // namespace content
