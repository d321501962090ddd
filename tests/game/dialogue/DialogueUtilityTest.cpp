/*
 * Checks how dialogue messages are split into display text and timed commands, and how visible
 * characters are counted up to a byte offset. Most checks are tables: a case struct holds the
 * input and the expected result, one parameterised body runs the parser or the counter on it, and
 * the case name becomes the test name. Command positions are counted in visible characters of the
 * cleaned text, so the parsing tables and the counting table describe the same rule from two
 * sides. Bodies that check messages open their log capture before parsing, since it has to be
 * there when the parser logs.
 */
#include "dialogue/DialogueUtility.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "eng/core/Log.h"

// Readable failure output for command lists.
void PrintTo(const DialogueCommand& c, std::ostream* os) {
  // Both arrays are indexed by the enum's numeric value, so the names must stay in enum order. A
  // new enumerator without a name here would read past the end.
  static const char* kTypes[] = {"Pause", "TextSpeedChange", "AnimStart", "AnimEnd"};
  static const char* kAnims[] = {"none", "shake", "wave"};
  *os << "{" << kTypes[static_cast<int>(c.type)] << " at " << c.position << ", " << c.floatValue << ", "
      << kAnims[static_cast<int>(c.textAnimValue)] << "}";
}

class DialogueUtilityTest : public ::testing::Test {
 protected:
  static int Visible(std::string_view message, std::size_t index) {
    return DialogueUtility::VisibleCharactersUpToIndex(message, index);
  }
};

namespace {

// Like the builders after it, this leaves unnamed fields at their defaults. Designated
// initialisers must follow the order in which the struct declares its fields.
DialogueCommand Pause(int position, float seconds) {
  return {.position = position, .type = DialogueCommandType::Pause, .floatValue = seconds};
}
DialogueCommand Speed(int position, float charsPerSecond) {
  return {.position = position, .type = DialogueCommandType::TextSpeedChange, .floatValue = charsPerSecond};
}
DialogueCommand AnimStart(int position, TextAnimationType type) {
  return {.position = position, .type = DialogueCommandType::AnimStart, .textAnimValue = type};
}
DialogueCommand AnimEnd(int position) { return {.position = position, .type = DialogueCommandType::AnimEnd}; }

struct ParseCase {
  const char* name;
  std::string message;
  std::string text;
  // In the order the parser returns them, which is by kind and not by place in the text: pauses,
  // speeds, animation starts, animation ends, with text order kept inside each kind.
  std::vector<DialogueCommand> commands;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, GivesTextAndCommands) {
  const ParseCase& c = GetParam();
  eng::LogCapture log;
  std::string text;
  std::vector<DialogueCommand> commands = DialogueUtility::ProcessInputString(c.message, text);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(commands, c.commands);
  // Holds for broken tags too: an unclosed tag is plain text, not an error.
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// Positions count what is drawn. In SpriteCountsAsOne the letter A, the sprite and the letter B
// make 3. In CodePointsNotBytes the first pause is at 5 although six bytes precede it, and two
// three-byte characters later the next is at 7. In ColourAndSizeMarkupStays "Red", a space and
// "big" make 7, while the markup stays in the text for the label to read. A tag has to close on
// its own line, and its value ends at the first closing bracket, so a second one is left as text.
INSTANTIATE_TEST_SUITE_P(
    Messages, ParseTable,
    ::testing::Values(
        ParseCase{"PauseInsideText", "Hello<p:short> world", "Hello world", {Pause(5, 0.25f)}},
        ParseCase{"EveryPauseName", "<p:tiny>a<p:short>b<p:normal>c<p:long>d<p:read>", "abcd",
                  {Pause(0, 0.1f), Pause(1, 0.25f), Pause(2, 0.666f), Pause(3, 1.0f), Pause(4, 2.0f)}},
        ParseCase{"SpeedAtStart", "<sp:40>Quick", "Quick", {Speed(0, 40.0f)}},
        ParseCase{"FractionalSpeed", "a<sp:12.5>b", "ab", {Speed(1, 12.5f)}},
        ParseCase{"WaveAnyCase", "<anim:WAVE>hi</anim>", "hi",
                  {AnimStart(0, TextAnimationType::wave), AnimEnd(2)}},
        ParseCase{"SpriteCountsAsOne", "A<sprite name=x>B<p:tiny>", "A<sprite name=x>B", {Pause(3, 0.1f)}},
        ParseCase{"GroupsInKindOrder", "<sp:20>Hi <anim:shake>you</anim><p:long>!<p:tiny>",
                  "Hi you!", {Pause(6, 1.0f), Pause(7, 0.1f), Speed(0, 20.0f),
                              AnimStart(3, TextAnimationType::shake), AnimEnd(6)}},
        ParseCase{"UnclosedTagStays", "Wait<p:short", "Wait<p:short", {}},
        ParseCase{"CloseOnNextLineDoesNotCount", "Wait<p:short\n> there", "Wait<p:short\n> there", {}},
        ParseCase{"ValueStopsAtFirstClose", "a<p:short>>b", "a>b", {Pause(1, 0.25f)}},
        ParseCase{"ColourAndSizeMarkupStays", "<color=#FF0000>Red</color> <size=120%>big</size><p:tiny>",
                  "<color=#FF0000>Red</color> <size=120%>big</size>", {Pause(7, 0.1f)}},
        ParseCase{"CodePointsNotBytes", "h\xC3\xA9llo<p:short>\xE6\x97\xA5\xE6\x9C\xAC<p:tiny>",
                  "h\xC3\xA9llo\xE6\x97\xA5\xE6\x9C\xAC", {Pause(5, 0.25f), Pause(7, 0.1f)}},
        ParseCase{"PlainText", "Nothing to see", "Nothing to see", {}},
        ParseCase{"Empty", "", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpeedCase {
  const char* name;
  std::string value;
  float speed;
};

class SpeedTable : public ::testing::TestWithParam<SpeedCase> {};

// Anything short of a whole finite number falls back to the default speed.
TEST_P(SpeedTable, ReadsWholeNumbersOnly) {
  const SpeedCase& c = GetParam();
  eng::LogCapture log;
  std::string text;
  // The tag comes first, so the command is always at position 0. A bad value still loses its tag
  // and still gives a command, which carries the default speed.
  std::vector<DialogueCommand> commands = DialogueUtility::ProcessInputString("<sp:" + c.value + ">x", text);
  EXPECT_EQ(text, "x");
  EXPECT_EQ(commands, std::vector{Speed(0, c.speed)});
  // The second condition keeps a message that asks for 150 itself from being taken for a fallback.
  bool fallback = c.speed == 150.0f && c.value != "150";
  EXPECT_EQ(log.Count(eng::LogLevel::Warning, "Invalid text speed: " + c.value), fallback ? 1 : 0);
}

// Blanks around the number and one leading plus are accepted. A number with anything after it is
// refused whole, so "40abc" does not become 40. "1e60" is beyond the range of a float and falls
// back instead of becoming infinite.
INSTANTIATE_TEST_SUITE_P(Values, SpeedTable,
                         ::testing::Values(SpeedCase{"Integer", "40", 40.0f}, SpeedCase{"Decimal", "7.25", 7.25f},
                                           SpeedCase{"Exponent", "1e2", 100.0f},
                                           SpeedCase{"PlusAndSpaces", " +60 ", 60.0f},
                                           SpeedCase{"Word", "fast", 150.0f},
                                           SpeedCase{"NumberPrefix", "40abc", 150.0f},
                                           SpeedCase{"CommaDecimal", "7,5", 150.0f},
                                           SpeedCase{"DoubleSign", "+-5", 150.0f},
                                           SpeedCase{"Empty", "", 150.0f}, SpeedCase{"Hex", "0x20", 150.0f},
                                           SpeedCase{"NotANumber", "nan", 150.0f},
                                           SpeedCase{"Infinite", "inf", 150.0f},
                                           SpeedCase{"OutOfRange", "1e60", 150.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnimCase {
  const char* name;
  std::string value;
  TextAnimationType type;
  // Needed because none is both a proper value and the result for a bad one; only the error line
  // tells them apart.
  bool valid;
};

class AnimTable : public ::testing::TestWithParam<AnimCase> {};

TEST_P(AnimTable, ReadsNamesAndNumbers) {
  const AnimCase& c = GetParam();
  eng::LogCapture log;
  std::string text;
  std::vector<DialogueCommand> commands =
      DialogueUtility::ProcessInputString("a<anim:" + c.value + ">b</anim>", text);
  EXPECT_EQ(text, "ab");
  // A bad name still gives a start command, so starts and ends stay equal in number; the animator
  // drops all stretches when they differ. The extra parentheses keep the macro from splitting its
  // argument at the comma between the braces.
  EXPECT_EQ(commands, (std::vector{AnimStart(1, c.type), AnimEnd(2)}));
  // The whole list is compared, so a second error or a differently worded one fails as well.
  std::vector<std::string> errors;
  for (const auto& line : log.Lines()) {
    if (line.level == eng::LogLevel::Error) errors.push_back(line.text);
  }
  if (c.valid) {
    EXPECT_TRUE(errors.empty());
  } else {
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid Text Animation Type: " + c.value});
  }
}

// Names match in any case but only as a whole, so "waves" is not wave. Numbers are taken from 0 to
// 2, the values of the three types.
INSTANTIATE_TEST_SUITE_P(
    Names, AnimTable,
    ::testing::Values(AnimCase{"Lower", "shake", TextAnimationType::shake, true},
                      AnimCase{"Mixed", "WaVe", TextAnimationType::wave, true},
                      AnimCase{"None", "NONE", TextAnimationType::none, true},
                      AnimCase{"Zero", "0", TextAnimationType::none, true},
                      AnimCase{"One", "1", TextAnimationType::shake, true},
                      AnimCase{"Two", "2", TextAnimationType::wave, true},
                      AnimCase{"NumberTooBig", "3", TextAnimationType::none, false},
                      AnimCase{"Negative", "-1", TextAnimationType::none, false},
                      AnimCase{"Unknown", "wiggle", TextAnimationType::none, false},
                      AnimCase{"NamePrefix", "waves", TextAnimationType::none, false},
                      AnimCase{"Empty", "", TextAnimationType::none, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A mistyped pause name costs that pause only, not the rest of the message.
TEST(DialogueUnknownPause, LogsTheNameAndPausesForNothing) {
  eng::LogCapture log;
  std::string text;
  std::vector<DialogueCommand> commands =
      DialogueUtility::ProcessInputString("<sp:30>a<p:xyz>b<p:Short>c<p:long>", text);
  EXPECT_EQ(text, "abc");
  // Pause names are case-sensitive, unlike animation names, so "Short" is unknown. Each unknown
  // name keeps its place as a pause of 0 seconds, and the speed comes last though its tag is
  // first.
  EXPECT_EQ(commands, (std::vector{Pause(1, 0.0f), Pause(2, 0.0f), Pause(3, 1.0f), Speed(0, 30.0f)}));
  ASSERT_EQ(log.Count(eng::LogLevel::Error), 2);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Unknown pause name: xyz"), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Unknown pause name: Short"), 1);
}

TEST(DialogueOutput, MayBeTheInputString) {
  std::string message = "Hi<p:tiny> there";
  // Input and output are one string here, so the parser must not overwrite the output while it
  // still reads the message.
  std::vector<DialogueCommand> commands = DialogueUtility::ProcessInputString(message, message);
  EXPECT_EQ(message, "Hi there");
  EXPECT_EQ(commands, std::vector{Pause(2, 0.1f)});
}

// A line long enough to exhaust the matcher's budget: the scan stops with one error line, keeps
// what it found before, and leaves the rest of the text alone.
TEST(DialogueMatchFailure, KeepsEarlierTagsAndLogsOnce) {
  // The line break before the closing bracket means this tag could not match anyway. The tail
  // therefore stays in the text whole, and the error line is what shows that the scan gave up.
  const std::string tail = "<p:" + std::string(8'000'000, 'a') + "\n>";
  eng::LogCapture log;
  std::string text;
  std::vector<DialogueCommand> commands = DialogueUtility::ProcessInputString("a<p:short>b" + tail, text);
  EXPECT_EQ(commands, std::vector{Pause(1, 0.25f)});
  // A plain truth check, because EXPECT_EQ would print both strings of eight million characters on
  // failure.
  EXPECT_TRUE(text == "ab" + tail);
  EXPECT_EQ(log.Count(eng::LogLevel::Error, "Dialogue tag scan stopped"), 1);
}

struct VisibleCase {
  const char* name;
  std::string message;
  // A byte offset into the message, not a character number: 3 covers both characters of
  // "h\xC3\xA9".
  std::size_t index;
  int count;
};

}  // namespace

// Takes only the parameter interface, since the fixture already derives from ::testing::Test and
// TestWithParam would bring in a second one.
class VisibleTable : public DialogueUtilityTest, public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(VisibleTable, CountsWhatTheLabelDraws) {
  const VisibleCase& c = GetParam();
  EXPECT_EQ(Visible(c.message, c.index), c.count);
}

// An opening bracket hides what follows until a closing one, so an unclosed tag hides the rest. A
// sprite tag counts as one, but only once the index lies beyond the end of its word: in "<sprite>"
// the word ends at offset 7, so index 7 gives 0 and index 8 gives 1. An index past the end counts
// the whole message.
INSTANTIATE_TEST_SUITE_P(
    Inputs, VisibleTable,
    ::testing::Values(VisibleCase{"Empty", "", 0, 0}, VisibleCase{"Prefix", "abcdef", 4, 4},
                      VisibleCase{"MarkupCountsNothing", "a<b>c</b>d", 10, 3},
                      VisibleCase{"InsideUnclosedTag", "ab<color=red", 12, 2},
                      VisibleCase{"StrayCloseIsHidden", "a>b", 3, 2},
                      VisibleCase{"SpriteIsOne", "A<sprite name=x>B", 17, 3},
                      VisibleCase{"SpriteWordTooCloseToIndex", "<sprite>", 7, 0},
                      VisibleCase{"SpriteWordJustInRange", "<sprite>", 8, 1},
                      VisibleCase{"TwoByteCodePoint", "h\xC3\xA9", 3, 2},
                      VisibleCase{"ThreeByteCodePoints", "\xE6\x97\xA5\xE6\x9C\xAC!", 7, 3},
                      VisibleCase{"NewlineCounts", "a\nb", 3, 3},
                      VisibleCase{"IndexPastEnd", "abc", 99, 3}),
    [](const auto& info) { return std::string(info.param.name); });
