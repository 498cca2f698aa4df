/*
 * Checks that faulty course content is refused with a message that tells an author where to look.
 * One group builds a small lesson movie in JSON, breaks it in one way and reads the problems the
 * validator finds. A second group does the same to copies of the movies made by the build, so it
 * needs those movies to exist. The last group writes lesson sources to temporary files and loads
 * them, before any movie is involved. The broken cases match parts of messages, so a change of
 * wording in the validator or the loader shows up here.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/movie.h"
#include "tools/content/content_error.h"
#include "tools/content/content_validator.h"
#include "tools/content/lesson_source.h"

namespace rs::content {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Both frames are inclusive, so first equal to last means a single frame. An empty name leaves the
// key out instead of storing an empty string, as for the tempo mark and the advance clips.
json placement(const std::string& name, const std::string& symbol, int first, int last, int depth) {
  json p{{"symbol", symbol}, {"first", first}, {"last", last}, {"depth", depth}};
  if (!name.empty()) p["name"] = name;
  return p;
}

// A lesson laid out the way the compiler does it, from plain shapes: every
// instance on its frames, an A1_225 on each waiting frame, an answer clip on
// each answer step, the error button 6..254.
json lessonSymbol() {
  json placements = json::array();
  placements.push_back(placement("btn_play", "button", 2, 2, 1));
  placements.push_back(placement("", "tempo", 2, 2, 8));
  placements.push_back(placement("btn_cerrar", "button", 2, 270, 2));
  placements.push_back(placement("btn_regresar", "button", 5, 270, 3));
  placements.push_back(placement("btn_error", "button", 6, 254, 4));
  placements.push_back(placement("score_txt", "score", 6, 270, 5));
  // Exercise e takes five frames from 10 * e - 5: one to wait on, then four answer steps. Exercise
  // 1 has frames 5 to 9, exercise 7 waits on 65 with its third answer on 68, and exercise 25 ends
  // on 249. The frame numbers in the expected messages below follow from this.
  for (int e = 1; e <= 25; ++e) {
    placements.push_back(placement("", "A1_225", 10 * e - 5, 10 * e - 5, 6));
    for (int s = 1; s <= 4; ++s) {
      int frame = 10 * e - 5 + s;
      placements.push_back(
          placement("clip_" + std::to_string(e) + "_" + std::to_string(s), "ARESP_2_291", frame, frame, 7));
    }
  }
  // The 270 frames match the placements that run to the pass screen, and 270 is also the shortest
  // timeline the validator accepts.
  return json{{"kind", "clip"}, {"frames", 270}, {"placements", placements}};
}

json lessonMovie(const json& lesson) {
  // The shared box is 40 high, which sets the reach of whatever is drawn from it: a button moved
  // to y 720 ends at 760. The extra braces around the button's parts make a list holding one
  // object; with a pair fewer it would become a plain object.
  json symbols{{"box", {{"kind", "shape"}, {"width", 40}, {"height", 40}, {"fill", "#ffffff"}}},
               {"button", {{"kind", "button"}, {"parts", {{{"symbol", "box"}}}}}},
               {"pad", {{"kind", "clip"}, {"frames", 1}, {"placements", {placement("", "box", 1, 1, 0)}}}},
               {"score", {{"kind", "text"}, {"text", "0"}, {"width", 40}, {"height", 20}}},
               {"tempo", {{"kind", "text"}, {"text", "\xe2\x99\xa9 = 80      4/4"}, {"width", 200}, {"height", 20}}},
               {"A1_225", {{"kind", "clip"}, {"frames", 25}}},
               {"ARESP_2_291",
                {{"kind", "clip"}, {"frames", 10}, {"placements", {placement("btn_play_resp_A", "pad", 1, 1, 0)}}}},
               {"mc_rit_3", lesson}};
  return json{{"format", "rhythmsteps-movie"},
              {"version", 1},
              {"frameRate", 24},
              {"stage", {{"width", 480}, {"height", 800}}},
              {"main", "mc_rit_3"},
              {"symbols", symbols}};
}

// Goes through text and the real movie parser, so a fixture must be a valid movie before its
// lesson is judged. It calls the lesson check alone, not the whole-movie check that the built
// movies get.
std::vector<std::string> lessonProblems(const json& lesson) {
  auto movie = Movie::parse(lessonMovie(lesson).dump(), "fixture.json", std::filesystem::temp_directory_path());
  ContentValidator validator(*movie);
  validator.checkLesson(*movie->find("mc_rit_3"));
  return validator.found();
}

// Returns the first placement of that name, as a reference into the lesson. Adding a placement may
// move the list's storage, so the reference must not be kept across a push_back.
json& placementNamed(json& lesson, const std::string& name) {
  for (json& p : lesson["placements"]) {
    if (p.value("name", "") == name) return p;
  }
  // A misspelt name stops the test here instead of leaving the lesson unbroken.
  throw std::runtime_error("fixture has no " + name);
}

// Keeps the order of the remaining placements. The list is replaced as a whole, so references
// taken into it earlier are no longer valid. A match that hits nothing leaves the lesson intact,
// and the test then fails for lack of problems.
void removeWhere(json& lesson, const std::function<bool(const json&)>& match) {
  json kept = json::array();
  for (const json& p : lesson["placements"]) {
    if (!match(p)) kept.push_back(p);
  }
  lesson["placements"] = kept;
}

// The ground for the broken cases: since the untouched fixture yields no problem, whatever they
// report comes from their own change.
TEST(LessonValidation, TheCompilersLayoutPasses) { EXPECT_THAT(lessonProblems(lessonSymbol()), ::testing::IsEmpty()); }

// The function edits a fresh lesson in place, and expected is a part of one message, not the whole
// of it.
struct BrokenLesson {
  const char* what;
  std::function<void(json&)> breakIt;
  const char* expected;  // names the lesson, the frame and the instance
};

void PrintTo(const BrokenLesson& c, std::ostream* os) { *os << c.what; }

class BrokenLessons : public ::testing::TestWithParam<BrokenLesson> {};

TEST_P(BrokenLessons, AreRefusedNamingLessonFrameAndInstance) {
  json lesson = lessonSymbol();
  GetParam().breakIt(lesson);
  // One break may cause several problems, so it is enough that one of them holds the expected
  // text.
  std::vector<std::string> problems = lessonProblems(lesson);
  ASSERT_FALSE(problems.empty()) << GetParam().what;
  EXPECT_THAT(problems, ::testing::Contains(HasSubstr(GetParam().expected))) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Content, BrokenLessons,
    ::testing::Values(
        BrokenLesson{"an answer target missing",
                     [](json& l) { removeWhere(l, [](const json& p) { return p.value("name", "") == "clip_7_3"; }); },
                     "lesson mc_rit_3, frame 68: instance 'clip_7_3' is missing"},
        BrokenLesson{"the play button missing",
                     [](json& l) { removeWhere(l, [](const json& p) { return p.value("name", "") == "btn_play"; }); },
                     "lesson mc_rit_3, frame 2: instance 'btn_play' is missing"},
        BrokenLesson{"the close button not spanning to the pass screen",
                     [](json& l) { placementNamed(l, "btn_cerrar")["last"] = 200; },
                     "lesson mc_rit_3, frame 201: instance 'btn_cerrar' wired on frame 2 ends at frame 200"},
        BrokenLesson{"the close button placed anew after a break",
                     [](json& l) {
                       // The two placements together still cover frames 2 to 270 without a gap.
                       // The second is another instance, though, and the wiring done on frame 2
                       // belongs to the first, so frame 101 is reported.
                       placementNamed(l, "btn_cerrar")["last"] = 100;
                       l["placements"].push_back(placement("btn_cerrar", "button", 101, 270, 40));
                     },
                     "lesson mc_rit_3, frame 101: instance 'btn_cerrar'"},
        BrokenLesson{"frame 5 left to the error button alone",
                     [](json& l) {
                       // The advance clip goes and the error button is stretched back to frame 5,
                       // so the frame is not bare; the button standing there must not count as a
                       // way on.
                       removeWhere(l, [](const json& p) { return p["symbol"] == "A1_225" && p["first"] == 5; });
                       placementNamed(l, "btn_error")["first"] = 5;
                     },
                     "lesson mc_rit_3, frame 5: nothing advances the waiting frame of exercise 1"},
        BrokenLesson{"a waiting frame with nothing to advance it",
                     [](json& l) {
                       // Exercise 5 waits on 10 * 5 - 5 = 45. Ending the error button on 44 takes
                       // away the other instance that could serve there.
                       removeWhere(l, [](const json& p) { return p["symbol"] == "A1_225" && p["first"] == 45; });
                       placementNamed(l, "btn_error")["last"] = 44;
                     },
                     "lesson mc_rit_3, frame 45: nothing can advance the waiting frame of exercise 5"},
        BrokenLesson{"an answer step whose only answer target is a plain button",
                     [](json& l) {
                       // The second answer of exercise 9 is on 90 - 5 + 2 = 87. The target keeps
                       // its name and frame and changes its kind, and the error button stops at
                       // 40, well before it.
                       placementNamed(l, "clip_9_2")["symbol"] = "button";
                       placementNamed(l, "btn_error")["last"] = 40;
                     },
                     "lesson mc_rit_3, frame 87: nothing can advance the answer step 2 of exercise 9"},
        BrokenLesson{"an error button placed anew for the later exercises",
                     [](json& l) {
                       // Frames 6 to 254 stay covered, but by two instances. The later one starts
                       // on 10 and so is absent on frame 6, where the button is wired.
                       placementNamed(l, "btn_error")["last"] = 9;
                       l["placements"].push_back(placement("btn_error", "button", 10, 254, 41));
                     },
                     "lesson mc_rit_3, frame 10: instance 'btn_error' placed here does not stand on frame 6"},
        BrokenLesson{"the error button reaching the end frame",
                     [](json& l) { placementNamed(l, "btn_error")["last"] = 257; },
                     "lesson mc_rit_3, frame 255: instance 'btn_error' (wired on frame 6) stands here"},
        BrokenLesson{"an advance clip after the end frame",
                     [](json& l) { l["placements"].push_back(placement("", "A1_225", 256, 258, 42)); },
                     "lesson mc_rit_3, frame 256: an instance of 'A1_225' advances the lesson on frames 255 to 259"},
        BrokenLesson{"an answer target over the end frame",
                     [](json& l) { placementNamed(l, "clip_25_4")["last"] = 255; },
                     "lesson mc_rit_3, frame 255: instance 'clip_25_4' ('ARESP_2_291') advances the lesson"},
        BrokenLesson{"the score text starting late", [](json& l) { placementNamed(l, "score_txt")["first"] = 8; },
                     "lesson mc_rit_3, frame 6: answer target 'clip_1_1' can be pressed here but no 'score_txt'"},
        BrokenLesson{"the play button as a clip", [](json& l) { placementNamed(l, "btn_play")["symbol"] = "pad"; },
                     "lesson mc_rit_3, frame 2: instance 'btn_play' must be a button, not a clip"},
        BrokenLesson{"a lesson drawing into the launcher's strip",
                     [](json& l) { placementNamed(l, "btn_error")["y"] = 720; },
                     "lesson mc_rit_3, frame 6: instance 'btn_error' ('button') reaches down to y 760"},
        BrokenLesson{"a short timeline",
                     [](json& l) {
                       // The placements that run to 270 are dropped with the frames, so that none
                       // points past the shortened timeline.
                       l["frames"] = 260;
                       removeWhere(l, [](const json& p) { return p["last"].get<int>() > 260; });
                     },
                     "lesson mc_rit_3: has 260 frames; a lesson needs at least 270"}));

// The real movies, as this build compiled them.
std::filesystem::path builtMovie(const char* name) { return std::filesystem::path(RS_BUILT_MOVIES) / name; }

// A file that cannot be read gives empty text, and the parser throws on that, so a missing movie
// cannot pass as an empty one.
json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

// The placement of a clip of the built course on this depth from this frame.
json& placementAt(json& clip, int depth, int first) {
  // Built clips have many placements without a name, so depth and first frame identify one. The
  // result is a reference into the clip, open to edits, and a layout that has moved on ends in the
  // exception below.
  for (json& p : clip["placements"]) {
    if (p["depth"] == depth && p["first"] == first) return p;
  }
  throw std::runtime_error("no such placement");
}

// A change to the built course, what it breaks, and the parts of the
// problems the validator must report for it.
struct Breakage {
  // The expected parts are looked for one by one, so parts with a variable symbol name between
  // them can still be checked.
  const char* what;
  std::function<void(json&)> breakIt;
  std::vector<std::string> expected;
};

void expectEachRefused(const std::vector<Breakage>& breakages) {
  const json built = readJson(builtMovie("course.json"));
  for (const Breakage& breakage : breakages) {
    // Each breakage starts from its own copy of the course, so that changes do not pile up and
    // hide which one was refused.
    json course = built;
    breakage.breakIt(course);
    auto movie = Movie::parse(course.dump(), "course.json", builtMovie(""));
    std::vector<std::string> problems = ContentValidator(*movie).problems();
    ASSERT_FALSE(problems.empty()) << breakage.what;
    for (const std::string& part : breakage.expected) {
      EXPECT_THAT(problems, ::testing::Contains(HasSubstr(part))) << breakage.what;
    }
  }
}

// The text symbol of the built course whose text starts so.
std::string textSymbol(const json& course, const std::string& start) {
  // Searching backwards from position 0 is a prefix test. It reads the symbol's main text and not
  // its variants, so a start given in a variant's language is not found unless it is also a main
  // text.
  for (const auto& [name, symbol] : course["symbols"].items()) {
    if (symbol.value("kind", "") == "text" && symbol.value("text", "").rfind(start, 0) == 0) return name;
  }
  throw std::runtime_error("no text starts with " + start);
}

TEST(BuiltContent, BothMoviesPassTheValidator) {
  for (const char* name : {"launcher.json", "course.json"}) {
    // Tells a movie that was not built from one that breaks a rule, and stops before the load.
    ASSERT_TRUE(std::filesystem::exists(builtMovie(name))) << name << " was not built";
    auto movie = Movie::load(builtMovie(name));
    EXPECT_THAT(ContentValidator(*movie).problems(), ::testing::IsEmpty()) << name;
  }
}

TEST(BuiltContent, ABrokenCopyOfOneLessonIsRefusedByName) {
  json course = readJson(builtMovie("course.json"));
  json& lesson = course["symbols"]["mc_rit_4_2"];
  // Exercise 12 has its third answer on 120 - 5 + 3 = 118, the frame named in the expected error.
  removeWhere(lesson, [](const json& p) { return p.value("name", "") == "clip_12_3"; });
  auto movie = Movie::parse(course.dump(), "course.json", builtMovie(""));
  try {
    // Unlike the list of problems used elsewhere, this call throws, so reaching the next line
    // means that the copy was accepted.
    ContentValidator(*movie).require();
    FAIL() << "the broken copy passed";
  } catch (const ContentError& error) {
    EXPECT_THAT(error.what(), HasSubstr("lesson mc_rit_4_2, frame 118: instance 'clip_12_3' is missing"));
  }
}

// A 6/8 lesson marked by the quarter it does not count.
TEST(BuiltContent, ATempoMarkOfTheUncountedUnitIsRefused) {
  json course = readJson(builtMovie("course.json"));
  int rewritten = 0;
  for (auto& [name, symbol] : course["symbols"].items()) {
    std::string text = symbol.value("text", "");
    // Picks texts that begin with the eighth note sign, a blank and an equals sign. Both note
    // signs take three bytes in UTF-8, so dropping three bytes swaps the sign and keeps the number
    // and the meter.
    if (symbol.value("kind", "") != "text" || text.rfind("\xe2\x99\xaa = ", 0) != 0) continue;
    symbol["text"] = "\xe2\x99\xa9" + text.substr(3);
    ++rewritten;
  }
  // Without this check, a course that no longer had such marks would fail below with a misleading
  // message.
  ASSERT_GT(rewritten, 0) << "no eighth tempo mark in the built course";
  auto movie = Movie::parse(course.dump(), "course.json", builtMovie(""));
  EXPECT_THAT(ContentValidator(*movie).problems(),
              ::testing::Contains(AllOf(HasSubstr("lesson mc_rit_10_5, frame 2: tempo mark"),
                                        HasSubstr("must count the eighth in 6/8"))));
}

TEST(BuiltContent, TheLauncherButtonMustSpanItsFiveFrames) {
  json launcher = readJson(builtMovie("launcher.json"));
  for (json& p : launcher["symbols"]["Launcher"]["placements"]) {
    // Ending on frame 4 leaves the button missing on the last of its five frames, which is the one
    // the problem names.
    if (p.value("name", "") == "button_1") p["last"] = 4;
  }
  auto movie = Movie::parse(launcher.dump(), "launcher.json", builtMovie(""));
  EXPECT_THAT(ContentValidator(*movie).problems(),
              ::testing::Contains(
                  HasSubstr("clip Launcher, frame 5: instance 'button_1' must stand as one placement")));
}

TEST(BuiltContent, APickerUnderAnotherClipIsRefused) {
  json course = readJson(builtMovie("course.json"));
  for (json& p : course["symbols"]["CourseMenu"]["placements"]) {
    // The lower depth puts the picker beneath other placements while its position and frames stay
    // as built.
    if (p["symbol"] == "ESP3_76" && p["first"] == 22) p["depth"] = -5;
  }
  auto movie = Movie::parse(course.dump(), "course.json", builtMovie(""));
  EXPECT_THAT(ContentValidator(*movie).problems(),
              ::testing::Contains(
                  HasSubstr("clip CourseMenu, frame 22: picker 'ESP3_76' must stand at (0, 0) on the topmost depth")));
}

// Words out of the road's language, each named by clip, frame, symbol and
// language: a title losing one variant, a panel placed on a road under
// another language, a text of words that names no language, and a bar
// picture whose counts lose their French variant or name no language.
TEST(BuiltContent, WordsOutOfTheRoadsLanguageAreRefused) {
  // The picture of exercise 1's bar, whose counts have syllables.
  auto barPicture = [&](json& course) -> std::string {
    // Gives back the symbol's name and not a reference, so callers look it up again in their own
    // copy. A picture without variants would make the cases below meaningless, hence the
    // exception.
    const std::string name = placementAt(course["symbols"]["mc_rit_4_2"], 14, 5)["symbol"];
    if (!course["symbols"][name].contains("variants")) throw std::runtime_error("the bar has no variants");
    return name;
  };
  expectEachRefused({
      {"a lesson title without its Italian variant",
       [&](json& course) {
         // The title is reached through its placement, because its symbol name belongs to the
         // build. Once the variant is gone the text falls back to its main language, which is why
         // the message says it shows 'esp'.
         std::string title = placementAt(course["symbols"]["mc_rit_4_2"], 2, 5)["symbol"];
         course["symbols"][title]["variants"].erase("ital");
       },
       {"clip mc_rit_4_2, frame 5: on the 'ital' road, text '", "(\"Corchea y luego silencio\") shows 'esp'",
        "it has no 'ital' variant"}},
      {"the Italian level menu's more panel placed as French",
       [&](json& course) {
         for (json& p : course["symbols"]["CourseMenu"]["placements"]) {
           // The symbol keeps its variants; it is the placement's own language that overrides the
           // road it stands on.
           if (p["symbol"] == "CLIPMASCOSASESPcopy_5" && p["first"] == 7) p["language"] = "fran";
         }
       },
       {"clip CLIPMASCOSASESPcopy_5, frame 2: on the 'ital' road, text '",
        "(\"Autour de Rhythm Steps\") shows 'fran'"}},
      {"an eighths bar without its French counts",
       [&](json& course) { course["symbols"][barPicture(course)]["variants"].erase("fran"); },
       {"clip mc_rit_4_2, frame 5: on the 'fran' road, picture 'var.", "' shows 'esp'; it has no 'fran' variant"}},
      {"an eighths bar whose counts name no language",
       [&](json& course) {
         json& bar = course["symbols"][barPicture(course)];
         // Both keys have to go: either of them would still tie the counts to a language.
         bar.erase("variants");
         bar.erase("language");
       },
       {"lesson mc_rit_4_2, frame 5: the bar's picture 'var.", "' names no language for its counts"}},
      {"a text of words in no language",
       [&](json& course) {
         course["symbols"]["plain"] = {{"kind", "text"}, {"text", "Well done"}, {"width", 40}, {"height", 20}};
         // Depth 999 on frame 270 puts the new text on a pass screen without disturbing the
         // placements already there.
         course["symbols"]["mc_rit_1"]["placements"].push_back(placement("", "plain", 270, 270, 999));
       },
       {"clip mc_rit_1, frame 270: on the 'esp' road, text 'plain' (\"Well done\") shows words in no language"}},
      {"a Spanish hint that names the play button in English",
       [&](json& course) {
         json& hint = course["symbols"][textSymbol(course, "Ejemplo: pulsa \xe2\x96\xb6,")];
         // The play sign is replaced by the English word. Messages quote 40 characters of a text
         // and then three dots, so the expected part breaks off inside "tambor" at "el t...".
         hint["text"] = "Ejemplo: pulsa play, escucha y toca el tambor.";
       },
       {"clip CourseMenu, frame 15: on the 'esp' road, text '",
        "(\"Ejemplo: pulsa play, escucha y toca el t...\") uses \"play\", a word of another language's controls"}},
  });
}

// Texts measured as the window draws them: one that wraps past its box,
// one that runs out of the panel it stands on, and one under a picture
// placed over it, each named by clip, frame, symbol and language.
TEST(BuiltContent, TextsThatLeaveTheirPlaceAreRefused) {
  expectEachRefused({
      {"an English score label too long for its box",
       [&](json& course) {
         course["symbols"][textSymbol(course, "Your points")]["text"] = "Your points in this lesson so far";
       },
       {"clip mc_rit_1, frame 255: on the 'ing' road, text '",
        "(\"Your points in this lesson so far\", 'ing') runs out of its 190 x 30 box: the window draws it"}},
      {"a picker title that wraps to a third line",
       [&](json& course) {
         for (auto& [name, symbol] : course["symbols"].items()) {
           // The same words may stand in boxes of other widths, so the width picks out the
           // picker's title. It is tested last because asking a symbol without a width for one
           // would add an empty entry to it.
           if (symbol.value("text", "") == "Eighth rests on and off the beat" && symbol["width"] == 154)
             symbol["text"] = "Eighth rests on and off the beat, one after the other";
         }
       },
       {"clip ESP2_51, frame 1: on the 'ing' road, text '", "runs out of its 154 x"}},
      {"the pass screen's last lines moved below its panel",
       [&](json& course) { placementAt(course["symbols"]["mc_rit_2_4"], 21, 270)["y"] = 480; },
       {"clip mc_rit_2_4, frame 270: on the 'fran' road, text '", "'fran') leaves the picture '",
        "it stands on: drawn from (50, 480)", "the picture ends at (460, 530)"}},
      {"a picture placed over a lesson's title",
       [&](json& course) {
         json& lesson = course["symbols"]["mc_rit_3_5"];
         // Taken as a copy, since the push_back below may move the placements and leave a
         // reference dangling.
         json trophy = placementAt(lesson, 14, 270);
         lesson["placements"].push_back(placement("", trophy["symbol"], 2, 2, 999));
         // The new placement is the last in the list. Frame 2 and depth 999 put it over the title
         // on that one frame, and the two offsets bring it to where the title is drawn.
         lesson["placements"].back()["x"] = 200;
         lesson["placements"].back()["y"] = 100;
       },
       {"clip mc_rit_3_5, frame 2: on the 'port' road, text '", "'port') lies under the picture '"}},
  });
}

// Broken rhythm data is refused before anything is laid out.
struct BrokenSource {
  // Holds bare pointers, so the texts built with std::string below must live as long as the tests;
  // being constants of the namespace, they do.
  const char* what;
  const char* text;
  const char* expected;
};

void PrintTo(const BrokenSource& c, std::ostream* os) { *os << c.what; }

class BrokenLessonSources : public ::testing::TestWithParam<BrokenSource> {};

// Puts the bar under test first and adds 24 plain 4/4 bars, which makes the 25 that a lesson
// needs. A fault in it is therefore reported as bar 1.
std::string bars(const std::string& first) {
  std::string out = "[\"" + first + "\"";
  for (int i = 1; i < 25; ++i) out += ", \"q q q q\"";
  return out + "]";
}

TEST_P(BrokenLessonSources, NameTheLessonAndTheFault) {
  // The process id keeps test processes running side by side from writing over each other's file.
  // Cases within one process can share the name because they run in turn.
  auto file = std::filesystem::temp_directory_path() / ("rs_lesson_source_" + std::to_string(::getpid()) + ".json");
  {
    // The block closes the stream, so the text is on disk before it is loaded.
    std::ofstream out(file);
    out << GetParam().text;
  }
  try {
    LessonSource::load("mc_rit_2_3", 3, 2, file);
    // Records the failure without leaving the function, so the file is still removed at the end.
    ADD_FAILURE() << GetParam().what << " was accepted";
  } catch (const ContentError& error) {
    EXPECT_THAT(error.what(), HasSubstr("lesson mc_rit_2_3: "));
    EXPECT_THAT(error.what(), HasSubstr(GetParam().expected)) << GetParam().what;
  }
  std::filesystem::remove(file);
}

// Three quarters in a 4/4 bar leave one beat empty; the other 24 bars are full.
const std::string kShortBar =
    R"({"title": {"esp": "t", "ing": "t", "ital": "t", "fran": "t", "port": "t"}, "values": ["q"], "meter": "4/4", "tempo": 72, "bars": )" +
    bars("q q q") + "}";
// The one bar is correct in itself, so the count of bars is what is wrong.
const std::string kFewBars =
    R"({"title": {"esp": "t", "ing": "t", "ital": "t", "fran": "t", "port": "t"}, "values": ["q"], "meter": "4/4", "tempo": 72, "bars": ["q q q q"]})";
const std::string kTooSlow =
    R"({"title": {"esp": "t", "ing": "t", "ital": "t", "fran": "t", "port": "t"}, "values": ["q"], "meter": "4/4", "tempo": 60, "bars": )" +
    bars("q q q q") + "}";
const std::string kNoItalian =
    R"({"title": {"esp": "t", "ing": "t", "fran": "t", "port": "t"}, "values": ["q"], "meter": "4/4", "tempo": 72, "bars": )" +
    bars("q q q q") + "}";
const std::string kNoTempo =
    R"({"title": {"esp": "t", "ing": "t", "ital": "t", "fran": "t", "port": "t"}, "values": ["q"], "meter": "4/4", "bars": )" +
    bars("q q q q") + "}";

// Five quarters would fill a 5/4 bar, so the fault lies in the meter itself and not in the sum of
// the values.
const std::string kUnknownBarMeter =
    R"({"title": {"esp": "t", "ing": "t", "ital": "t", "fran": "t", "port": "t"}, "values": ["q"], "meter": "4/4", "tempo": 90, "bars": )" +
    bars("5/4: q q q q q") + "}";

// A bar in a meter of its own keeps the lesson's eighth and takes that
// meter's count-in.
TEST(LessonSources, ABarInAMeterOfItsOwnKeepsTheLessonsEighth) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "rs_mixed_meters.json";
  std::string text =
      R"({"title": {"esp": "t", "ing": "t", "ital": "t", "fran": "t", "port": "t"}, "values": ["q", "q."],)"
      R"( "meter": "4/4", "tempo": 90, "bars": ["6/8: q. q.", "3/4: q q q", )";
  // Two bars with their own meter are already written, and 23 more make 25. The first of them
  // takes no comma because the text above ends with one.
  for (int i = 0; i < 23; ++i) text += std::string(i == 0 ? "" : ", ") + "\"q q q q\"";
  {
    std::ofstream out(file);
    out << text << "]}";
  }
  LessonSource lesson = LessonSource::load("mc_rit_10_3", 3, 10, file);
  // The meter in front of the colon is split off, so the stored text holds the notes alone.
  EXPECT_EQ(lesson.barTexts[0], "q. q.");
  EXPECT_EQ(lesson.bars[0].meter, music::parseMeter("6/8"));
  // A quarter at 90 makes 180 eighths a minute. The 6/8 bar counts eighths and gets 180, while the
  // 3/4 bar counts quarters and stays at 90.
  EXPECT_EQ(lesson.barTempos[0], 180);
  EXPECT_EQ(lesson.barTempos[1], 90);
  // The count-in follows the bar's own meter, 6 and 3 clicks here; the third bar has none of its
  // own and takes the lesson's.
  EXPECT_EQ(lesson.barCountIns[0], 6);
  EXPECT_EQ(lesson.barCountIns[1], 3);
  EXPECT_EQ(lesson.barCountIns[2], lesson.countInClicks);
  // The lesson's 4/4 is counted along with the 6/8 and 3/4 of the first two bars.
  EXPECT_EQ(lesson.meters().size(), 3u);
  std::filesystem::remove(file);
}

// Each expected text is specific to its fault, so a source refused for some other reason does not
// pass.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenLessonSources,
    ::testing::Values(BrokenSource{"a bar that does not fill its meter", kShortBar.c_str(), "bar 1 \"q q q\""},
                      BrokenSource{"too few bars", kFewBars.c_str(), "exactly 25 bars"},
                      BrokenSource{"no tempo", kNoTempo.c_str(), "'tempo'"},
                      BrokenSource{"a tempo too slow for the listening wait", kTooSlow.c_str(),
                                   "the slowest tempo that fits is 80"},
                      BrokenSource{"a title missing a language", kNoItalian.c_str(), "'title' has no 'ital' title"},
                      BrokenSource{"a bar in an unknown meter", kUnknownBarMeter.c_str(), "bar 1 \"5/4: q q q q q\""},
                      BrokenSource{"not JSON", "{", "not a JSON object"}));

}  // namespace
}  // namespace rs::content
