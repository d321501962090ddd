// The preview stand's toggling and the stitching bench's buttons.
#include <gtest/gtest.h>

#include "AppearanceFixture.h"
#include "appearance/PreviewChar.h"
#include "appearance/Tester.h"
#include "eng/core/Log.h"
#include "progress/Helper.h"

namespace appearancetest {
namespace {

// Checks two small tools by what they leave visible. The stand gets three hair pieces and three
// suits, all starting inactive, so an active piece can only be the work of a press, and the
// stand's current piece is compared with it. The bench test runs on the shared appearance fixture,
// presses buttons one after another and looks at what the girl's avatar wears after a frame.
class PreviewCharTest : public ::testing::Test {
 protected:
  PreviewCharTest() {
    preview = eng::GameObject::Create("Stand")->AddComponent<PreviewChar>();
    for (int i = 0; i < 3; ++i) {
      hair.push_back(Piece("Hair" + std::to_string(i)));
      suits.push_back(Piece("Suit" + std::to_string(i)));
    }
    preview->HairList.assign(hair.begin(), hair.end());
    preview->ClotherList.assign(suits.begin(), suits.end());
  }
  eng::GameObject* Piece(const std::string& name) {
    eng::GameObject* g = eng::GameObject::Create(name);
    g->SetActive(false);
    return g;
  }
  eng::World world;
  PreviewChar* preview = nullptr;
  std::vector<eng::GameObject*> hair, suits;
};

TEST_F(PreviewCharTest, APressShowsAPieceAndASecondPressHidesIt) {
  preview->OnPreview(ItemType::Hair, 1);
  EXPECT_TRUE(hair[1]->activeSelf());
  EXPECT_EQ(preview->CurrentPreviewHair(), hair[1]);
  preview->OnPreview(ItemType::Hair, 2);
  EXPECT_FALSE(hair[1]->activeSelf());
  EXPECT_TRUE(hair[2]->activeSelf());
  // Pressing the piece already on show switches it off, while the press of 2 above, with 1
  // showing, swapped the two.
  preview->OnPreview(ItemType::Hair, 2);
  EXPECT_FALSE(hair[2]->activeSelf());
  EXPECT_EQ(preview->CurrentPreviewHair(), nullptr);
  preview->OnPreview(ItemType::Suit, 0);
  EXPECT_TRUE(suits[0]->activeSelf());
  EXPECT_EQ(preview->CurrentPreviewClother(), suits[0]);
  EXPECT_EQ(preview->CurrentPreviewHair(), nullptr) << "the outfits keep their own current piece";
}

TEST_F(PreviewCharTest, AnIdOutsideTheListHidesTheCurrentPieceAndShowsNothing) {
  preview->SwapPreviewClother(0);
  // Capture starts after the valid swap, so only the call with id 7 is counted; the valid ids here
  // are 0 to 2.
  eng::LogCapture log;
  preview->SwapPreviewClother(7);
  EXPECT_FALSE(suits[0]->activeSelf());
  EXPECT_EQ(preview->CurrentPreviewClother(), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "piece 7"), 1);
}

TEST_F(AppearanceTest, TheBenchHasOneButtonPerOutfitAndSwapsWhatItPutOn) {
  auto* bench = eng::GameObject::Create("Bench")->AddComponent<Tester>();
  bench->avatar = girl->avatar;
  std::vector<Tester::Button> buttons = bench->Buttons();
  ASSERT_EQ(buttons.size(), hp->Data.ClotherList.Items.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Rows are 20 high and stacked without gaps, so button 2 would start at y = 40.
    EXPECT_EQ(buttons[i].rect, eng::Vec4(0, 20.0f * static_cast<float>(i), 200, 20));
    EXPECT_EQ(buttons[i].label, "Suit" + std::to_string(i));
  }
  bench->Press(0);
  // A Ref goes empty once its object is destroyed, which a raw pointer could not show after the
  // next press.
  eng::Ref<eng::GameObject> first(bench->Current());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->transform().parent(), &girl->avatar->transform());
  bench->Press(1);
  Frame();
  EXPECT_FALSE(first);
  ASSERT_EQ(Worn().size(), 1u);
  EXPECT_EQ(Worn()[0]->transform().GetChild(0)->gameObject().name, "Suit1Mesh");
  bench->Press(9);  // no such outfit: nothing changes
  EXPECT_EQ(Worn().size(), 1u);
}

}  // namespace
}  // namespace appearancetest
