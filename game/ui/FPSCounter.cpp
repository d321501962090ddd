/*
 * Averages per-frame rates over a ring of samples and shows the result. Awake builds the number
 * texts and sizes the ring; until it has run, Update finds no samples and returns.
 */
#include "ui/FPSCounter.h"

#include "eng/core/Math.h"
#include "eng/core/Time.h"
#include "eng/ui/Text.h"

void FPSCounter::Awake() {
  for (int n = 0; n < _cacheNumbersAmount; ++n) CachedNumberStrings[n] = std::to_string(n);
  _frameRateSamples.assign(std::size_t(_averageFromAmount), 0);
}

void FPSCounter::Update() {
  const float dt = eng::Time::unscaledDeltaTime();
  // A frame that took no real time has no rate; it is left out of the average.
  if (dt <= 0 || _frameRateSamples.empty()) return;
  _frameRateSamples[std::size_t(_averageCounter)] = eng::RoundToInt(1.0f / dt);
  long sum = 0;
  for (int s : _frameRateSamples) sum += s;
  // The divisor is the full window even while slots are still zero, so a first frame at 60 reads
  // 60 / 30 = 2.
  const int average = eng::RoundToInt(float(sum) / float(_averageFromAmount));
  _averageCounter = (_averageCounter + 1) % _averageFromAmount;
  _currentAveraged = average;
  if (Text) Text->SetText(Label(average));
}

const std::string& FPSCounter::Label(int average) {
  if (average > 0 && average < _cacheNumbersAmount) return CachedNumberStrings[average];
  if (average < 0) scratch_ = "< 0";
  else if (average > _cacheNumbersAmount) scratch_ = "> " + std::to_string(_cacheNumbersAmount);
  else scratch_ = "-1";
  // The reference into scratch_ holds only until the next call that rewrites it.
  return scratch_;
}
