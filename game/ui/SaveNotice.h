#pragma once
// SaveNotice: tells the player, once and plainly, that progress cannot be saved right now (a
// full disk, a read-only save), in a banner that goes after a few seconds; it goes at once when
// saving works again. The words are the store's (eng::Preferences::SaveProblem).
#include <string>

#include "core/ComponentCore.h"
#include "eng/core/Ref.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Text;
}

class SaveNotice : public ComponentCore {
 public:
  eng::Ref<eng::GameObject> Banner;  // set by the scene author; hidden while all is saved
  eng::Ref<eng::ui::Text> Message;
  float showSeconds = 6;  // real seconds the banner stays

  /// Shows `text`, or hides the banner when it is empty (what the store's listener calls).
  void Tell(const std::string& text);
  bool Showing() const;

 protected:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

 private:
  double shownAt_ = -1;  // Time::unscaledTime when shown; -1 while hidden
};
