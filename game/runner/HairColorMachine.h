#pragma once
// HairColorMachine: dyes worn hair its colour ("HairColor" volume).
#include "core/ComponentCore.h"
#include "core/HairColorTag.h"

class HairColorMachine : public ComponentCore {
 public:
  HairColorTag colorTag = HairColorTag::Color1;
};
