// The app's executable used as a hostile user would: odd invocations, data
// folders damaged on purpose, readers that go away and signals. Each is said
// once with a reason and ends in bounded time, or the app goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/app/app_run.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kNobody = 65534;

// Whether another user can reach `path`: every folder above it searchable by all.
bool everyoneCanReach(const fs::path& path) {
  for (fs::path folder = fs::absolute(path).parent_path(); !folder.empty(); folder = folder.parent_path()) {
    struct stat info{};
    if (::stat(folder.c_str(), &info) != 0 || !(info.st_mode & S_IXOTH)) return false;
    if (folder == folder.root_path()) break;
  }
  return true;
}

// The window on the software renderer, with its fonts and icon, saving a
// screenshot after `ticks`.
AppRun window(const AppFolder& folder, int ticks) {
  const fs::path built = fs::path(RS_APP_EXECUTABLE).parent_path();
  fs::copy(built / "fonts", folder.path() / "fonts", fs::copy_options::recursive | fs::copy_options::skip_existing);
  fs::copy(built / "movies" / "icon.png", folder.movie("icon.png"), fs::copy_options::skip_existing);
  fs::copy(built / "movies" / "course.json", folder.movie("course.json"), fs::copy_options::skip_existing);
  fs::copy(built / "movies" / "course", folder.movie("course"),
           fs::copy_options::recursive | fs::copy_options::create_hard_links | fs::copy_options::skip_existing);
  AppRun run;
  run.executable = folder.executable();
  run.arguments = {"--screenshot", (folder.path() / "shot.png").string(), "--after", std::to_string(ticks)};
  run.environment = {{"SDL_RENDER_DRIVER", "software"},
                     {"SDL_FRAMEBUFFER_ACCELERATION", "0"},
                     {"SDL_AUDIODRIVER", "dummy"}};
  return run;
}

void writePngHeader(const fs::path& file, std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xff);
  }
  bytes += std::string("\x08\x06\0\0\0", 5);
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(DamagedInstall, ALauncherMoviePathThatLeadsOutsideLoopsOrNowhereSaysWhich) {
  struct Case {
    const char* what;
    void (*damage)(const AppFolder&);
    const char* said;
  };
  const Case cases[] = {
      {"movies/ a link to another tree",
       [](const AppFolder& folder) {
         const fs::path other = folder.path().string() + "-other";
         fs::remove_all(other);
         fs::rename(folder.path() / "movies", other);
         fs::create_directory_symlink(other, folder.path() / "movies");
       },
       "'movies/launcher.json' leads outside the movie's folder: 'movies' is a link to"},
      {"a dangling launcher.json",
       [](const AppFolder& folder) {
         fs::remove(folder.movie("launcher.json"));
         fs::create_symlink("gone.json", folder.movie("launcher.json"));
       },
       "'movies/launcher.json' is refused: 'movies/launcher.json' is a link to 'gone.json', which does not exist"},
      {"a launcher.json that links to itself",
       [](const AppFolder& folder) {
         fs::remove(folder.movie("launcher.json"));
         fs::create_symlink("launcher.json", folder.movie("launcher.json"));
       },
       "'movies/launcher.json' is refused: 'movies/launcher.json' is a link that loops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppFolder folder("linked");
    c.damage(folder);
    const AppRunResult result = headless(folder, "quit\n").run();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(c.said), std::string::npos) << result.err;
    fs::remove_all(folder.path().string() + "-other");
  }
}

TEST(DamagedInstall, TheCourseMoviePaddedToTheSizeLimitWithValuesIsRefusedInLittleMemory) {
  AppFolder folder("padded");
  const fs::path built = fs::path(RS_APP_EXECUTABLE).parent_path() / "movies";
  std::string course;
  {
    std::ifstream in(built / "course.json", std::ios::binary);
    course.assign(std::istreambuf_iterator<char>(in), {});
  }
  while (!course.empty() && course.back() != '}') course.pop_back();
  course.pop_back();
  course += ",\"pad\":[0";
  const std::size_t limit = 64u << 20;
  while (course.size() + 4 < limit) course += ",0";
  course += "]}";
  std::ofstream(folder.movie("course.json"), std::ios::binary) << course;
  const AppRunResult result = headless(folder, "tick\npress button_1\ntick 3\nquit\n").run();
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.err.find("course.json: holds more than 2000000 values (names of members included)"),
            std::string::npos)
      << result.err;
  // The text alone is 64 MiB (the test's own copy is not counted); before
  // the bound, 1.6 GB.
  EXPECT_LT(result.peakMiB, memoryBound(256));
}

// Root reads every folder whatever its mode, so the app runs as nobody then.
TEST(DamagedInstall, AnUnreadableDataFolderIsSaidWithItsPathAndReason) {
  if (::geteuid() == 0 && !everyoneCanReach(scratchFolder("unreadable-app"))) {
    GTEST_SKIP() << "nobody cannot reach the build tree " << RS_APP_SCRATCH << " to run the app from it";
  }
  for (const char* locked : {"", "movies"}) {
    SCOPED_TRACE(std::string("locked: ") + locked);
    AppFolder app("unreadable-app");
    AppFolder data("unreadable-data");
    const fs::path lockedFolder = data.path() / locked;
    ASSERT_EQ(::chmod(lockedFolder.c_str(), 0), 0);
    AppRun run = headless(app, "quit\n");
    run.arguments = {"--headless", "--data", data.path().string()};
    if (::geteuid() == 0) run.userId = kNobody;
    const AppRunResult result = run.run();
    ::chmod(lockedFolder.c_str(), 0755);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("--data " + data.path().string() + ": cannot be read: Permission denied (" +
                              (data.path() / "movies/launcher.json").string() + ")"),
              std::string::npos)
        << result.err;
  }
}

TEST(HostileScript, ALongLineIsRefusedByNumberInBoundedMemoryAndTheScriptGoesOn) {
  AppFolder folder("long-line");
  const fs::path script = folder.path() / "script.txt";
  {
    std::ofstream out(script, std::ios::binary);
    out << "tick\n";
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 200; ++i) out << block;
    out << "\nstate\n";
  }
  AppRun run;
  run.executable = folder.executable();
  run.arguments = {"--headless", "--script", script.string()};
  const AppRunResult result = run.run();
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.rfind("error: line 2 is longer than the 4096 bytes a script line may hold\n{", 0), 0u)
      << result.out.substr(0, 200);
  EXPECT_LT(result.peakMiB, memoryBound(100));
}

TEST(HostileScript, ALogFifoWithoutAReaderIsSaidOnceAndTheAppGoesOn) {
  AppFolder folder("log-fifo");
  const fs::path fifo = folder.path() / "log";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  AppRun run = headless(folder, "tick 3\nlog\nquit\n");
  run.arguments = {"--headless", "--log", fifo.string()};
  run.timeoutSeconds = 10;
  const AppRunResult result = run.run();
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(occurrences(result.err, fifo.string() + ": cannot be written"), 1) << result.err;
  EXPECT_NE(result.out.find("log: "), std::string::npos) << result.out;
}

TEST(HostileScript, ControlCharactersInTheScriptPathAreEscaped) {
  AppFolder folder("script-path");
  AppRun run;
  run.executable = folder.executable();
  run.arguments = {"--headless", "--script", (folder.path() / "no\x1b]0;x\x07such").string()};
  const AppRunResult result = run.run();
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("cannot read script " + folder.path().string() + "/no\\x1b]0;x\\x07such"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
}

TEST(GoneReader, TheHeadlessDriverSaysItAndEndsWithAFailure) {
  AppFolder folder("gone-reader");
  std::string script;
  for (int i = 0; i < 50; ++i) script += "state\n";
  AppRun run = headless(folder, script);
  run.outputReaderGone = true;
  const AppRunResult result = run.run();
  EXPECT_EQ(result.signal, 0) << "not killed by SIGPIPE";
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("the answers cannot be written to the output"), std::string::npos) << result.err;
}

TEST(GoneReader, TheWindowDropsItsDebugLinesAndGoesOn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display to open the window on";
  AppFolder folder("gone-reader-window");
  // The launcher writes a debug line for each ad that arrives in these ticks.
  AppRun run = window(folder, 12);
  run.errorReaderGone = true;
  const AppRunResult result = run.run();
  EXPECT_EQ(result.signal, 0) << "not killed by SIGPIPE";
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(fs::exists(folder.path() / "shot.png"));
}

TEST(Signals, AScreenshotRunEndedBeforeItsTickFailsAndLeavesNoFile) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display to open the window on";
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    AppFolder folder("signalled");
    AppRun run = window(folder, 1000000);
    run.signal = AppRun::Signal{signal, 1.5};
    const AppRunResult result = run.run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("no screenshot was saved"), std::string::npos) << result.err;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().filename().string().rfind("shot", 0), std::string::npos) << entry.path();
    }
  }
}

// Texts within the format's limits that would draw far outside their box.
TEST(HostileMovie, ALongTextCostsWhatItsBoxShows) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display to open the window on";
  std::string words;
  for (int i = 0; i < 1000; ++i) words += i ? " W" : "W";
  for (const std::string& text : {words, std::string(10000, 'W')}) {
    SCOPED_TRACE(text.size());
    AppFolder folder("long-text");
    std::ofstream(folder.movie("launcher.json"))
        << R"({"format":"rhythmsteps-movie","version":1,"frameRate":24,"stage":{"width":480,"height":800},)"
        << R"("main":"Root","symbols":{"Root":{"kind":"clip","frames":1,"placements":)"
        << R"([{"symbol":"t","first":1,"last":1,"depth":1,"x":20}]},)"
        << R"("t":{"kind":"text","width":440,"height":800,"size":500,"text":")" << text << R"("}}})";
    AppRun run = window(folder, 2);
    run.timeoutSeconds = 20;
    const AppRunResult result = run.run();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_LT(result.cpuSeconds, 5.0);
    EXPECT_LT(result.peakMiB, memoryBound(200));
  }
}

// 60 MB of 8-bit mono samples would take 480 MB as the mixer holds them,
// for each of the frames a sound is decoded ahead.
TEST(HostileMovie, ASoundThatDecodesBeyondTheLimitIsSaidOnceAndNeverDecoded) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display to open the window on";
  AppFolder folder("large-sound");
  {
    const std::uint32_t samples = 60'000'000;
    auto le = [](std::uint64_t value, int size) {
      std::string bytes;
      for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
      return bytes;
    };
    std::ofstream out(folder.movie("big.wav"), std::ios::binary);
    out << "RIFF" << le(36 + samples, 4) << "WAVE"
        << "fmt " << le(16, 4) << le(1, 2) << le(1, 2) << le(22050, 4) << le(22050, 4) << le(1, 2) << le(8, 2) << "data"
        << le(samples, 4) << std::string(samples, '\x80');
  }
  std::ofstream(folder.movie("launcher.json"))
      << R"({"format":"rhythmsteps-movie","version":1,"frameRate":24,"stage":{"width":480,"height":800},)"
      << R"("main":"Root","symbols":{"Root":{"kind":"clip","frames":4,"sounds":[{"frame":3,"sound":"s"}]},)"
      << R"("s":{"kind":"sound","file":"big.wav"}}})";
  AppRun run = window(folder, 12);
  const AppRunResult result = run.run();
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(occurrences(result.err, "sound s: cannot play " + folder.movie("big.wav").string() +
                                        ": it decodes to 480000000 bytes, more than the 33554432 a sound may take"),
            1)
      << result.err;
  EXPECT_LT(result.peakMiB, memoryBound(200));
}

TEST(DamagedInstall, ABadIconOrFontIsSaidOnceAndTheWindowGoesOn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display to open the window on";
  struct Case {
    const char* what;
    void (*damage)(const AppFolder&);
    const char* said;
    bool once;  // the fonts are read by each of the window's text layers
  };
  const Case cases[] = {
      {"an icon of 16000x16000 pixels",
       [](const AppFolder& folder) { writePngHeader(folder.movie("icon.png"), 16000, 16000); },
       "the window icon is left out: ICON: its 16000x16000 pixels are more than a picture may have (1024x1024)", true},
      {"an icon that is a FIFO", [](const AppFolder& folder) { ::mkfifo(folder.movie("icon.png").c_str(), 0600); },
       "the window icon is left out: ICON: is a FIFO, not a regular file", true},
      {"a font that is a FIFO",
       [](const AppFolder& folder) {
         fs::copy(fs::path(RS_APP_EXECUTABLE).parent_path() / "movies" / "icon.png", folder.movie("icon.png"));
         for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
           fs::remove(folder.path() / "fonts" / font);
           ::mkfifo((folder.path() / "fonts" / font).c_str(), 0600);
         }
       },
       "cannot open the font FONTS/DejaVuSans-Bold.ttf: is a FIFO, not a regular file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppFolder folder("bad-icon");
    // Live, for the icon is read once the first frame is up; SIGTERM closes it.
    AppRun run = window(folder, 0);
    // The course's title screen shows text.
    std::ofstream(folder.path() / "script.txt") << "tick\npress button_1\ntick 30\n";
    run.arguments = {"--script", (folder.path() / "script.txt").string()};
    // Long enough for the course to show under the sanitizers.
    run.signal = AppRun::Signal{SIGTERM, 5};
    run.timeoutSeconds = 20;
    fs::remove(folder.movie("icon.png"));
    c.damage(folder);
    const AppRunResult result = run.run();
    std::string said = c.said;
    for (auto [word, path] : {std::pair{std::string("ICON"), folder.movie("icon.png")},
                              std::pair{std::string("FONTS"), folder.path() / "fonts"}}) {
      if (auto at = said.find(word); at != std::string::npos) said.replace(at, word.size(), path.string());
    }
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.status, 0);
    if (c.once) EXPECT_EQ(occurrences(result.err, said), 1) << result.err;
    else EXPECT_GE(occurrences(result.err, said), 1) << result.err;
    EXPECT_LT(result.peakMiB, memoryBound(200));
  }
}

}  // namespace
}  // namespace rs::test
