#pragma once
// Where the rating prompts send the player: the store links and the support address are
// settings ("store.link", "store.otherAppLink", "store.supportEmail"); the mail's subject names
// the app, its version and the device.
#include <string>

std::string RatingStoreLink();
std::string RatingOtherAppLink();
std::string RatingSupportEmail();
/// product name + "_" + app version + "_" + device id + "_" + device model.
std::string RatingMailSubject();
