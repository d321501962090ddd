#pragma once
// Food: a piece of food on the road ("Food" volume). Eating it moves the weight by its calories.
#include "eng/core/Component.h"
#include "runner/FoodType.h"

class Food : public eng::Behaviour {
 public:
  FoodType type = FoodType::JunkFood;
  float Calories = 0;              // worked out when the piece is made, from its size
  float DefaulCaloriesPerOne = 0;  // calories of a piece of MinSize
  float MinSize = 1;               // the local x scale of the smallest piece

 protected:
  void Awake() override;
};
