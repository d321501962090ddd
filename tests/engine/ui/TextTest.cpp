// Text labels: where each character's quad lands, wrapping and alignment, inline sprites, the
// editable per-character mesh, glyph sharpness, and a missing font.
#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "eng/core/Log.h"
#include "eng/ui/SpritePaint.h"
#include "eng/ui/Text.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using eng::Vec4;
using eng::ui::Text;
using eng::ui::TextAnchor;

class TextTest : public uitest::UiFixture {
 protected:
  // The box has its lower-left corner at the parent's and its pivot at zero, so the text's
  // coordinates run from 0 to the box size, with y upwards. Nothing is laid out here: call
  // ForceMeshUpdate() or run a frame before reading textInfo().
  Text* Label(const std::string& s, Vec2 box, float size = 40) {
    auto* rt = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, box}, "label");
    auto* t = rt->gameObject().AddComponent<Text>();
    t->SetFontSize(size);
    t->SetText(s);
    return t;
  }
  // The pointers lead into the label's own character list, so fetch them again after the text is
  // laid out anew.
  static std::vector<const eng::ui::TextCharacterInfo*> Visible(const Text& t) {
    std::vector<const eng::ui::TextCharacterInfo*> out;
    for (const auto& c : t.textInfo().characterInfo)
      if (c.isVisible) out.push_back(&c);
    return out;
  }
};

TEST_F(TextTest, OneLineRunsLeftToRightWithAQuadPerVisibleCharacter) {
  Text* t = Label("Hello world", {1000, 100});
  t->ForceMeshUpdate();
  const auto& info = t->textInfo();
  // The blank counts as a character but has no quad: 11 characters, 10 visible.
  ASSERT_EQ(info.characterCount, 11);
  EXPECT_EQ(info.lineCount, 1);
  EXPECT_FALSE(info.characterInfo[5].isVisible);  // the blank
  auto vis = Visible(*t);
  ASSERT_EQ(vis.size(), 10u);
  for (size_t i = 1; i < vis.size(); ++i) EXPECT_GT(vis[i]->bottomLeft.x, vis[i - 1]->bottomLeft.x);
  for (const auto* c : vis) {
    // A character finds its quad in two steps: the material index picks the mesh, and the vertex
    // index is the first of four corners in it. Corner 0 is the lower left and corner 2 the upper
    // right.
    const auto& mesh = info.meshInfo[static_cast<size_t>(c->materialReferenceIndex)];
    auto vi = static_cast<size_t>(c->vertexIndex);
    EXPECT_EQ(mesh.vertices[vi], Vec3(c->bottomLeft, 0));
    EXPECT_EQ(mesh.vertices[vi + 2], Vec3(c->topRight, 0));
    EXPECT_LE(c->topRight.y, 100.0f);  // upper-left alignment keeps it inside the top
    EXPECT_GE(c->bottomLeft.x, 0.0f);
  }
}

TEST_F(TextTest, WrappingMovesWordsToTheNextLine) {
  Text* probe = Label("aaa bb", {5000, 100});
  // Measured on a text one letter shorter than the one tested below, so the last word there cannot
  // fit the first line whatever the font's exact widths are.
  const float width = probe->preferredWidth();
  probe->gameObject().SetActive(false);

  Text* t = Label("aaa bbb", {width, 300});
  t->ForceMeshUpdate();
  const auto& ci = t->textInfo().characterInfo;
  ASSERT_EQ(t->textInfo().lineCount, 2);
  EXPECT_EQ(ci[2].lineNumber, 0);
  // The blank at index 3 is counted too, so index 4 is the first b.
  EXPECT_EQ(ci[4].lineNumber, 1);
  EXPECT_NEAR(ci[4].origin, ci[0].origin, 1e-3f);  // back at the left edge
  // Baselines are measured upwards, so the first line has the larger value and the drop is
  // positive.
  const float drop = t->textInfo().lineInfo[0].baseline - t->textInfo().lineInfo[1].baseline;
  EXPECT_NEAR(drop, 40 * 1.164f, 2.0f);  // one line of DejaVu Sans at this size
  EXPECT_LT(ci[4].topRight.y, ci[0].bottomLeft.y + 1);

  t->wordWrapping = false;
  // The switch is a plain field, so the rebuild is asked for explicitly.
  t->ForceMeshUpdate();
  EXPECT_EQ(t->textInfo().lineCount, 1);
}

TEST_F(TextTest, AWordWiderThanTheBoxBreaksBetweenLettersAndNewlinesAlwaysBreak) {
  // Without a blank there is no place to wrap between words, so the only way to stay within 120
  // units is to break inside the word.
  Text* t = Label("abcdefghijklmnop", {120, 600});
  t->ForceMeshUpdate();
  EXPECT_GT(t->textInfo().lineCount, 2);
  for (const auto& line : t->textInfo().lineInfo) EXPECT_LE(line.width, 120.0f + 1e-3f);

  t->SetText("a\nb");
  t->ForceMeshUpdate();
  // The newline takes a place in the character list, which puts b at index 2.
  EXPECT_EQ(t->textInfo().characterCount, 3);
  EXPECT_EQ(t->textInfo().characterInfo[2].lineNumber, 1);
}

struct AlignCase {
  TextAnchor anchor;
  float xFraction;  // where the free space goes: 0 right of the text, 1 left of it
  float yFraction;  // 0 below the text, 1 above it
};

class TextAlignment : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheBlockInTheBox) {
  const AlignCase& c = GetParam();
  Text* t = Label("Tag", {600, 400});
  t->alignment = c.anchor;
  t->ForceMeshUpdate();
  const auto& info = t->textInfo();
  const auto& first = info.characterInfo.front();
  const auto& last = info.characterInfo.back();
  const auto& line = info.lineInfo.front();
  // Measured from origins and advances, not from quad edges: the small gaps a font leaves beside a
  // letter's shape would shift the result. For centred text both sides are equal and the fraction
  // is 0.5.
  float left = first.origin, right = 600 - (last.origin + last.advance);
  // The descender is a signed offset, negative below the baseline, so adding it to the baseline
  // gives the bottom of the line.
  float above = 400 - (line.baseline + line.ascender), below = line.baseline + line.descender;
  EXPECT_NEAR(left / (left + right), c.xFraction, 1e-3f);
  EXPECT_NEAR(above / (above + below), c.yFraction, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::LowerRight, 1, 1}, AlignCase{TextAnchor::UpperCenter, 0.5f, 0}));

TEST_F(TextTest, InlineSpritesAreOneCharacterSizedToTheLine) {
  auto& atlas = *ui().spriteAtlas();
  // The sprite is twice as wide as high, and it has to be in the atlas before the label that names
  // it is laid out.
  atlas.Paint("Coin", 64, 32, [](eng::Image& img, eng::ui::IntRect r) { eng::ui::paint::Coin(img, r, {1, .8f, 0, 1}, {.7f, .5f, 0, 1}); });
  Text* t = Label("a <sprite name=\"Coin\"> <color=#FF0000>r</color>", {1000, 100});
  t->SetColor({1, 1, 1, 0.5f});
  t->ForceMeshUpdate();
  const auto& info = t->textInfo();
  // The letter a, a blank, the sprite, another blank and r. The whole sprite tag is one character,
  // at index 2.
  ASSERT_EQ(info.characterCount, 5);
  const auto& coin = info.characterInfo[2];
  ASSERT_TRUE(coin.isSprite);
  ASSERT_TRUE(coin.isVisible);
  const auto& line = info.lineInfo[0];
  const float h = coin.topRight.y - coin.bottomLeft.y;
  EXPECT_NEAR(h, line.ascender - line.descender, 1e-3f);
  // The height is taken from the line and the width follows from the sprite's 64:32 shape.
  EXPECT_NEAR(coin.topRight.x - coin.bottomLeft.x, 2 * h, 1e-3f);
  EXPECT_EQ(info.meshInfo[static_cast<size_t>(coin.materialReferenceIndex)].texture, atlas.Find("Coin")->texture);
  // Letters and sprites come from different textures, so they are kept in different meshes.
  EXPECT_NE(coin.materialReferenceIndex, info.characterInfo[0].materialReferenceIndex);
  // The sprite keeps its own colours, only the label's alpha; tags colour text.
  EXPECT_EQ(coin.color, Vec4(1, 1, 1, 0.5f));
  // The tag's red replaces the label's white, and its full alpha is multiplied by the label's 0.5.
  EXPECT_EQ(info.characterInfo[4].color, Vec4(1, 0, 0, 0.5f));
  EXPECT_EQ(info.characterInfo[0].color, Vec4(1, 1, 1, 0.5f));
  EXPECT_GT(info.characterInfo[4].origin, coin.topRight.x);
}

TEST_F(TextTest, AMissingSpriteWarnsOnceAndKeepsItsPlaceInTheCount) {
  eng::LogCapture log;
  Text* t = Label("1<sprite name=\"Nope\">2", {1000, 100});
  t->ForceMeshUpdate();
  // A different text forces a second layout and a second lookup of the same name, which must not
  // warn again.
  t->SetText("3<sprite name=\"Nope\">4");
  t->ForceMeshUpdate();
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Nope"), 1);
  EXPECT_EQ(t->textInfo().characterCount, 3);
  // The unknown sprite still holds index 1, so the characters after it keep their numbers, but it
  // shows nothing.
  EXPECT_FALSE(t->textInfo().characterInfo[1].isVisible);
}

TEST_F(TextTest, PushedVerticesAndColoursReachTheDrawListWithoutRelayout) {
  Text* t = Label("AB", {1000, 100});
  Frame();
  // A copy, since the draw list is compared with after later frames have replaced it. Two letters
  // with four corners each make 8 vertices.
  const std::vector<eng::Vertex2D> laidOut = ui().LastDrawList().vertices;
  ASSERT_EQ(laidOut.size(), 8u);

  auto& mesh = t->textInfo().meshInfo[0];
  for (auto& v : mesh.vertices) v.x += 50;
  // The first four vertices are the quad of A; B keeps its white, which is checked at vertex 4
  // below.
  for (int k = 0; k < 4; ++k) mesh.colors[static_cast<size_t>(k)] = {0, 1, 0, 1};
  Frame();
  EXPECT_EQ(ui().LastDrawList().vertices[0].position, laidOut[0].position);  // not pushed yet

  t->UpdateVertexData();
  // Several frames, to show that the pushed mesh stays and is not overwritten by a layout in a
  // later one.
  Frames(3);
  const auto& now = ui().LastDrawList().vertices;
  for (size_t i = 0; i < now.size(); ++i) EXPECT_FLOAT_EQ(now[i].position.x, laidOut[i].position.x + 50);
  EXPECT_EQ(now[0].color, Vec4(0, 1, 0, 1));
  EXPECT_EQ(now[4].color, Vec4(1, 1, 1, 1));

  t->SetText("AC");  // a real change lays out again
  Frame();
  // The new layout starts from the text alone, so the shift by 50 is gone.
  EXPECT_EQ(ui().LastDrawList().vertices[0].position, laidOut[0].position);
}

TEST_F(TextTest, ZeroedOldMeshThenNewTextAndRebuildGivesTheNewLayout) {
  Text* t = Label("old", {1000, 100});
  t->ForceMeshUpdate();
  // Mimics an effect that collapses the old letters before the text is swapped. None of the zeros
  // may survive into the new mesh.
  for (auto& mesh : t->textInfo().meshInfo) std::fill(mesh.vertices.begin(), mesh.vertices.end(), Vec3(0));
  t->SetText("new text");
  t->ForceMeshUpdate();
  const auto& info = t->textInfo();
  EXPECT_EQ(info.characterCount, 8);
  EXPECT_EQ(t->fontSize(), 40.0f);
  auto vis = Visible(*t);
  // Eight characters less the blank.
  ASSERT_EQ(vis.size(), 7u);
  for (const auto* c : vis) EXPECT_GT(c->topRight.x, c->bottomLeft.x);
}

TEST_F(TextTest, AutoSizeShrinksUntilTheTextFits) {
  Text* t = Label("a fairly long sentence that cannot fit", {300, 120});
  t->autoSize = true;
  t->fontSizeMin = 10;
  t->fontSizeMax = 80;
  t->ForceMeshUpdate();
  EXPECT_LT(t->renderedFontSize(), 80.0f);
  EXPECT_GE(t->renderedFontSize(), 10.0f);
  const auto& lines = t->textInfo().lineInfo;
  // The box's bottom edge is at y = 0, so the last line's lower edge must not fall below it.
  EXPECT_GE(lines.back().baseline + lines.back().descender, -1e-2f);
  EXPECT_GT(t->preferredWidth(), 300.0f);  // unwrapped at the label's own size
}

struct ScreenCase {
  int width, height;
};

class TextSharpness : public TextTest, public ::testing::WithParamInterface<ScreenCase> {};

// A glyph is rasterised at the size it is shown: one atlas texel per screen pixel.
TEST_P(TextSharpness, GlyphTexelsMatchScreenPixels) {
  // Set before the label is made, so that its first layout already uses this screen.
  eng::Screen::Set(GetParam().width, GetParam().height);
  Label("H", {600, 200}, 60);
  Frame();
  const auto& v = ui().LastDrawList().vertices;
  ASSERT_EQ(v.size(), 4u);
  const auto& tex = ui().LastDrawList().commands[0].texture;
  ASSERT_NE(tex, nullptr);
  // The corners run from lower left to upper left, upper right and lower right, so corner 1 gives
  // the height and corner 3 the width.
  float screenH = v[1].position.y - v[0].position.y;
  // Texture rows count downwards, so the lower corner has the larger v. Multiplying by the
  // texture's size turns the difference into texels.
  float texelH = (v[0].uv.y - v[1].uv.y) * float(tex->height());
  float screenW = v[3].position.x - v[0].position.x;
  float texelW = (v[3].uv.x - v[0].uv.x) * float(tex->width());
  EXPECT_NEAR(screenH, texelH, 0.05f);
  EXPECT_NEAR(screenW, texelW, 0.05f);
  // An H is about 0.73 of the font size high: 43.8 units at size 60, which the canvas scale turns
  // into screen pixels.
  EXPECT_NEAR(screenH, 60 * 0.73f * ui().SortedCanvases()[0]->scaleFactor(), 3.0f);  // cap height of DejaVu
}

INSTANTIATE_TEST_SUITE_P(Screens, TextSharpness, ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920}, ScreenCase{720, 1280}));

TEST_F(TextTest, AMissingFontLogsOneLineAndDrawsBoxes) {
  eng::LogCapture log;
  // Both files are missing, yet the log may hold only one error, naming the regular font, however
  // many frames and texts follow.
  ui().SetFontPaths("/nonexistent/NoSuch.ttf", "/nonexistent/NoSuch-Bold.ttf");
  Text* t = Label("Hi there", {1000, 100});
  Frames(3);
  t->SetText("Still here");
  Frames(2);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "/nonexistent/NoSuch.ttf"), 1);
  EXPECT_TRUE(ui().DefaultFont()->isFallback());
  EXPECT_EQ(t->textInfo().characterCount, 10);
  // "Still here" has ten characters, one of them a blank, which leaves nine boxes.
  EXPECT_EQ(ui().LastDrawList().vertices.size(), 9u * 4u);  // a box per visible character
  auto vis = Visible(*t);
  for (size_t i = 1; i < vis.size(); ++i) EXPECT_GT(vis[i]->bottomLeft.x, vis[i - 1]->bottomLeft.x);
}

}  // namespace
