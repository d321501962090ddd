// Label markup: which characters a text yields, with which colour, size and inline sprites.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "eng/ui/RichText.h"

namespace {

// One token per character: the character itself or [sprite name], then {#rrggbbaa} for a
// colour, {sN} / {N%} for a size and {b} for bold.
std::string Describe(const std::vector<eng::ui::RichChar>& chars) {
  // Tokens are joined by one blank, so a blank in the text shows up between two separators: "ab c"
  // becomes "a b", three blanks, then "c".
  std::string out;
  for (const auto& c : chars) {
    if (!out.empty()) out += ' ';
    if (c.isSprite()) {
      out.append("[").append(c.sprite).append("]");
    } else if (c.codepoint < 0x80) {
      out += static_cast<char>(c.codepoint);
    } else {
      char buf[16];
      // At least four hex digits are written, more when needed: U+1F600 takes seven characters and
      // still fits the buffer with its terminator.
      std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c.codepoint));
      out += buf;
    }
    if (c.hasColor) {
      char buf[16];
      // Adding 0.5 before the cast rounds to the nearest byte. Without it, 0x80 stored as 128/255
      // could come back a hair under 128 and print as 7f.
      auto b = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
      // For components in 0..1 this is eleven characters plus the terminator, within the 16 bytes.
      std::snprintf(buf, sizeof buf, "{#%02x%02x%02x%02x}", b(c.color.x), b(c.color.y), b(c.color.z), b(c.color.w));
      out += buf;
    }
    // Zero or less means that no size tag applies, so plain characters carry no suffix. Fractions
    // are cut off by the cast.
    if (c.size > 0) out.append("{s").append(std::to_string(static_cast<int>(c.size))).append("}");
    if (c.sizePercent > 0) out.append("{").append(std::to_string(static_cast<int>(c.sizePercent))).append("%}");
    if (c.bold) out += "{b}";
  }
  return out;
}

// Only the RichTextOff case passes the last member; the other cases rely on its default.
struct MarkupCase {
  const char* name;
  const char* text;
  const char* expected;
  bool rich = true;
};

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, YieldsTheseCharacters) {
  const auto& c = GetParam();
  EXPECT_EQ(Describe(eng::ui::ParseRichText(c.text, c.rich)), c.expected) << c.text;
}

// A well-formed known tag vanishes from the output, even a closing tag that closes nothing, while
// an unknown or malformed one stays as ordinary characters. In NestedColours the inner closing tag
// returns to the outer red, so c is red again and only d is uncoloured. The bytes ff and c3 give
// one replacement character each, but the overlong pair c0 af gives a single one for both.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"Plain", "ab c", "a b   c"},
        MarkupCase{"Colour", "a<color=#FF0000>b</color>c", "a b{#ff0000ff} c"},
        MarkupCase{"ColourWithAlpha", "<color=#00ff0080>x", "x{#00ff0080}"},
        MarkupCase{"NestedColours", "<color=#FF0000>a<color=#0000FF>b</color>c</color>d",
                   "a{#ff0000ff} b{#0000ffff} c{#ff0000ff} d"},
        MarkupCase{"QuotedColour", "<color=\"#102030\">x", "x{#102030ff}"},
        MarkupCase{"CoinLabel", "12K <sprite name=\"Money\">", "1 2 K   [Money]"},
        MarkupCase{"SpriteUnquoted", "x1 <sprite name=Girl>", "x 1   [Girl]"},
        MarkupCase{"SpriteNameWithBlank", "<sprite name=\"Ads Play\"> +", "[Ads Play]   +"},
        MarkupCase{"SpriteTakesTheColour", "<color=#FF0000><sprite name=\"a\">", "[a]{#ff0000ff}"},
        MarkupCase{"Size", "<size=50>a</size>b", "a{s50} b"},
        MarkupCase{"SizePercent", "<size=150%>a", "a{150%}"},
        MarkupCase{"Bold", "<b>a</b>b", "a{b} b"},
        MarkupCase{"UnknownTagKept", "<i>x</i>", "< i > x < / i >"},
        MarkupCase{"BadColourKept", "<color=#GG0000>x", "< c o l o r = # G G 0 0 0 0 > x"},
        MarkupCase{"ShortColourKept", "<color=#F00>x", "< c o l o r = # F 0 0 > x"},
        MarkupCase{"SpriteWithoutNameKept", "<sprite>", "< s p r i t e >"},
        MarkupCase{"UnclosedTagKept", "a<color=#FF0000", "a < c o l o r = # F F 0 0 0 0"},
        MarkupCase{"LessThanSign", "1 < 2 <b>3", "1   <   2   3{b}"},
        MarkupCase{"StrayClosingTagsConsumed", "a</color></size>b", "a b"},
        MarkupCase{"Utf8", "é€😀", "U+00E9 U+20AC U+1F600"},
        MarkupCase{"InvalidUtf8", "a\xff\xc3", "a U+FFFD U+FFFD"},
        MarkupCase{"OverlongUtf8", "\xc0\xaf", "U+FFFD"},
        MarkupCase{"RichTextOff", "<b>x", "< b > x", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
