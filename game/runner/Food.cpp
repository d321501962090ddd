/*
 * Scales a food's calories by its local x size: at MinSize 1, a scale of 2 doubles
 * DefaulCaloriesPerOne.
 */
#include "runner/Food.h"

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/core/Transform.h"

void Food::Awake() {
  if (MinSize <= 0) {
    eng::Log::Error("Food: '", gameObject().name, "' has MinSize ", MinSize, "; keeping Calories ", Calories);
    return;
  }
  // A bigger piece is worth more.
  Calories = DefaulCaloriesPerOne * transform().localScale().x / MinSize;
}
