/*
 * Fills the mail fields and store link once in Start, then turns a star press into a mailto link
 * or the store link.
 */
#include "ui/RateUs.h"

#include "eng/platform/Application.h"
#include "ui/RatingSettings.h"
#include "ui/UrlEscape.h"

void RateUs::Start() {
  subject = RatingMailSubject();
  body = "Please give us your feedback";
  email = RatingSupportEmail();
  storeUrl = RatingOtherAppLink();
}

void RateUs::ClickStar(int id) {
  // The index counts from zero: the fourth star (3) still writes a mail, the fifth (4) opens the
  // link.
  if (id < 4) SendEmail();
  else OpenStoreUrl();
}

void RateUs::SendEmail() {
  eng::Application::OpenURL("mailto:" + MyEscapeURL(email) + "?subject=" + MyEscapeURL(subject) +
                            "&body=" + MyEscapeURL(body));
}

void RateUs::OpenStoreUrl() { eng::Application::OpenURL(storeUrl); }

std::string RateUs::MyEscapeURL(const std::string& text) const { return EscapeUrlComponent(text); }
