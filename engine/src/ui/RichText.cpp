/*
 * Turns UTF-8 text with simple tags into a flat list of styled characters and sprites.
 * ParseRichText scans for '<', hands the text up to the next '>' to ApplyTag, and decodes
 * everything else one code point at a time. Opening tags push onto the stacks in Style, closing
 * tags pop them, and PushStyled copies the innermost values into each output item. Text that is
 * not a known, well-formed tag is kept as ordinary characters.
 */
#include "eng/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace eng::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: tolower is undefined for negative values, which bytes above 127
           // give where char is signed.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool IStartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && IEquals(s.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  // The length test stops a lone quote from counting as both ends.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) return s.substr(1, s.size() - 2);
  return s;
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Accepts a listed name, #RRGGBB or #RRGGBBAA, with or without quotes, and leaves out alone on
// failure. "#FF8000" gives about (1, 0.5, 0), and alpha stays 1 because the loop ends after three
// pairs.
bool ParseColor(std::string_view v, Vec4& out) {
  v = Unquote(v);
  struct Named {
    const char* name;
    Vec4 color;
  };
  static const Named kNames[] = {
      {"white", {1, 1, 1, 1}},        {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},        {"blue", {0, 0, 1, 1}},       {"yellow", {1, 1, 0, 1}},
      {"orange", {1, 0.5f, 0, 1}},    {"purple", {0.63f, 0.13f, 0.94f, 1}},
  };
  for (const Named& n : kNames)
    if (IEquals(v, n.name)) {
      out = n.color;
      return true;
    }
  if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
  float ch[4] = {1, 1, 1, 1};
  for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
    int hi = Hex(v[1 + k * 2]), lo = Hex(v[2 + k * 2]);
    if (hi < 0 || lo < 0) return false;
    ch[k] = float(hi * 16 + lo) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

bool ParseNumber(std::string_view v, float& out) {
  v = Unquote(v);
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // The whole text must be a number above zero, so "12px", "0" and "-3" are refused.
  return ec == std::errc() && ptr == v.data() + v.size() && out > 0;
}

struct Style {
  std::vector<Vec4> colors;
  std::vector<std::pair<float, float>> sizes;  // absolute, percent
  // A depth and not a flag, so that nested bold tags end at the outermost close.
  int bold = 0;
};

// Applies the tag (the text between < and >); false when it is not one of ours.
// A character or sprite in the style the open tags give it.
void PushStyled(RichChar c, const Style& st, std::vector<RichChar>& out) {
  if (!st.colors.empty()) {
    c.hasColor = true;
    c.color = st.colors.back();
  }
  if (!st.sizes.empty()) {
    c.size = st.sizes.back().first;
    c.sizePercent = st.sizes.back().second;
  }
  c.bold = st.bold > 0;
  out.push_back(std::move(c));
}

// Each false return comes before st or out is touched, so the caller can safely treat the tag as
// text.
bool ApplyTag(std::string_view tag, Style& st, std::vector<RichChar>& out) {
  if (IEquals(tag, "b")) {
    ++st.bold;
    return true;
  }
  if (IEquals(tag, "/b")) {
    // A closing tag with nothing open is swallowed without effect, as for colour and size.
    st.bold = std::max(0, st.bold - 1);
    return true;
  }
  if (IEquals(tag, "/color")) {
    if (!st.colors.empty()) st.colors.pop_back();
    return true;
  }
  if (IEquals(tag, "/size")) {
    if (!st.sizes.empty()) st.sizes.pop_back();
    return true;
  }
  if (IStartsWith(tag, "color=")) {
    Vec4 c;
    if (!ParseColor(tag.substr(6), c)) return false;
    st.colors.push_back(c);
    return true;
  }
  if (IStartsWith(tag, "size=")) {
    std::string_view v = Trim(tag.substr(5));
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    float n = 0;
    if (!ParseNumber(v, n)) return false;
    // One half of the pair is always zero: "size=20" stores (20, 0) and "size=50%" stores (0, 50).
    st.sizes.emplace_back(percent ? 0.0f : n, percent ? n : 0.0f);
    return true;
  }
  // White space must follow the word, so "sprites" is not taken for this tag.
  if (IStartsWith(tag, "sprite") && tag.size() > 6 && std::isspace(static_cast<unsigned char>(tag[6]))) {
    std::string_view rest = Trim(tag.substr(7));
    if (!IStartsWith(rest, "name=")) return false;
    std::string_view name = Unquote(rest.substr(5));
    if (name.empty()) return false;
    RichChar c;
    c.sprite = std::string(name);
    PushStyled(std::move(c), st, out);
    return true;
  }
  return false;
}

}  // namespace

// Decodes one code point and moves i past it; i must be below s.size() on entry. At least one byte
// is consumed even on bad input, so the caller's loop always advances. The bytes E2 82 AC build up
// as 0x2, 0x82 and then 0x20AC.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra;
  char32_t cp, minimum;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it is decoded afresh on the next call.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // Refuses overlong forms, such as C0 80 for zero, along with surrogates and values beyond
  // Unicode's range.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

std::vector<RichChar> ParseRichText(std::string_view text, bool richText) {
  std::vector<RichChar> out;
  // Each item uses up at least one byte of input, so the list never has to grow.
  out.reserve(text.size());
  Style st;
  std::size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      std::size_t close = text.find('>', i + 1);
      // On failure just the '<' is emitted and scanning goes on from the next byte. In "< <b>x"
      // the first '<' is printed and the <b> after it still works.
      if (close != std::string_view::npos && ApplyTag(text.substr(i + 1, close - i - 1), st, out)) {
        i = close + 1;
        continue;
      }
    }
    RichChar c;
    c.codepoint = DecodeUtf8(text, i);
    PushStyled(std::move(c), st, out);
  }
  return out;
}

}  // namespace eng::ui
