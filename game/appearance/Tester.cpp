/*
 * Turns the shop's outfit list into clickable rows and draws them as raw quads. LateUpdate builds
 * the rows, tests the click and passes the row's index to Press, which loads that outfit's
 * template and hands a clone to the Stitcher. Drawing comes last, so a press already shows in the
 * colours of the same frame. Buttons and Press both read the list through Outfits, which keeps a
 * row's number equal to its item's index. Rows are measured down from the top of the screen, mouse
 * and vertices up from the bottom.
 */
#include "appearance/Tester.h"

#include "eng/core/GameObject.h"
#include "eng/core/Log.h"
#include "eng/input/Input.h"
#include "eng/platform/Screen.h"
#include "eng/render/RenderModule.h"
#include "eng/resources/Resources.h"
#include "eng/ui/Font.h"
#include "eng/ui/UiModule.h"
#include "progress/Helper.h"

namespace {
// Empty while the world is being torn down.
const std::vector<Item>& Outfits(Helper* hp) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<Item> none;
  return hp ? hp->Data.ClotherList.Items : none;
}
}  // namespace

std::vector<Tester::Button> Tester::Buttons() {
  std::vector<Button> buttons;
  const std::vector<Item>& outfits = Outfits(HP());
  for (size_t i = 0; i < outfits.size(); ++i) {
    const std::string& path = outfits[i].ClotherObject;
    // Keeps what follows the last slash of either kind: "a/b/Dress" becomes "Dress", and a path
    // without a slash is used whole.
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    buttons.push_back({{0, kButtonHeight * static_cast<float>(i), kButtonWidth, kButtonHeight}, name});
  }
  return buttons;
}

void Tester::Press(int index) {
  const std::vector<Item>& outfits = Outfits(HP());
  if (index < 0 || index >= static_cast<int>(outfits.size())) return;
  // The old outfit goes before the new one is loaded, so a failed load leaves the avatar without
  // an outfit and Current() null.
  if (current) {
    current->SetActive(false);
    eng::Destroy(current.Get());
  }
  current = nullptr;
  eng::Prefab prefab = eng::Resources::Load(outfits[static_cast<size_t>(index)].ClotherObject);
  if (!prefab || !avatar) {
    eng::Log::Warning("Tester: cannot put on outfit ", index, prefab ? " (no avatar)" : " (no template)");
    return;
  }
  eng::Transform& skeleton = avatar->transform();
  current = stitcher.Stitch(eng::Instantiate(prefab, skeleton.position(), skeleton.rotation()), avatar.Get());
}

void Tester::LateUpdate() {
  std::vector<Button> buttons = Buttons();
  const float screenHeight = static_cast<float>(eng::Screen::height());
  if (eng::Input::GetMouseButtonDown(0)) {
    eng::Vec2 mouse = eng::Input::mousePosition();
    // Flips the mouse to the rows' origin: on a screen 600 high, a mouse y of 570 gives 30, inside
    // row 1 (20 to 40).
    eng::Vec2 fromTop{mouse.x, screenHeight - mouse.y};
    for (size_t i = 0; i < buttons.size(); ++i) {
      const eng::Vec4& r = buttons[i].rect;
      // The far edges are excluded, so a click at exactly 20 belongs to row 1 and not to row 0 as
      // well.
      if (fromTop.x >= r.x && fromTop.x < r.x + r.z && fromTop.y >= r.y && fromTop.y < r.y + r.w) {
        Press(static_cast<int>(i));
        break;
      }
    }
  }

  eng::RenderModule* render = eng::World::Current().FindModule<eng::RenderModule>();
  if (!render || buttons.empty()) return;
  list_.Clear();
  auto quad = [this, screenHeight](eng::Vec4 r, eng::Vec4 colour) {
    // Indices count from the start of the shared vertex list, so the quad's first vertex number is
    // taken before its four corners are added.
    auto base = static_cast<std::uint32_t>(list_.vertices.size());
    float top = screenHeight - r.y, bottom = screenHeight - r.y - r.w;
    list_.vertices.push_back({{r.x, bottom}, {0, 1}, colour});
    list_.vertices.push_back({{r.x + r.z, bottom}, {1, 1}, colour});
    list_.vertices.push_back({{r.x + r.z, top}, {1, 0}, colour});
    list_.vertices.push_back({{r.x, top}, {0, 0}, colour});
    for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + k);
  };
  for (size_t i = 0; i < buttons.size(); ++i) {
    const eng::Vec4& r = buttons[i].rect;
    quad(r, {0.35f, 0.25f, 0.45f, 0.9f});
    quad({r.x + 1, r.y + 1, r.z - 2, r.w - 2}, current ? eng::Vec4{1.0f, 0.86f, 0.93f, 0.95f} : eng::Vec4{0.93f, 0.9f, 1.0f, 0.95f});
  }
  // One untextured command covers the two quads of every row, 12 indices a row. It precedes the
  // glyph commands to lie beneath the labels.
  list_.commands.push_back({.texture = nullptr, .firstIndex = 0, .indexCount = static_cast<std::uint32_t>(list_.indices.size())});

  // Labels, one glyph quad at a time, in the UI's default face.
  {
    eng::ui::UiModule* ui = &eng::ui::UiModule::Get();
    constexpr int kPixels = 13;
    eng::ui::Font& font = *ui->DefaultFont();
    for (const Button& b : buttons) {
      float pen = b.rect.x + 6;
      const float baseline = screenHeight - (b.rect.y + 15);
      for (char c : b.label) {
        // Going through unsigned char keeps a byte above 127 from turning negative and then into a
        // huge code point.
        const eng::ui::Font::Glyph& g = font.GetGlyph(static_cast<char32_t>(static_cast<unsigned char>(c)), kPixels);
        if (g.visible()) {
          auto base = static_cast<std::uint32_t>(list_.vertices.size());
          const float x0 = pen + static_cast<float>(g.bearingX), x1 = x0 + static_cast<float>(g.width);
          const float top = baseline + static_cast<float>(g.bearingY), bottom = top - static_cast<float>(g.height);
          const eng::Vec4 ink{0.25f, 0.15f, 0.3f, 1};
          list_.vertices.push_back({{x0, bottom}, {g.uvTopLeft.x, g.uvBottomRight.y}, ink});
          list_.vertices.push_back({{x1, bottom}, {g.uvBottomRight.x, g.uvBottomRight.y}, ink});
          list_.vertices.push_back({{x1, top}, {g.uvBottomRight.x, g.uvTopLeft.y}, ink});
          list_.vertices.push_back({{x0, top}, {g.uvTopLeft.x, g.uvTopLeft.y}, ink});
          auto first = static_cast<std::uint32_t>(list_.indices.size());
          for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) list_.indices.push_back(base + k);
          // A command of its own for each glyph, since each names the glyph's own texture.
          list_.commands.push_back({.texture = g.texture, .firstIndex = first, .indexCount = 6});
        }
        // The pen moves on for invisible glyphs too, which is what leaves the gap for a space.
        pen += g.advance;
      }
    }
  }
  render->SubmitUi(list_);
}
