#pragma once
// FPSCounter: the frame rate averaged over the last frames, written into a label from a cache
// of number texts (no text is built per frame).
#include <map>
#include <string>
#include <vector>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng::ui {
class Text;
}

class FPSCounter : public ComponentCore {
 public:
  eng::Ref<eng::ui::Text> Text;  // set by the scene author
  std::map<int, std::string> CachedNumberStrings;

  int GetCurrentAveraged() const { return _currentAveraged; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  const std::string& Label(int average);

  std::vector<int> _frameRateSamples;
  int _cacheNumbersAmount = 300;
  int _averageFromAmount = 30;
  int _averageCounter = 0;
  int _currentAveraged = 0;
  std::string scratch_;
};
