// The app's executable on damaged installs: every bad file is refused at
// once, with a message, in bounded time and memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "tests/app/app_run.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

void writeRepeated(const fs::path& file, char c, std::uintmax_t bytes) {
  std::ofstream out(file, std::ios::binary);
  const std::string block(1 << 20, c);
  for (std::uintmax_t written = 0; written < bytes; written += block.size()) {
    out.write(block.data(), static_cast<std::streamsize>(std::min<std::uintmax_t>(block.size(), bytes - written)));
  }
}

TEST(DamagedInstall, AHugeOrDeeplyNestedLauncherMovieIsRefusedInASecondAndLittleMemory) {
  struct Case {
    const char* what;
    std::uintmax_t bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"200 MB of '['", 200'000'000, "holds 200000000 bytes, more than the 67108864 allowed"},
      {"60 MiB of '[', below the size limit", 60u << 20, "nests arrays and objects more than 64 deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppFolder folder("huge");
    writeRepeated(folder.movie("launcher.json"), '[', c.bytes);
    const AppRunResult result = headless(folder, "quit\n").run();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("launcher.json: " + std::string(c.problem)), std::string::npos) << result.err;
    // The app's own time: other work on a loaded machine stretches the wall clock.
    EXPECT_LT(result.cpuSeconds, 1.0);
    EXPECT_LT(result.peakMiB, 256.0);
  }
}

TEST(DamagedInstall, AFifoInPlaceOfAMovieIsRefusedAtOnce) {
  AppFolder folder("fifo");
  ASSERT_EQ(::mkfifo(folder.movie("course.json").c_str(), 0600), 0);
  // The start button loads the course movie; the app reports it and goes on.
  AppRunResult result = headless(folder, "tick\npress button_1\ntick 2\nstate\nquit\n").run();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("course.json: is a FIFO, not a regular file"), std::string::npos) << result.err;
  EXPECT_NE(result.out.find("\"Launcher\""), std::string::npos) << "the launcher is still shown";

  fs::remove(folder.movie("launcher.json"));
  ASSERT_EQ(::mkfifo(folder.movie("launcher.json").c_str(), 0600), 0);
  result = headless(folder, "quit\n").run();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("launcher.json: is a FIFO, not a regular file"), std::string::npos) << result.err;
}

TEST(UnwritableOutput, HeadlessAnswersThatCannotBeWrittenEndTheDriverWithAFailure) {
  AppFolder folder("full-output");
  AppRun run = headless(folder, "state\ntick\nstate\nquit\n");
  run.outputFile = "/dev/full";
  const AppRunResult result = run.run();
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("the answers cannot be written to the output"), std::string::npos) << result.err;
}

TEST(UnwritableOutput, ALogFileThatCannotBeWrittenIsSaidOnceAndTheAppGoesOn) {
  AppFolder folder("full-log");
  // Without ad support the launcher writes a line on every entry of its frame 1.
  AppRun run = headless(folder, "tick 40\nlog\nquit\n");
  run.arguments = {"--headless", "--ads=unsupported", "--log", "/dev/full"};
  const AppRunResult result = run.run();
  EXPECT_EQ(result.status, 0);
  EXPECT_GE(occurrences(result.out, "log: "), 2) << result.out;
  EXPECT_EQ(occurrences(result.err, "/dev/full: cannot be written"), 1) << result.err;
}

TEST(UnwritableOutput, AScreenshotThatCannotBeWrittenIsAFailureWithAMessage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display to open the window on";
  AppFolder folder("full-screenshot");
  AppRun run;
  run.executable = folder.executable();
  run.arguments = {"--screenshot", "/dev/full", "--after", "2"};
  run.environment = {{"SDL_RENDER_DRIVER", "software"},
                     {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                     {"SDL_AUDIODRIVER", "dummy"}};
  const AppRunResult result = run.run();
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.err.find("screenshot failed: cannot write /dev/full: No space left on device"), std::string::npos)
      << result.err;
}

TEST(Options, ThoseThatCannotTakeEffectAreRefusedWithAMessage) {
  AppFolder folder("options");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--after", "10"}, "--after counts the ticks before a screenshot and needs --screenshot FILE"},
      {{"--headless", "--after", "10"}, "--after counts the ticks before a screenshot and needs --screenshot FILE"},
      {{"--headless", "--screenshot", "x.png", "--after", "1"},
       "--screenshot saves the window and cannot be used with --headless"},
      {{"--headless", "--script", folder.path().string()}, "is a folder, not a file"},
      {{"--script", folder.path().string(), "--screenshot", "x.png"}, "is a folder, not a file"},
      {{"--\x1b[2Jfancy"}, "unknown option '--\\x1b[2Jfancy'"},
      {{"--headless", "--data", ""}, "--data needs a value, not an empty word"},
      {{"--headless", "--script", "s1", "--script", "s2"}, "--script is given more than once"},
      {{"--screenshot", "a.png", "--screenshot", "b.png"}, "--screenshot is given more than once"},
      {{"--headless", "--script", "/dev/zero"}, "--script /dev/zero is not a regular file or a pipe"},
      {{"--headless", "--ads"}, "'--ads' needs a value"},
      {{"--headless", "--ads="}, "--ads needs a value, not an empty word"},
      {{"--headless", "--ads", "sometimes"}, "--ads takes supported or unsupported"},
      {{"--headless", "--ads=supported", "--ads", "unsupported"}, "--ads is given more than once"},
      {{"--headless=yes"}, "unknown option '--headless=yes'"},
      {{"--headless", "extra"}, "unknown option 'extra'"},
  };
  for (const Case& c : cases) {
    AppRun run;
    run.executable = folder.executable();
    run.arguments = c.arguments;
    const AppRunResult result = run.run();
    SCOPED_TRACE(result.err);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind("rhythmsteps: ", 0), 0u);
    EXPECT_NE(result.err.find(c.message), std::string::npos);
    EXPECT_NE(result.err.find("--help"), std::string::npos);
    EXPECT_EQ(occurrences(result.err, "\n"), 1) << "one line, not the usage";
    EXPECT_EQ(result.out, "");
  }
}

TEST(Options, AValueFollowsAsTheNextWordOrAfterAnEqualsSign) {
  AppFolder folder("option-forms");
  auto answers = [&](std::vector<std::string> arguments) {
    // Without ad support the launcher writes a line on every entry of its frame 1.
    AppRun run = headless(folder, "tick 40\nlog\nquit\n");
    run.arguments.insert(run.arguments.end(), arguments.begin(), arguments.end());
    const AppRunResult result = run.run();
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  };
  const std::string joined = answers({"--ads=unsupported", "--ad-fill=off"});
  EXPECT_EQ(answers({"--ads", "unsupported", "--ad-fill", "off"}), joined);
  EXPECT_NE(answers({}), joined) << "the options took no effect";
}

// No sound driver is chosen: opened first, the sound device would speak
// before the display is found missing.
TEST(MissingDisplay, IsTheFirstAndOnlyThingSaidAndIsNamed) {
  AppFolder folder("no-display");
  // Short, wherever the build folder is: Wayland's library complains of a
  // socket path longer than 107 bytes before the app can say anything.
  std::string runtimeName = (fs::temp_directory_path() / "rs-runtime-XXXXXX").string();
  ASSERT_NE(::mkdtemp(runtimeName.data()), nullptr);
  const fs::path runtime = runtimeName;
  struct Case {
    std::map<std::string, std::optional<std::string>> environment;
    const char* named;
  };
  const Case cases[] = {
      {{{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", std::nullopt}}, "the display DISPLAY=:987 cannot be reached"},
      {{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", "rs-no-such-display"}},
       "the display WAYLAND_DISPLAY=rs-no-such-display cannot be reached"},
      {{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
  };
  for (const Case& c : cases) {
    AppRun run;
    run.executable = folder.executable();
    run.environment = c.environment;
    run.environment["XDG_RUNTIME_DIR"] = runtime.string();
    for (const char* unset : {"SDL_AUDIODRIVER", "SDL_VIDEODRIVER"}) run.environment[unset] = std::nullopt;
    const AppRunResult result = run.run();
    SCOPED_TRACE(result.err);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.rfind(std::string("rhythmsteps: the window cannot open: ") + c.named, 0), 0u);
    EXPECT_EQ(occurrences(result.err, "rhythmsteps: "), 1);
    EXPECT_EQ(result.err.find("sound"), std::string::npos);
    EXPECT_EQ(result.err.find("ALSA"), std::string::npos);
  }
  fs::remove_all(runtime);
}

}  // namespace
}  // namespace rs::test
