#include "ui/DisplayCoin.h"

// The coin display work writes the short form into its label here.
void DisplayCoin::UpdateCoinText() {}
