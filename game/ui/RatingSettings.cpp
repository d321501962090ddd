/*
 * Reads the links and the support address from the settings on each call, keeping no copy.
 */
#include "ui/RatingSettings.h"

#include "eng/platform/Application.h"
#include "eng/platform/Settings.h"

std::string RatingStoreLink() { return eng::Settings::Text("store.link", "market://details?id=com.glowrun.game"); }

std::string RatingOtherAppLink() {
  return eng::Settings::Text("store.otherAppLink", "market://details?id=com.glowrun.puzzle");
}

std::string RatingSupportEmail() { return eng::Settings::Text("store.supportEmail", "support@glowrun.example"); }

// The parts are joined unescaped; both prompts escape the result when they put it into a mailto
// link.
std::string RatingMailSubject() {
  return eng::Application::productName() + "_" + eng::Application::version() + "_" +
         eng::Application::deviceUniqueIdentifier() + "_" + eng::Application::deviceModel();
}
