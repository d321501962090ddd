#pragma once
// HairColorMachine: dyes worn hair its colour ("HairColor" volume).
#include "core/ComponentCore.h"
#include "core/HairColorTag.h"

class GirlFriendAppearance;

class HairColorMachine : public ComponentCore {
 public:
  HairColorTag colorTag = HairColorTag::Color1;

  /// Dyes `girl`'s worn hair this machine's colour; a girl without hair is left alone.
  void Achievement(GirlFriendAppearance& girl);
};
