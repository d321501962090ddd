// The lobby's level labels (this level and the next, as the player counts them) at the far
// end of the stored range: held at the 32-bit maximum instead of wrapping to a negative level.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/GameManager.h"
#include "eng/core/GameObject.h"
#include "eng/core/World.h"
#include "eng/ui/RectTransform.h"
#include "eng/ui/Text.h"
#include "support/FreshStore.h"
#include "support/GameManagerRig.h"
#include "ui/UIManager.h"

namespace {

TEST(LevelLabels, ShowThisLevelAndTheNextWithoutWrapping) {
  struct Case {
    int stored;
    const char* current;
    const char* next;
  };
  const Case cases[] = {{0, "1", "2"}, {41, "42", "43"}, {INT_MAX - 1, "2147483647", "2147483647"},
                        {INT_MAX, "2147483647", "2147483647"}};
  FreshStore store;
  eng::World world;
  auto* ui = eng::GameObject::Create("UIManager")->AddComponent<UIManager>();
  ui->CrrLevelText = eng::ui::CreateUiObject("Current", static_cast<eng::ui::RectTransform*>(nullptr))->gameObject().AddComponent<eng::ui::Text>();
  ui->NextLevelText = eng::ui::CreateUiObject("Next", static_cast<eng::ui::RectTransform*>(nullptr))->gameObject().AddComponent<eng::ui::Text>();
  GameManager* gm = PlaceGameManager([](GameManager&) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    gm->CurrentLevel = c.stored;
    ui->UpdateLevelText();
    EXPECT_EQ(ui->CrrLevelText->text(), c.current);
    EXPECT_EQ(ui->NextLevelText->text(), c.next);
  }
}

}  // namespace
