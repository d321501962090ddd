#pragma once
// RateUsPanel: the rating prompt. Five stars; a press lights the stars up to it (or dims those
// above it), and 0.7 s later the prompt closes, opening the store page first for the fifth
// star. A feedback control writes a mail to the support address instead.
#include <string>
#include <vector>

#include "eng/async/Routine.h"
#include "eng/core/Ref.h"
#include "ui/UIController.h"

namespace eng::ui {
class Image;
}

class RateUsPanel : public UIController {
 public:
  // Set by the scene author: the lit star images, first star to fifth. A dimmed star rests at
  // local height kDimHeight, transparent and hidden.
  std::vector<eng::Ref<eng::ui::Image>> StartOn;

  static constexpr float kDimHeight = 38;

  /// A star button: `star` is its index, 0 (first) to 4 (fifth).
  void OnClickStar(int star);
  /// The feedback control: opens a mail to the support address.
  void SendEmail();

  // Read access for the bot and tests.
  int GetCurrentStar() const { return currentStar; }
  const std::string& GetSubject() const { return subject; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine StarUp(int star);
  eng::Routine StarDown(int star);
  void AffterCount();
  void OpenStoreUrl();
  std::string MyEscapeURL(const std::string& text) const;
  eng::ui::Image* Star(int i) const;

  int currentStar = 0;
  std::string storeUrl;
  std::string email;
  std::string subject;
  std::string body;
  eng::RoutineHandle starRoutine_;
};
