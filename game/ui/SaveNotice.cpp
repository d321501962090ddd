/*
 * Listens for save problems from Start to OnDestroy and turns each text into a timed banner.
 * shownAt_ is both the timer and the visible state: negative means hidden.
 */
#include "ui/SaveNotice.h"

#include "eng/core/GameObject.h"
#include "eng/core/Time.h"
#include "eng/storage/Preferences.h"
#include "eng/ui/Text.h"

void SaveNotice::Start() {
  eng::Ref<SaveNotice> self(this);
  // Told at once when the problem is already there (a read-only save is known at start-up).
  eng::Preferences::SetSaveProblemListener([self](const std::string& text) {
    if (self) self->Tell(text);
  });
}

// An empty listener replaces the one set in Start.
void SaveNotice::OnDestroy() { eng::Preferences::SetSaveProblemListener({}); }

void SaveNotice::Tell(const std::string& text) {
  if (text.empty()) {
    shownAt_ = -1;
    if (Banner) Banner->SetActive(false);
    return;
  }
  if (Message) Message->SetText(text);
  if (Banner) Banner->SetActive(true);
  // A further text restarts the full time. The unscaled clock keeps the banner timing out while
  // game time is stopped.
  shownAt_ = eng::Time::unscaledTime();
}

bool SaveNotice::Showing() const { return shownAt_ >= 0; }

void SaveNotice::Update() {
  // With showSeconds at 6, a banner shown at 10.0 goes at 16.0.
  if (shownAt_ < 0 || eng::Time::unscaledTime() - shownAt_ < showSeconds) return;
  shownAt_ = -1;
  if (Banner) Banner->SetActive(false);
}
