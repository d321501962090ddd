// The typewriter on a stepped real-time clock: how fast characters appear, pauses and speed
// changes, skipping, growth, the moving stretches, the typing sound, and labels that change or go.
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "TypingFixture.h"
#include "dialogue/AudioSourceGroup.h"
#include "eng/audio/AudioSource.h"
#include "eng/audio/Synth.h"
#include "eng/core/Log.h"

namespace {

using typing::Quad;
using typing::TypingFixture;

// The same step as the default of RevealTimes, so gaps between characters can be stated in frames.
constexpr float kFrame = 1.0f / 60.0f;

// Without blanks each character draws a quad, so Shown() equals the number typed. After z it
// starts again at a.
std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

// Builds a command directly, for speeds the parser would replace before the animator saw them.
DialogueCommand Speed(int position, float charsPerSecond) {
  return {.position = position, .type = DialogueCommandType::TextSpeedChange, .floatValue = charsPerSecond};
}

// --- Pace ----------------------------------------------------------------------------------

class TypingPace : public TypingFixture, public ::testing::WithParamInterface<float> {};

// The start speed (150 a second) is faster than these frame rates: one character a frame.
TEST_P(TypingPace, RevealsOneCharacterAFrameAtTheStartSpeed) {
  // At 150 a second a character is due every 0.0067 s, just under the shortest frame here (1/144
  // is 0.0069 s). At 1/30 five would be due, yet only one appears: a long frame does not catch up.
  const float dt = GetParam();
  Type(Letters(60));
  for (int f = 1; f <= 60; ++f) {
    Frame(dt);
    ASSERT_EQ(Shown(), f) << "frame " << f;
    // The flag falls in the very frame that shows the last character.
    EXPECT_EQ(animator->textAnimating, f < 60) << "frame " << f;
  }
  EXPECT_EQ(finishes, 1);
  // More frames after the end, to show that the callback does not come again while the routine
  // goes on.
  Frames(5, dt);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(routine.running());  // it goes on after the message, for the moving stretches
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TypingPace, ::testing::Values(1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f));

struct PauseCase {
  const char* name;
  std::string message;
  int delayed;     // the first character after the pause
  float seconds;   // the pause's length
  friend void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }
};

class TypingPause : public TypingFixture, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(TypingPause, DelaysTheNextCharacterByItsLength) {
  const PauseCase& c = GetParam();
  Type(c.message);
  // Read after Type, when the label holds the cleaned text, so tags are not counted.
  const int count = static_cast<int>(label->textInfo().characterCount);
  std::vector<float> at = RevealTimes(count);
  ASSERT_EQ(static_cast<int>(at.size()), count);
  for (int i = 0; i < count; ++i) {
    // The first character has none before it, so its gap runs from time 0, where the test's clock
    // starts. A pause at position 0 shows up there.
    const float gap = at[static_cast<std::size_t>(i)] - (i == 0 ? 0.0f : at[static_cast<std::size_t>(i) - 1]);
    if (i == c.delayed) {
      EXPECT_GE(gap, c.seconds) << "character " << i;
      // A character can only appear on a frame, so a pause may run over a little. The short one
      // may last from 0.25 s to 0.30 s.
      EXPECT_LE(gap, c.seconds + 3 * kFrame) << "character " << i;
    } else {
      // The tolerance covers rounding in a clock that is summed up frame by frame.
      EXPECT_NEAR(gap, kFrame, 1e-4f) << "character " << i;
    }
  }
}

// The pause comes before the first character, between two others and before the last one;
// elsewhere the pace must not change.
INSTANTIATE_TEST_SUITE_P(Pauses, TypingPause,
                         ::testing::Values(PauseCase{"LongAtTheStart", "<p:long>abcd", 0, 1.0f},
                                           PauseCase{"ShortInside", "ab<p:short>cd", 2, 0.25f},
                                           PauseCase{"ReadBeforeTheLast", "abc<p:read>d", 3, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TypingFixture, ASpeedChangeSpacesTheLaterCharacters) {
  Type("abc<sp:10>defgh");
  std::vector<float> at = RevealTimes(8);
  ASSERT_EQ(at.size(), 8u);
  for (std::size_t i = 1; i < at.size(); ++i) {
    const float gap = at[i] - at[i - 1];
    // The change sits at position 3 and already applies to the wait before character 3, so only
    // the gaps before characters 1 and 2 keep the start speed.
    if (i < 3) {
      EXPECT_NEAR(gap, kFrame, 1e-4f) << "character " << i;
    } else {
      // Ten a second is 0.1 s, or six frames. Rounding in the summed clock can push a character to
      // the seventh, hence the upper limit of one more frame.
      EXPECT_GE(gap, 0.1f - 1e-5f) << "character " << i;
      EXPECT_LT(gap, 0.1f + kFrame + 1e-4f) << "character " << i;
    }
  }
}

struct GuardCase {
  const char* name;
  std::string message;
  // Added after parsing. The parser turns "nan" into the default speed, so NaN can reach the
  // animator only this way.
  std::vector<DialogueCommand> extra;
  friend void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }
};

class TypingSpeedGuard : public TypingFixture, public ::testing::WithParamInterface<GuardCase> {};

// 1/speed would be infinite, negative or NaN and typing would never go on.
TEST_P(TypingSpeedGuard, ASpeedNotAboveZeroWarnsOnceAndKeepsTheSpeed) {
  const GuardCase& c = GetParam();
  eng::LogCapture log;
  std::string text;
  std::vector<DialogueCommand> commands = DialogueUtility::ProcessInputString(c.message, text);
  commands.insert(commands.end(), c.extra.begin(), c.extra.end());
  TypeProcessed(commands, text);
  Frames(6);
  // Six characters in six frames: the start speed is still in force after the bad command at
  // position 2.
  EXPECT_EQ(Shown(), 6);
  EXPECT_EQ(finishes, 1);
  // The capture was opened before the parse, so warnings from parser and animator are counted
  // together and must come to one.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "speed"), 1);
  Frames(10);
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "speed"), 1);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TypingSpeedGuard,
                         ::testing::Values(GuardCase{"Zero", "ab<sp:0>cdef", {}},
                                           GuardCase{"Negative", "ab<sp:-5>cdef", {}},
                                           GuardCase{"NotANumber", "abcdef", {Speed(2, std::numeric_limits<float>::quiet_NaN())}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Growth and skipping --------------------------------------------------------------------

TEST_F(TypingFixture, SkippingShowsTheRestAtOnceAndItStillGrowsFromEachCentre) {
  Type(Letters(30));
  Frames(5);
  ASSERT_EQ(Shown(), 5);
  // Only asks for the skip. The routine acts on it at its next step, which is why a frame has to
  // pass before the checks.
  animator->SkipToEndOfCurrentMessage();
  Frame();
  // Shown() goes by opacity and not by size, so the new characters count although their quads
  // still have no width.
  EXPECT_EQ(Shown(), 30);
  EXPECT_FALSE(animator->textAnimating);
  EXPECT_EQ(finishes, 1);

  const float skippedAt = Now();
  for (int f = 0; f < 8; ++f) {
    // Growth is linear from the frame of the skip and stops at full size. On the first pass no
    // time has gone by, so the expected width is 0.
    const float grown = std::min(1.0f, (Now() - skippedAt) / DialogueVertexAnimator::CHAR_ANIM_TIME);
    // The first, a middle and the last of the skipped characters. Characters 0 to 4 appeared
    // earlier and are further along in their growth.
    for (int j : {5, 17, 29}) {
      const Quad written = Written(j), laid = Laid(j);
      EXPECT_NEAR(written.width(), grown * laid.width(), 1e-3f) << "character " << j << " frame " << f;
      // Compares the mesh the animator wrote with what was really drawn, so a change that never
      // reaches the label is noticed.
      EXPECT_NEAR(DrawnWidth(j), written.width(), 1e-3f) << "character " << j << " frame " << f;
      EXPECT_NEAR(written.centre().x, laid.centre().x, 1e-3f);
      EXPECT_NEAR(written.centre().y, laid.centre().y, 1e-3f);
    }
    Frame();
  }
  EXPECT_EQ(finishes, 1);
}

TEST_F(TypingFixture, ASkipCountsOnlyForTheMessageItWasAskedDuring) {
  animator->SkipToEndOfCurrentMessage();  // nothing typing: ignored
  Type(Letters(10));
  Frame();
  // Had the early request been kept, all ten would show.
  EXPECT_EQ(Shown(), 1);

  animator->SkipToEndOfCurrentMessage();
  host->StopRoutine(routine);  // the owner moves on before the skip is seen
  Type(Letters(10));           // its first step already shows one: the frame's time has come
  Frame();
  EXPECT_EQ(Shown(), 2);
}

TEST_F(TypingFixture, AnEmptyMessageFinishesAtOnce) {
  // Nothing is left once the tag is removed, so the message must end within one frame and not
  // after the pause's full second.
  Type("<p:long>");
  Frame();
  EXPECT_FALSE(animator->textAnimating);
  EXPECT_EQ(finishes, 1);
}

// --- Moving stretches -----------------------------------------------------------------------

struct StretchCase {
  const char* name;
  std::string message;
  std::set<int> movesX, movesY;  // visible indices
  // Set where starts and ends differ in number, which is logged as an error and leaves the message
  // without any stretch.
  bool unequalError = false;
  friend void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }
};

class TypingStretches : public TypingFixture, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(TypingStretches, MoveOnlyTheirOwnCharactersAndKeepMovingAfterTheMessage) {
  const StretchCase& c = GetParam();
  eng::LogCapture log;
  Type(c.message);
  const int count = label->textInfo().characterCount;
  // One frame for each character, then ten for the last one to reach full size. A quad still
  // growing would look like a moving one below.
  Frames(count + 10);  // typed and grown
  ASSERT_EQ(finishes, 1);

  // Gathered over many frames, because a moving character can pass through its rest position in
  // any single one.
  std::set<int> movedX, movedY;
  for (int f = 0; f < 40; ++f) {
    Frame();
    for (int j = 0; j < count; ++j) {
      // Blanks have no quad to compare.
      if (!label->textInfo().characterInfo[static_cast<std::size_t>(j)].isVisible) continue;
      const Quad written = Written(j), laid = Laid(j);
      const float dx = written.v[0].x - laid.v[0].x, dy = written.v[0].y - laid.v[0].y;
      for (int k = 1; k < 4; ++k) {  // the whole quad moves as one
        EXPECT_NEAR(written.v[k].x - laid.v[k].x, dx, 1e-3f);
        EXPECT_NEAR(written.v[k].y - laid.v[k].y, dy, 1e-3f);
      }
      // With the font size of 40 the limits are 1.2 units sideways and 2.4 up or down.
      EXPECT_LE(std::abs(dx), kFontSize * 0.03f + 1e-3f) << "character " << j;
      EXPECT_LE(std::abs(dy), kFontSize * 0.06f + 1e-3f) << "character " << j;
      if (std::abs(dx) > 1e-3f) movedX.insert(j);
      if (std::abs(dy) > 1e-3f) movedY.insert(j);
    }
  }
  // Compared as whole sets, so a character that moves without being asked fails just like one that
  // stays still.
  EXPECT_EQ(movedX, c.movesX);
  EXPECT_EQ(movedY, c.movesY);
  EXPECT_EQ(log.Count(eng::LogLevel::Error,
                      "Unequal number of start and end animation commands. Start Commands: 2 End Commands: 1"),
            c.unequalError ? 1 : 0);
}

// A wave moves up and down only, a shake both ways. With a sprite in front, "a" is 0 and the
// sprite 1, so the wave covers 2 and 3; colour markup takes no index.
INSTANTIATE_TEST_SUITE_P(
    Messages, TypingStretches,
    ::testing::Values(StretchCase{"Wave", "ab<anim:wave>cd</anim>ef", {}, {2, 3}},
                      StretchCase{"Shake", "ab<anim:shake>cd</anim>ef", {2, 3}, {2, 3}},
                      StretchCase{"NoneStaysStill", "ab<anim:none>cd</anim>ef", {}, {}},
                      StretchCase{"UnequalCountsGiveNoStretches", "<anim:shake>ab<anim:wave>cd</anim>ef", {}, {}, true},
                      StretchCase{"AfterASprite", "a<sprite name=\"Star\"><anim:wave>bc</anim>d", {}, {2, 3}},
                      StretchCase{"AfterColourMarkup", "<color=#FF3366>ab</color><anim:shake>c</anim>d", {2}, {2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DialogueMotion, ShakeIsCentredOnTheRestPositionAndStretchesAdd) {
  const std::vector<TextAnimInfo> shake{{.startIndex = 0, .endIndex = 4, .type = TextAnimationType::shake}};
  // Half the magnitude, since the shake reaches equally far to both sides of the rest position.
  const float f = 40.0f, bound = f * DialogueVertexAnimator::NOISE_MAGNITUDE_ADJUSTMENT * 0.5f;
  // The extremes start far outside the range, so the first sample replaces both.
  eng::Vec3 sum(0), lo(1e9f), hi(-1e9f);
  const int samples = 3000;
  for (int i = 0; i < samples; ++i) {
    eng::Vec3 m = DialogueVertexAnimator::GetAnimPosOffset(1, i * 0.01f, f, shake);
    sum += m;
    lo = glm::min(lo, m);
    hi = glm::max(hi, m);
    ASSERT_EQ(m.z, 0.0f);
  }
  EXPECT_LE(-lo.x, bound + 1e-4f);
  EXPECT_LE(hi.x, bound + 1e-4f);
  EXPECT_GT(hi.x - lo.x, bound * 0.5f);  // it does shake
  EXPECT_GT(hi.y - lo.y, bound * 0.5f);
  // A mean close to 0 over 30 seconds of samples shows that the shake does not pull the text to
  // one side.
  EXPECT_LT(std::abs(sum.x / samples), bound * 0.2f);
  EXPECT_LT(std::abs(sum.y / samples), bound * 0.2f);

  const std::vector<TextAnimInfo> wave{{.startIndex = 0, .endIndex = 4, .type = TextAnimationType::wave}};
  // The wave is listed twice, so the sum must hold its height twice plus the shake. Sideways only
  // the shake is left.
  const std::vector<TextAnimInfo> both{wave[0], wave[0], shake[0]};
  for (float t : {0.1f, 0.7f, 2.3f}) {
    const eng::Vec3 once = DialogueVertexAnimator::GetAnimPosOffset(2, t, f, wave);
    const eng::Vec3 shaken = DialogueVertexAnimator::GetAnimPosOffset(2, t, f, shake);
    const eng::Vec3 all = DialogueVertexAnimator::GetAnimPosOffset(2, t, f, both);
    EXPECT_NEAR(all.x, shaken.x, 1e-5f);
    EXPECT_NEAR(all.y, 2 * once.y + shaken.y, 1e-5f);
    // The end index is not part of the stretch: with 0 to 4, characters 0 to 3 move and character
    // 4 gets exactly zero.
    EXPECT_EQ(DialogueVertexAnimator::GetAnimPosOffset(4, t, f, both), eng::Vec3(0));  // one past the end
  }
}

// --- The typing sound -----------------------------------------------------------------------

class TypingSound : public TypingFixture {
 protected:
  TypingSound() {
    group = eng::GameObject::Create("voices")->AddComponent<AudioSourceGroup>();
    // More sources than the ticks of any test here, so no source is used twice and the number
    // playing equals the number of ticks.
    for (int i = 0; i < 40; ++i) {
      auto* source = eng::GameObject::Create("voice")->AddComponent<eng::AudioSource>();
      source->playOnAwake = false;
      group->typingSources.emplace_back(source);
    }
    // Replaces the fixture's animator, which has no source group. This has to happen before
    // anything is typed, while no routine uses the old one.
    animator = std::make_unique<DialogueVertexAnimator>(label, group);
    // Far longer than the second or less that the tests run, so a source that ticked early is
    // still playing when they count.
    clip = eng::Synth::Tone({.duration = 5.0f});
  }
  int Playing() const {
    int n = 0;
    for (const auto& s : group->typingSources) n += s->isPlaying();
    return n;
  }
  AudioSourceGroup* group = nullptr;
  eng::AudioClipRef clip;
};

// One tick per character would buzz; the gap since the last tick is 0.02 to 0.08 s, so at 60
// frames a second a tick comes every 2 to 5 frames.
TEST_F(TypingSound, TicksAreSpacedByTheRandomGap) {
  Type(Letters(60), clip);
  Frames(60);
  ASSERT_EQ(finishes, 1);
  // Sixty frames with a tick every 5 give 12, and with a tick every 2 give 30.
  EXPECT_GE(Playing(), 12);
  EXPECT_LE(Playing(), 30);
}

TEST_F(TypingSound, NoClipNoSoundAndBlanksAreSilent) {
  Type(Letters(20));
  Frames(20);
  EXPECT_EQ(Playing(), 0);
  // Type only replaces the handle. The first routine goes on after its message, so without this
  // stop both would write to the label.
  host->StopRoutine(routine);
  Type("                    ", clip);
  Frames(20);
  EXPECT_EQ(Playing(), 0);
}

TEST(AudioSourceGroupTest, PlaysOnTheSourcesInTurnPassingOverMissingOnes) {
  eng::World world;
  auto* group = eng::GameObject::Create("group")->AddComponent<AudioSourceGroup>();
  std::vector<eng::AudioSource*> sources;
  for (int i = 0; i < 3; ++i) {
    sources.push_back(eng::GameObject::Create("source")->AddComponent<eng::AudioSource>());
    sources.back()->playOnAwake = false;
    group->typingSources.emplace_back(sources.back());
  }
  std::vector<eng::AudioClipRef> clips;
  // Each clip is an object of its own, so comparing clips tells which call reached which source.
  for (int i = 0; i < 4; ++i) clips.push_back(eng::Synth::Tone({.frequency = 200.0f + 100.0f * i, .duration = 2.0f}));
  for (const auto& c : clips) group->PlayFromNextSource(c);
  // Four clips on three sources: the fourth comes round to source 0 and replaces the first.
  EXPECT_EQ(sources[0]->clip, clips[3]);
  EXPECT_EQ(sources[1]->clip, clips[1]);
  EXPECT_EQ(sources[2]->clip, clips[2]);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());

  // The group keeps its entry for the destroyed source and has to notice by itself that it is
  // gone.
  eng::DestroyImmediate(&sources[2]->gameObject());
  group->PlayFromNextSource(clips[0]);  // source 1's turn
  group->PlayFromNextSource(clips[2]);  // source 2 is gone: source 0
  EXPECT_EQ(sources[1]->clip, clips[0]);
  EXPECT_EQ(sources[0]->clip, clips[2]);
  // It would be source 1's turn, but a null clip must leave that source's clip as it was.
  group->PlayFromNextSource(nullptr);
  EXPECT_EQ(sources[1]->clip, clips[0]);
}

// --- The label changing under the typing -----------------------------------------------------

TEST_F(TypingFixture, ALabelLaidOutAgainMidTypingIsTypedInItsNewLayout) {
  Type("one two three four five six seven eight");
  Frames(10);
  const Quad before = Laid(30);
  label->rectTransform().SetSizeDelta({260, 400});  // wraps differently
  Frames(2);
  // Makes sure the narrower box did move character 30; otherwise the checks below would prove
  // nothing.
  ASSERT_NE(Laid(30).v[0], before.v[0]);
  int typedAndDrawn = 0;  // 12 frames, 12 characters; blanks draw nothing
  // The first twelve are "one two thre", with two blanks, so ten quads are expected.
  for (int j = 0; j < 12; ++j) typedAndDrawn += label->textInfo().characterInfo[static_cast<std::size_t>(j)].isVisible;
  EXPECT_EQ(Shown(), typedAndDrawn);
  // Enough for the remaining 27 characters and the growth of the last one.
  Frames(60);
  EXPECT_EQ(finishes, 1);
  for (int j = 0; j < label->textInfo().characterCount; ++j) {
    if (!label->textInfo().characterInfo[static_cast<std::size_t>(j)].isVisible) continue;
    for (int k = 0; k < 4; ++k) {
      // Every quad must end where the new layout puts it; one kept from the old layout would be
      // off here.
      EXPECT_NEAR(Written(j).v[k].x, Laid(j).v[k].x, 1e-3f) << "character " << j;
      EXPECT_NEAR(Written(j).v[k].y, Laid(j).v[k].y, 1e-3f) << "character " << j;
    }
  }
}

TEST_F(TypingFixture, ALabelDestroyedWhileTypingEndsTheRoutineAndTheMessage) {
  Type(Letters(30));
  Frames(3);
  eng::Destroy(&label->gameObject());
  // Gives the routine time to step after the label is gone and to notice it.
  Frames(2);
  // After a normal message the routine goes on, but without a label it must end.
  EXPECT_FALSE(routine.running());
  EXPECT_FALSE(animator->textAnimating);
  // The callback still comes, once, so an owner waiting for the end of the message is not left
  // waiting.
  EXPECT_EQ(finishes, 1);
}

}  // namespace
