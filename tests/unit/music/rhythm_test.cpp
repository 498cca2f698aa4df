/*
 * Rhythm text is parsed against a meter, and the resulting bar is then asked for its onsets, its
 * answer steps and its notation problems. Positions are whole units from the start of the bar, 48
 * to a quarter note, which lets triplets and sixteenths both fall on integers. Bad text, unknown
 * meters and bars without answer steps raise RhythmError, whereas the tie and rest rules return a
 * message that is empty when the bar keeps them. A bar that breaks those two rules therefore still
 * parses.
 */
#include "tools/music/rhythm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rs::music {
namespace {

// One accepted bar and the units at which its notes sound. A quarter lasts 48, an eighth 24, a
// sixteenth 12 and a triplet eighth 16.
struct GoodBar {
  const char* meter;
  const char* text;
  std::vector<int> onsets;
};

// Empty on purpose: TEST_P needs a fixture type that carries the parameter.
class GoodBars : public testing::TestWithParam<GoodBar> {};

TEST_P(GoodBars, ParseAndSoundWhereWritten) {
  const GoodBar& c = GetParam();
  Bar bar = parseBar(c.text, parseMeter(c.meter));
  EXPECT_EQ(onsets(bar), c.onsets) << c.text;
}

// Rests and the later notes of a tie add time but no onset. In "e q~ e~ e e q" the second note
// starts at 24 and is held through two ties to 120, so the onsets are 0, 24, 120 and 144. In "3[q
// e]" the quarter lasts 32 and the eighth 16, together one beat.
INSTANTIATE_TEST_SUITE_P(
    Bars, GoodBars,
    testing::Values(GoodBar{"4/4", "w", {0}}, GoodBar{"4/4", "h qr q", {0, 144}},
                    GoodBar{"4/4", "q. e er e q", {0, 72, 120, 144}},
                    GoodBar{"4/4", "s s e e. s h", {0, 12, 24, 48, 84, 96}},
                    GoodBar{"4/4", "h~ q q", {0, 144}},  // the tie keeps the third beat silent
                    GoodBar{"4/4", "e q~ e~ e e q", {0, 24, 120, 144}},
                    GoodBar{"4/4", "3[e e e] 3[er e e] 3[q e] q", {0, 16, 32, 64, 80, 96, 128, 144}},
                    GoodBar{"4/4", "  q\tq  q q ", {0, 48, 96, 144}}, GoodBar{"3/4", "h.", {0}},
                    GoodBar{"3/4", "q.r e q", {72, 96}}, GoodBar{"2/4", "3[s s s] e q", {0, 8, 16, 24, 48}},
                    GoodBar{"6/8", "q e q. ", {0, 48, 72}}, GoodBar{"6/8", "3[q q q] e e", {0, 32, 64, 96, 120}}));

struct BadBar {
  const char* meter;
  const char* text;
  const char* message;  // part of the error's text
};

class BadBars : public testing::TestWithParam<BadBar> {};

// Only a RhythmError is caught, so an exception of another type fails the test too.
TEST_P(BadBars, AreRefusedWithAMessage) {
  const BadBar& c = GetParam();
  try {
    parseBar(c.text, parseMeter(c.meter));
    FAIL() << "accepted " << c.text;
  } catch (const RhythmError& error) {
    EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
  }
}

// The length in the message is given in the meter's own unit: "h h e" is 216 units, or 4 1/2
// quarters, while "q q q e" in 6/8 is 168 units, or 7 eighths.
INSTANTIATE_TEST_SUITE_P(
    Bars, BadBars,
    testing::Values(BadBar{"4/4", "q q q", "lasts 3 quarters, but 4/4 needs 4"},
                    BadBar{"4/4", "h h e", "lasts 4 1/2 quarters"}, BadBar{"3/4", "h h", "3/4 needs 3"},
                    BadBar{"6/8", "q q q e", "lasts 7 eighths, but 6/8 needs 6"},
                    BadBar{"4/4", "q q x q", "unknown note value \"x\""}, BadBar{"4/4", "q q q q.r.", "unknown token"},
                    BadBar{"4/4", "3[e e e q q q", "not closed"}, BadBar{"4/4", "3[e e] q q q", "three equal values"},
                    BadBar{"4/4", "q q q e]", "without a triplet"}, BadBar{"4/4", "q q q q~", "leads nowhere"},
                    BadBar{"4/4", "q~ qr h", "tie into a rest"}, BadBar{"4/4", "qr~ q h", "rest cannot be tied"},
                    BadBar{"4/4", "", "no notes"}));

TEST(Meter, KnownMetersParseAndOthersAreRefused) {
  // With 192 units to a whole note this is 144, as long as a 3/4 bar; the 2/4 bar is 96.
  EXPECT_EQ(parseMeter("6/8").barUnits(), 3 * kWhole / 4);
  EXPECT_EQ(parseMeter("2/4").barUnits(), kWhole / 2);
  // "5/4" is well formed but still refused: being readable is not enough, the meter must be a
  // known one.
  for (const char* bad : {"5/4", "4/", "44", ""}) EXPECT_THROW(parseMeter(bad), RhythmError) << bad;
}

// The spans depend on the meter alone; the rhythm only decides whether they can be used. In 3/4
// the first beat is split at 24, which a triplet of eighths, starting notes at 16 and 32, does not
// count. The dotted eighth and sixteenth pass although no note starts at 24.
TEST(AnswerSteps, OneRulePerMeterWhateverTheBarHolds) {
  struct Case {
    const char* meter;
    const char* bar;
    std::vector<Span> spans;  // empty where the rhythm leaves a marked count uncounted
  };
  const std::vector<Span> fourFour = {{0, 48}, {48, 96}, {96, 144}, {144, 192}};
  const std::vector<Span> threeFour = {{0, 24}, {24, 48}, {48, 96}, {96, 144}};
  const std::vector<Span> twoFour = {{0, 24}, {24, 48}, {48, 72}, {72, 96}};
  // Each half of the bar gives its first two eighths; the third ones, 48 to 72 and 120 to 144,
  // belong to no step.
  const std::vector<Span> sixEight = {{0, 24}, {24, 48}, {72, 96}, {96, 120}};
  for (const Case& c : {Case{"4/4", "w", fourFour}, Case{"4/4", "3[q q q] h", fourFour},
                        Case{"3/4", "q q q", threeFour}, Case{"3/4", "q. e q", threeFour},
                        Case{"3/4", "e. s q e. s", threeFour}, Case{"2/4", "q q", twoFour},
                        Case{"2/4", "s s s s q", twoFour}, Case{"6/8", "q. q.", sixEight},
                        Case{"6/8", "e e e q e", sixEight}, Case{"3/4", "3[e e e] q q", {}},
                        Case{"2/4", "q 3[e e e]", {}}}) {
    const Bar bar = parseBar(c.bar, parseMeter(c.meter));
    // An empty list stands for a refusal, and then hasAnswerSteps must agree with the exception.
    if (c.spans.empty()) {
      EXPECT_THROW(answerStepSpans(bar), RhythmError) << c.meter << " " << c.bar;
      EXPECT_FALSE(hasAnswerSteps(bar)) << c.bar;
    } else {
      EXPECT_EQ(answerStepSpans(bar), c.spans) << c.meter << " " << c.bar;
    }
  }
}

// What counts is where the two tied notes meet. In "e e~ e e h" that is 48, the start of beat 2,
// which is fine; in "q e~ e h" it is 72, inside beat 2. A beat in 6/8 lasts 72, so a meeting at 24
// is inside beat 1.
TEST(Ties, ATieMustCrossABeat) {
  struct Case {
    const char* meter;
    const char* bar;
    const char* problem;  // part of the rule's text, "" when the bar keeps it
  };
  for (const Case& c : {Case{"4/4", "e e~ e e h", ""}, Case{"4/4", "h~ q q", ""}, Case{"3/4", "q q~ e e", ""},
                        Case{"6/8", "q. q.", ""}, Case{"4/4", "q e~ e h", "a tie inside beat 2"},
                        Case{"4/4", "s s~ s s h.", "a tie inside beat 1"},
                        Case{"6/8", "e~ e e q.", "a tie inside beat 1"}}) {
    std::string problem = tieProblem(parseBar(c.bar, parseMeter(c.meter)));
    // A bar that keeps the rule needs an exact comparison, because searching for an empty text
    // succeeds in any message.
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(problem, "") << c.bar;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.bar << ": " << problem;
    }
  }
}

TEST(RestSpelling, HalfAndWholeRestsWhereStandardNotationPutsThem) {
  struct Case {
    const char* bar;
    const char* problem;  // part of the rule's text, "" when the bar keeps the rules
  };
  // The bar's middle is at 96. Two quarter rests are refused when they fill one half, but accepted
  // in "q qr qr q", where they lie on either side of the middle. In "q hr q" the rest runs from 48
  // to 144 and crosses it.
  for (const Case& c :
       {Case{"wr", ""}, Case{"hr q q", ""}, Case{"q q hr", ""}, Case{"q qr qr q", ""}, Case{"h qr q", ""},
        Case{"qr q hr", ""}, Case{"e er qr h", ""}, Case{"w", ""}, Case{"qr qr h", "beats 1-2 are empty"},
        Case{"h qr qr", "beats 3-4 are empty"}, Case{"q hr q", "crosses the middle"},
        Case{"q h.r", "crosses the middle"}, Case{"q e hr e", "crosses the middle"}, Case{"hr hr", "whole rest"},
        Case{"qr qr qr qr", "whole rest"}}) {
    std::string problem = restSpellingProblem(parseBar(c.bar, parseMeter("4/4")));
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(problem, "") << c.bar;
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.bar << ": " << problem;
    }
  }
}

}  // namespace
}  // namespace rs::music
