/*
 * Keeps the multiplier of the zone entered last; a collider with another tag leaves it unchanged,
 * so it holds between zones.
 */
#include "ui/LuckyBar.h"

#include "eng/core/GameObject.h"
#include "eng/physics/Physics2D.h"

void LuckyBar::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::GameObject& zone = other.gameObject();
  if (zone.CompareTag("x2")) MultiTime = 2;
  else if (zone.CompareTag("x3")) MultiTime = 3;
  else if (zone.CompareTag("x4")) MultiTime = 4;
  else if (zone.CompareTag("x5")) MultiTime = 5;
}
