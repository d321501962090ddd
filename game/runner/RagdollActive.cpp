#include "runner/RagdollActive.h"

// The runner work fills this in.
void RagdollActive::ActiveRagdoll(bool /*_isActive*/) {}
