// Pointer routing: which target takes a press, when a release clicks, and how drags take over.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "eng/ui/Button.h"
#include "eng/ui/CanvasGroup.h"
#include "eng/ui/EventSystem.h"
#include "eng/ui/Image.h"
#include "eng/ui/ScrollRect.h"

namespace {

using eng::Vec2;
using eng::ui::Button;
using eng::ui::PointerEventData;

class EventSystemTest : public uitest::UiFixture {
 protected:
  // Keeps the click count outside the button, so it can still be read after the button is
  // destroyed.
  struct Target {
    Button* button;
    int clicks = 0;
  };
  // A 200×200 button with its lower-left corner at `pos`.
  Target* MakeButton(eng::ui::RectTransform* parent, Vec2 pos, const std::string& name) {
    auto* rt = Box(parent, {{0, 0}, {0, 0}, {0, 0}, pos, {200, 200}}, name);
    rt->gameObject().AddComponent<eng::ui::Image>();
    auto* b = rt->gameObject().AddComponent<Button>();
    // The listener below keeps a plain pointer to the target. Holding each one in its own
    // allocation keeps that pointer valid when the vector grows.
    targets.push_back(std::make_unique<Target>());
    Target* t = targets.back().get();
    t->button = b;
    b->onClick.AddListener([t] { ++t->clicks; });
    return t;
  }
  // Press and release fall on consecutive frames at one point, so no drag can start. Three frames
  // are run to carry both events through.
  void Tap(Vec2 p) {
    long f = NextFrame();
    script.Down(f, p);
    script.Up(f + 1, p);
    Frames(3);
  }
  std::vector<std::unique_ptr<Target>> targets;
};

TEST_F(EventSystemTest, TheTopmostTargetTakesTheClick) {
  Target* below = MakeButton(nullptr, {100, 100}, "below");
  Target* above = MakeButton(nullptr, {150, 150}, "above");  // later sibling: drawn on top
  // The lower button covers 100 to 300 on both axes and the upper one 150 to 350, so this point
  // lies in both, while (120, 120) lies only in the lower.
  Tap({200, 200});
  EXPECT_EQ(above->clicks, 1);
  EXPECT_EQ(below->clicks, 0);
  Tap({120, 120});  // only the lower one is there
  EXPECT_EQ(below->clicks, 1);
}

// The front button is created first, so creation order alone would favour the back one; the canvas
// sort order has to decide.
TEST_F(EventSystemTest, AHigherSortOrderCanvasWinsOverHierarchyOrder) {
  auto* overlay = MakeCanvas("Overlay", 5);
  Target* front = MakeButton(&overlay->rectTransform(), {100, 100}, "front");
  Target* back = MakeButton(nullptr, {100, 100}, "back");
  Tap({150, 150});
  EXPECT_EQ(front->clicks, 1);
  EXPECT_EQ(back->clicks, 0);
}

// One way of changing the top button, with the clicks expected on it and on the button beneath.
// The lambdas in the table capture nothing, which lets them convert to this plain function
// pointer.
struct PassCase {
  const char* name;
  void (*disable)(Button& top);
  int topClicks, bottomClicks;
};

class EventPassThrough : public EventSystemTest, public ::testing::WithParamInterface<PassCase> {};

// Both buttons fill the same rectangle, so the tap always lands on the pair. Expecting 0 and 0
// means the top one blocks without acting, and 0 and 1 means the press passes through to the
// bottom one.
TEST_P(EventPassThrough, OnlyBlockingInteractiveTargetsAct) {
  const PassCase& c = GetParam();
  Target* bottom = MakeButton(nullptr, {100, 100}, "bottom");
  Target* top = MakeButton(nullptr, {100, 100}, "top");
  c.disable(*top->button);
  Tap({150, 150});
  EXPECT_EQ(top->clicks, c.topClicks);
  EXPECT_EQ(bottom->clicks, c.bottomClicks);
}

// The last argument names each test after its case. GoogleTest accepts only unique names made of
// letters, digits and underscores here, so the case names must not contain spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventPassThrough,
    ::testing::Values(
        PassCase{"Interactive", [](Button&) {}, 1, 0},
        // Not interactable: it still covers what is under it, like a greyed-out button.
        PassCase{"NotInteractable", [](Button& b) { b.SetInteractable(false); }, 0, 0},
        PassCase{"GroupNotInteractable",
                 [](Button& b) { b.gameObject().AddComponent<eng::ui::CanvasGroup>()->interactable = false; }, 0, 0},
        PassCase{"GroupDoesNotBlock",
                 [](Button& b) { b.gameObject().AddComponent<eng::ui::CanvasGroup>()->blocksRaycasts = false; }, 0, 1},
        PassCase{"GraphicNotARaycastTarget",
                 [](Button& b) { b.GetComponent<eng::ui::Image>()->raycastTarget = false; }, 0, 1},
        PassCase{"Hidden", [](Button& b) { b.gameObject().SetActive(false); }, 0, 1},
        // A faded-out panel still catches the pointer until it is hidden.
        PassCase{"FadedToZero", [](Button& b) { b.gameObject().AddComponent<eng::ui::CanvasGroup>()->alpha = 0; }, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverTheSameTarget) {
  Target* a = MakeButton(nullptr, {100, 100}, "a");
  Target* b = MakeButton(nullptr, {400, 100}, "b");
  long f = NextFrame();
  script.Down(f, {150, 150});
  // The pointer leaves the pressed button and is released over the other, so the press and the
  // release have different targets and neither may click.
  script.Move(f + 1, {450, 150});
  script.Up(f + 2, {450, 150});
  Frames(4);
  EXPECT_EQ(a->clicks, 0);
  EXPECT_EQ(b->clicks, 0);

  // Wandering off and coming back still clicks: nothing else claimed the drag.
  f = NextFrame();
  script.Down(f, {150, 150});
  // This point is outside the first button, which ends at 300 on both axes, and above the second,
  // which ends at 300 in height.
  script.Move(f + 1, {600, 600});
  script.Move(f + 2, {160, 160});
  script.Up(f + 3, {160, 160});
  Frames(5);
  EXPECT_EQ(a->clicks, 1);
}

TEST_F(EventSystemTest, HeldButtonShrinksAndDarkensThenRecovers) {
  Target* a = MakeButton(nullptr, {100, 100}, "a");
  auto* img = a->button->GetComponent<eng::ui::Image>();
  long f = NextFrame();
  script.Down(f, {150, 150});
  // No release has been scripted yet, so the button is still held when its scale and tint are
  // checked.
  Frames(2);
  EXPECT_TRUE(a->button->isPressed());
  EXPECT_FLOAT_EQ(a->button->transform().localScale().x, 0.95f);
  EXPECT_EQ(img->tint(), a->button->pressedColor);
  script.Up(NextFrame(), {150, 150});
  Frames(2);
  EXPECT_FLOAT_EQ(a->button->transform().localScale().x, 1.0f);
  EXPECT_EQ(img->tint(), a->button->normalColor);

  a->button->SetInteractable(false);
  // Changing the button's own flag updates the tint at once, with no frame in between. The group's
  // flag further down is set on another component, and its effect is checked only after a frame
  // has run.
  EXPECT_EQ(img->tint(), a->button->disabledColor);
  a->button->SetInteractable(true);
  a->button->gameObject().AddComponent<eng::ui::CanvasGroup>()->interactable = false;
  Frame();
  EXPECT_EQ(img->tint(), a->button->disabledColor);  // dimmed by its group too
}

// Records the handler calls it receives.
class Recorder : public eng::Behaviour,
                 public eng::ui::PointerDownHandler,
                 public eng::ui::PointerUpHandler,
                 public eng::ui::PointerClickHandler,
                 public eng::ui::BeginDragHandler,
                 public eng::ui::DragHandler,
                 public eng::ui::EndDragHandler {
 public:
  // The recorder does not own the log, and it must be set before any event arrives because the
  // handlers use it unchecked.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(PointerEventData&) override { log->push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log->push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log->push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
  // The position is cut to a whole number so that the entries compare exactly as text.
  void OnDrag(PointerEventData& e) override { log->push_back("drag " + std::to_string(int(e.position.x))); }
  void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
};

// The child has the image that is hit but no handlers, so the events must climb to the panel,
// which has handlers but no image. A move of 5 units is too short to start a drag. The next one,
// 20 from the press, produces both the begin and the first drag entry.
TEST_F(EventSystemTest, DragStartsPastTheThresholdAndBubblesToTheParentHandler) {
  std::vector<std::string> log;
  auto* panel = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {800, 800}}, "panel");
  auto* rec = panel->gameObject().AddComponent<Recorder>();
  rec->log = &log;
  auto* child = Box(panel, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100}}, "child");
  child->gameObject().AddComponent<eng::ui::Image>();  // the hit; its parent handles it

  long f = NextFrame();
  script.Down(f, {150, 150});
  script.Move(f + 1, {155, 150});  // under the threshold
  script.Move(f + 2, {170, 150});
  script.Move(f + 3, {180, 150});
  script.Up(f + 4, {180, 150});
  Frames(6);
  // The same object takes the press and the drag here, so the click is still delivered, between
  // the release and the end of the drag.
  EXPECT_EQ(log, (std::vector<std::string>{"down", "begin", "drag 170", "drag 180", "up", "click", "end"}));
}

TEST_F(EventSystemTest, ADragInAScrollViewTakesThePressAwayFromTheButton) {
  auto* view = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 600}}, "view");
  view->gameObject().AddComponent<eng::ui::Image>();
  auto* content = Box(view, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 1200}}, "content");
  auto* scroll = view->gameObject().AddComponent<eng::ui::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  Target* item = MakeButton(content, {100, -300}, "item");
  // Layout is run by hand so that the button's screen rectangle is current before its centre is
  // read for the script.
  ui().Layout();
  const Vec2 onItem = item->button->GetComponent<eng::ui::RectTransform>()->ScreenRect().center();

  long f = NextFrame();
  script.Down(f, onItem);
  // The 30 units of this move start the drag, and scrolling is measured from here. The next move
  // reaches 60, so the content shifts by 60 - 30 = 30.
  script.Move(f + 1, onItem + Vec2(0, 30));
  script.Move(f + 2, onItem + Vec2(0, 60));
  Frames(3);
  // The press is withdrawn while the finger is still down, because the scroll view has taken over
  // the drag.
  EXPECT_FALSE(item->button->isPressed());
  EXPECT_NEAR(content->anchoredPosition().y, 30, 1e-3f);  // moved from where the drag began
  script.Up(NextFrame(), onItem + Vec2(0, 60));
  Frames(2);
  // The pointer ended only 30 units from the centre of the moved button, which is well inside it,
  // so the lost press and not the distance prevents the click.
  EXPECT_EQ(item->clicks, 0);
}

// The ghost is visible but is not a raycast target, so it does not count as interface under the
// pointer.
TEST_F(EventSystemTest, PointerOverUiIsTrueOnlyOverBlockingTargets) {
  MakeButton(nullptr, {100, 100}, "a");
  auto* ghost = Box(nullptr, {{0, 0}, {0, 0}, {0, 0}, {500, 500}, {100, 100}}, "ghost");
  ghost->gameObject().AddComponent<eng::ui::Image>()->raycastTarget = false;
  auto& es = eng::ui::EventSystem::Current();
  long f = NextFrame();
  script.Down(f, {150, 150});
  Frame();
  EXPECT_TRUE(es.IsPointerOverUI());
  EXPECT_TRUE(es.IsPointerOverUI(0));
  // Pointer 3 never appears in the script, so it is over nothing.
  EXPECT_FALSE(es.IsPointerOverUI(3));
  script.Move(NextFrame(), {550, 550});
  Frame();
  // The press began on the button and is still held, so the answer follows where the pointer is
  // now and not what it pressed.
  EXPECT_FALSE(es.IsPointerOverUI());
  script.Up(NextFrame(), {550, 550});
  Frames(2);
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtons) {
  Target* a = MakeButton(nullptr, {100, 100}, "a");
  Target* b = MakeButton(nullptr, {400, 100}, "b");
  long f = NextFrame();
  // The last argument is the pointer id. Both presses arrive in the same frame, and each must keep
  // its own target.
  script.Down(f, {150, 150}, 1);
  script.Down(f, {450, 150}, 2);
  Frame();
  EXPECT_TRUE(a->button->isPressed());
  EXPECT_TRUE(b->button->isPressed());
  script.Up(NextFrame(), {450, 150}, 2);
  Frames(2);
  EXPECT_EQ(b->clicks, 1);
  // Releasing the second finger clicks its button and leaves the first finger's press untouched.
  EXPECT_TRUE(a->button->isPressed());
  script.Up(NextFrame(), {150, 150}, 1);
  Frames(2);
  EXPECT_EQ(a->clicks, 1);
}

TEST_F(EventSystemTest, AButtonDestroyedByItsOwnClickIsHarmless) {
  Target* a = MakeButton(nullptr, {100, 100}, "a");
  Button* b = a->button;
  // This listener is added after the counting one, so the click is counted and then the button
  // destroys its own object while its event is still being handled.
  b->onClick.AddListener([b] { eng::Destroy(&b->gameObject()); });
  Tap({150, 150});
  EXPECT_EQ(a->clicks, 1);
  // The second tap lands where the button used to be. The count is kept in the fixture's target,
  // so it can be read although the button is gone, and it must not rise.
  Tap({150, 150});
  EXPECT_EQ(a->clicks, 1);
}

}  // namespace
