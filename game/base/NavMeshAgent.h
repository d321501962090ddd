#pragma once
// NavMeshAgent: the man's navigation agent. The game only switches it on while he walks and off
// during an action and after the base; it is never given a destination, so it moves nothing.
#include "eng/core/Component.h"

class NavMeshAgent : public eng::Behaviour {};
