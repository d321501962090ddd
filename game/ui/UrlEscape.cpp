#include "ui/UrlEscape.h"

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

}  // namespace

std::string EscapeUrlComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // The form escaping first (a blank as "+", a "+" as "%2B"), then every "+" as "%20": the two
  // steps leave exactly the blanks as "%20".
  std::string escaped;
  escaped.reserve(text.size() * 3);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c)) {
      escaped += ch;
    } else if (c == ' ') {
      escaped += '+';
    } else {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 0xF];
    }
  }
  std::string out;
  out.reserve(escaped.size() + 8);
  for (char ch : escaped) {
    if (ch == '+') out += "%20";
    else out += ch;
  }
  return out;
}
