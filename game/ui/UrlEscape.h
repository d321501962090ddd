#pragma once
// The URL escaping the rating prompts use: every byte but letters, digits and "-_.~" is
// percent-encoded ("+", "&", "?", "=", "#" and "%" among them), and blanks come out as "%20"
// (a mail app reads a "+" in a mailto as a plus sign, not as a blank).
#include <string>
#include <string_view>

/// `text` (UTF-8 bytes) made safe as one component of a URL: nothing in it can end a field or
/// start a new one.
std::string EscapeUrlComponent(std::string_view text);
