// Movie files: what a good file gives, and one refusal per fault, each with
// one message naming the file, the symbol and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <iostream>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/file_movie_reader.h"
#include "platform/loader.h"
#include "platform/regular_file.h"
#include "tests/unit/platform/probe_clips.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;

const fs::path kBad = fs::path(RS_TEST_FIXTURES) / "bad";

std::string refusal(const fs::path& file, const ClassRegistry* registry = nullptr) {
  try {
    Movie::load(file, registry);
  } catch (const MovieError& error) {
    return error.what();
  }
  return "";
}

struct BadFile {
  const char* file;
  const char* symbol;  // "" when the fault is not in a symbol
  const char* field;
  const char* problem;
};

void PrintTo(const BadFile& bad, std::ostream* out) { *out << bad.file; }

class BadMovieFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadMovieFile, IsRefusedWithOneMessageNamingFileSymbolAndField) {
  const BadFile& bad = GetParam();
  std::string message = refusal(kBad / bad.file);
  ASSERT_FALSE(message.empty()) << bad.file << " was accepted";
  EXPECT_NE(message.find(bad.file), std::string::npos) << message;
  if (*bad.symbol) {
    EXPECT_NE(message.find(std::string("symbol '") + bad.symbol + "'"), std::string::npos) << message;
  }
  if (*bad.field) {
    EXPECT_NE(message.find(std::string("field '") + bad.field + "'"), std::string::npos) << message;
  }
  EXPECT_NE(message.find(bad.problem), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadMovieFile,
    ::testing::Values(BadFile{"bad_json.json", "", "", "not valid JSON"},
                      BadFile{"wrong_type.json", "Root", "frames", "must be a whole number"},
                      BadFile{"unknown_symbol.json", "Root", "placements[0].symbol", "unknown symbol 'NoSuchSymbol'"},
                      BadFile{"frame_out_of_range.json", "Root", "placements[0].last", "out of range 1..3"},
                      BadFile{"overlapping_placements.json", "Root", "placements[1]",
                              "overlaps another placement on depth 1"},
                      BadFile{"absolute_path.json", "beep", "file", "'/etc/passwd'"},
                      BadFile{"parent_path.json", "photo", "file", "'pictures/../../secret.png'"},
                      BadFile{"places_itself.json", "Loop", "placements", "places itself"}),
    [](const auto& info) {
      std::string name = fs::path(info.param.file).stem().string();
      for (char& c : name) {
        if (c == '_') c = 'X';
      }
      return name;
    });

TEST(BadMovieFileSymlink, PathLeadingOutThroughASymbolicLinkIsRefused) {
  fs::path base = fs::temp_directory_path() / ("rs_symlink_test_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "movie");
  fs::create_directories(base / "elsewhere");
  std::ofstream(base / "elsewhere" / "secret.png") << "x";
  fs::create_directory_symlink(base / "elsewhere", base / "movie" / "outside");
  fs::copy_file(kBad / "symlink_out.json", base / "movie" / "symlink_out.json");

  std::string message = refusal(base / "movie" / "symlink_out.json");
  fs::remove_all(base);
  EXPECT_NE(message.find("symlink_out.json"), std::string::npos) << message;
  EXPECT_NE(message.find("symbol 'photo'"), std::string::npos) << message;
  EXPECT_NE(message.find("field 'file'"), std::string::npos) << message;
  EXPECT_NE(message.find("leads outside the movie's folder: 'outside' is a link to"), std::string::npos) << message;
}

// Faults given inline: each row is a movie of one Root clip plus `symbols`.
struct InlineFault {
  const char* name;
  std::string json;
  const char* expected;  // a part of the message
};

std::string withSymbols(const std::string& symbols) {
  return movieJson("Root", R"("Root":)" + clipSymbol(2) + (symbols.empty() ? "" : "," + symbols));
}

TEST(BadMovieText, EachFaultNamesItsSymbolAndField) {
  const InlineFault faults[] = {
      {"array root", "[1,2]", "must be a JSON object"},
      {"wrong format", R"({"format":"other","version":1})", "field 'format'"},
      {"wrong version",
       R"({"format":"rhythmsteps-movie","version":2,"frameRate":24,"stage":{"width":1,"height":1},"main":"Root","symbols":{}})",
       "field 'version'"},
      {"no main symbol", movieJson("Nope", R"("Root":)" + clipSymbol(1)), "field 'main': names no symbol 'Nope'"},
      {"main not a clip", movieJson("pic", R"("pic":{"kind":"shape","width":1,"height":1})"),
       "field 'main': must name a clip"},
      {"unknown kind", withSymbols(R"("X":{"kind":"video"})"), "symbol 'X', field 'kind'"},
      {"zero frames", withSymbols(R"("X":{"kind":"clip","frames":0})"), "symbol 'X', field 'frames'"},
      {"fractional frame", withSymbols(R"("X":{"kind":"clip","frames":1.5})"), "symbol 'X', field 'frames'"},
      {"last before first",
       withSymbols(R"("X":{"kind":"clip","frames":5,"placements":[{"symbol":"Root","first":3,"last":2,"depth":0}]})"),
       "symbol 'X', field 'placements[0].last'"},
      {"placement not an object", withSymbols(R"("X":{"kind":"clip","frames":5,"placements":[7]})"),
       "symbol 'X', field 'placements[0]'"},
      {"depth as text",
       withSymbols(R"("X":{"kind":"clip","frames":5,"placements":[{"symbol":"Root","first":1,"last":1,"depth":"1"}]})"),
       "symbol 'X', field 'placements[0].depth'"},
      {"sound placed",
       withSymbols(
           R"("X":{"kind":"clip","frames":1,"placements":[{"symbol":"s","first":1,"last":1,"depth":0}]},"s":{"kind":"sound","file":"a.wav"})"),
       "a sound cannot be placed"},
      {"clip as a button part", withSymbols(R"("B":{"kind":"button","parts":[{"symbol":"Root"}]})"),
       "symbol 'B', field 'parts[0].symbol'"},
      {"frame sound beyond the timeline",
       withSymbols(
           R"("X":{"kind":"clip","frames":2,"sounds":[{"frame":3,"sound":"s"}]},"s":{"kind":"sound","file":"a.wav"})"),
       "symbol 'X', field 'sounds[0].frame'"},
      {"frame sound naming a picture",
       withSymbols(
           R"("X":{"kind":"clip","frames":2,"sounds":[{"frame":1,"sound":"p"}]},"p":{"kind":"picture","file":"a.png","width":1,"height":1})"),
       "symbol 'X', field 'sounds[0].sound'"},
      {"bad colour", withSymbols(R"("T":{"kind":"text","width":1,"height":1,"color":"red"})"),
       "symbol 'T', field 'color'"},
      {"bad alignment", withSymbols(R"("T":{"kind":"text","width":1,"height":1,"align":"middle"})"),
       "symbol 'T', field 'align'"},
      {"negative width", withSymbols(R"("P":{"kind":"shape","width":-1,"height":1})"), "symbol 'P', field 'width'"},
      {"huge coordinate",
       withSymbols(
           R"("X":{"kind":"clip","frames":1,"placements":[{"symbol":"Root","first":1,"last":1,"depth":0,"x":1e300}]})"),
       "symbol 'X', field 'placements[0].x'"},
      {"control character in a path", withSymbols(R"("s":{"kind":"sound","file":"a\u0001.wav"})"), "a\\x01.wav"},
      {"backslash path", withSymbols(R"("s":{"kind":"sound","file":"..\\x.wav"})"), "symbol 's', field 'file'"},
      {"frame sound span ending before it starts",
       withSymbols(
           R"("X":{"kind":"clip","frames":4,"sounds":[{"frame":3,"last":2,"sound":"s"}]},"s":{"kind":"sound","file":"a.wav"})"),
       "symbol 'X', field 'sounds[0].last'"},
      {"frame sound span beyond the timeline",
       withSymbols(
           R"("X":{"kind":"clip","frames":4,"sounds":[{"frame":3,"last":5,"sound":"s"}]},"s":{"kind":"sound","file":"a.wav"})"),
       "symbol 'X', field 'sounds[0].last'"},
      {"placement language not a code",
       withSymbols(
           R"("X":{"kind":"clip","frames":1,"placements":[{"symbol":"Root","first":1,"last":1,"depth":0,"language":"Es pañol"}]})"),
       "symbol 'X', field 'placements[0].language'"},
      {"text language empty", withSymbols(R"("T":{"kind":"text","width":1,"height":1,"language":""})"),
       "symbol 'T', field 'language'"},
      {"variant of an unknown symbol",
       withSymbols(R"("T":{"kind":"text","width":1,"height":1,"variants":{"ing":"nope"}})"),
       "symbol 'T', field 'variants.ing': unknown symbol 'nope'"},
      {"variant of another kind",
       withSymbols(
           R"("T":{"kind":"text","width":1,"height":1,"variants":{"ing":"P"}},"P":{"kind":"shape","width":1,"height":1})"),
       "symbol 'T', field 'variants.ing': must name a text, not a shape"},
      {"variant in another language",
       withSymbols(
           R"("T":{"kind":"text","width":1,"height":1,"variants":{"ing":"U"}},"U":{"kind":"text","width":1,"height":1,"language":"esp"})"),
       "symbol 'T', field 'variants.ing': names 'U', whose language is 'esp'"},
      {"variant with variants of its own",
       withSymbols(R"("T":{"kind":"text","width":1,"height":1,"variants":{"ing":"U"}},)"
                   R"("U":{"kind":"text","width":1,"height":1,"language":"ing","variants":{"ing":"U"}})"),
       "symbol 'T', field 'variants.ing': names 'U', which has variants of its own"},
      {"variant key not a code", withSymbols(R"("T":{"kind":"text","width":1,"height":1,"variants":{"EN":"T"}})"),
       "symbol 'T', field 'variants.EN'"},
      {"language on a shape", withSymbols(R"("P":{"kind":"shape","width":1,"height":1,"language":"esp"})"),
       "symbol 'P', field 'language': is allowed on texts and pictures only"},
      {"variants on a button", withSymbols(R"("B":{"kind":"button","parts":[],"variants":{"ing":"B"}})"),
       "symbol 'B', field 'variants': is allowed on texts and pictures only"},
      {"language on a clip", withSymbols(R"("X":{"kind":"clip","frames":1,"language":"ing"})"),
       "symbol 'X', field 'language': is allowed on texts and pictures only"},
      {"nested too deep", std::string(200, '['), "nests arrays and objects more than 64 deep"},
      {"control characters in a name", withSymbols(R"("X\u001b[2J":{"kind":"video"})"), "symbol 'X\\x1b[2J'"},
      {"control characters in a reference",
       withSymbols(R"("X":{"kind":"clip","frames":1,"placements":[{"symbol":"\u0007","first":1,"last":1,"depth":0}]})"),
       "unknown symbol '\\x07'"},
      {"indirect self placement",
       withSymbols(R"("A":{"kind":"clip","frames":1,"placements":[{"symbol":"B","first":1,"last":1,"depth":0}]},)"
                   R"("B":{"kind":"clip","frames":1,"placements":[{"symbol":"A","first":1,"last":1,"depth":0}]})"),
       "places itself"},
  };
  for (const InlineFault& fault : faults) {
    std::string message;
    try {
      Movie::parse(fault.json, "inline.json", RS_TEST_FIXTURES);
    } catch (const MovieError& error) {
      message = error.what();
    }
    EXPECT_NE(message.find("inline.json: "), std::string::npos) << fault.name << ": " << message;
    EXPECT_NE(message.find(fault.expected), std::string::npos) << fault.name << ": " << message;
  }
}

TEST(BadMovieText, RegisteredClassMustBeAClip) {
  ClassRegistry classes;
  classes.add<Clip>("Launcher");
  std::string json = withSymbols(R"("Launcher":{"kind":"shape","width":1,"height":1})");
  try {
    Movie::parse(json, "inline.json", RS_TEST_FIXTURES, &classes);
    FAIL() << "accepted";
  } catch (const MovieError& error) {
    EXPECT_NE(std::string(error.what()).find("symbol 'Launcher', field 'kind'"), std::string::npos) << error.what();
  }
  EXPECT_NO_THROW(Movie::parse(json, "inline.json", RS_TEST_FIXTURES)) << "without the class it is a plain shape";
}

TEST(GoodMovie, GivesItsHeaderSymbolsAndPlacementsInDrawingOrder) {
  auto movie = Movie::parse(
      movieJson(
          "Root",
          R"("Root":)" +
              clipSymbol(6,
                         placement("top", "Kid", 1, 6, 5, 3, 4) + "," + placement("low", "Kid", 4, 6, 1) + "," +
                             placement("early", "Kid", 1, 3, 1),
                         R"({"frame":2,"sound":"beep"})") +
              R"(,"Kid":)" + clipSymbol(2) + R"(,"beep":{"kind":"sound","file":"sounds/beep.wav"})" +
              R"(,"T":{"kind":"text","text":"Hi","width":40,"height":10,"color":"#ff000080","align":"center","bold":true})",
          320, 240),
      "good.json", RS_TEST_FIXTURES);
  EXPECT_EQ(movie->header().stageWidth, 320);
  EXPECT_EQ(movie->header().stageHeight, 240);
  EXPECT_EQ(movie->header().frameRate, 24);
  EXPECT_EQ(movie->mainSymbol().name, "Root");
  const auto& placed = movie->mainSymbol().placements;
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0].name, "early");
  EXPECT_EQ(placed[1].name, "low");
  EXPECT_EQ(placed[2].name, "top");
  EXPECT_EQ(placed[2].x, 3);
  EXPECT_EQ(placed[2].y, 4);
  const Symbol* beep = movie->find("beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->resolvedFile, fs::weakly_canonical(fs::path(RS_TEST_FIXTURES) / "sounds/beep.wav"));
  const Symbol* text = movie->find("T");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->color, (Color{255, 0, 0, 128}));
  EXPECT_EQ(text->align, TextAlign::Center);
  EXPECT_TRUE(text->bold);
}

TEST(MovieFiles, MissingFileIsRefusedWithItsName) {
  EXPECT_NE(refusal(kBad / "no_such_movie.json").find("no_such_movie.json: cannot be read"), std::string::npos);
}

// Temporary files, removed with the folder that holds them.
struct ScratchFolder {
  ScratchFolder() : path(fs::temp_directory_path() / ("rs_movie_files_" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::permissions(path / "movie" / "sounds", fs::perms::owner_all, ignored);
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

TEST(MovieFiles, OnlyRegularFilesOfBoundedSizeAreRead) {
  ScratchFolder scratch;
  ASSERT_EQ(::mkfifo((scratch.path / "fifo.json").c_str(), 0600), 0);
  fs::create_directory(scratch.path / "folder.json");
  std::ofstream(scratch.path / "huge.json");
  fs::resize_file(scratch.path / "huge.json", kMaxInputFileBytes + 1);  // sparse: nothing is written
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (scratch.path / "socket.json").string();
  socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  struct Case {
    fs::path file;
    const char* problem;
  };
  const Case cases[] = {
      {scratch.path / "fifo.json", "is a FIFO, not a regular file"},
      {scratch.path / "folder.json", "is a folder, not a regular file"},
      {scratch.path / "socket.json", "is a socket, not a regular file"},
      {"/dev/zero", "is a character device, not a regular file"},
      {scratch.path / "huge.json", "holds 67108865 bytes, more than the 67108864 allowed"},
  };
  ::alarm(20);  // a FIFO that is waited on would stop the test here for good
  for (const Case& c : cases) {
    const std::string message = refusal(c.file);
    EXPECT_NE(message.find(c.file.string() + ": " + c.problem), std::string::npos) << message;
  }
  ::alarm(0);
  ::close(sock);
}

// Root reads every file; an unprivileged user is needed to meet one that
// cannot be read.
void becomeUnprivileged() {
  if (::geteuid() != 0) return;
  constexpr uid_t kNobody = 65534;
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(3);
}

TEST(MovieFilesDeathTest, AnUnreadableAssetFolderIsReportedAsUnreadableWithItsPath) {
  ScratchFolder scratch;
  const fs::path movie = scratch.path / "movie";
  fs::create_directories(movie / "sounds");
  std::ofstream(movie / "sounds" / "beat.wav") << "x";
  std::ofstream(movie / "m.json") << movieJson("Root", R"("Root":)" + clipSymbol(1) +
                                                           R"(,"beat":{"kind":"sound","file":"sounds/beat.wav"})");
  fs::permissions(movie / "sounds", fs::perms::none);
  EXPECT_EXIT(
      {
        becomeUnprivileged();
        std::cerr << refusal(movie / "m.json");
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0),
      "symbol 'beat', field 'file': 'sounds/beat.wav' cannot be read: Permission denied \\('.*/movie/sounds'\\)");
}

TEST(MovieFiles, FileReaderRefusesNamesLeadingOutOfTheAppFolder) {
  FileMovieReader reader(RS_TEST_FIXTURES);
  ClassRegistry classes;
  for (const char* name : {"../CMakeLists.txt", "/etc/passwd", "bad/../../x.json", ""}) {
    EXPECT_THROW(reader.read(name, classes), MovieError) << name;
  }
  EXPECT_THROW(reader.read("bad/wrong_type.json", classes), MovieError);
}

TEST(MovieFiles, BrokenFileThroughTheLoaderIsReportedAndTheAppGoesOn) {
  TestPlatform tp;
  FileMovieReader reader(RS_TEST_FIXTURES);
  Platform platform = tp.platform();
  Stage stage(Platform{platform.sound, platform.ads, platform.browser, platform.log, reader, platform.diagnostics,
                       platform.classes, platform.events});
  auto root = tp.make(tp.parse(movieJson("Root", R"("Root":)" + clipSymbol(2))), "Root");
  stage.setRoot(root);
  auto loader = std::make_shared<Loader>();
  root->addChild(loader);
  for (const char* bad : {"wrong_type.json", "places_itself.json", "bad_json.json"}) {
    tp.diagnostics.messages.clear();
    loader->load(std::string("bad/") + bad);
    stage.tick();
    ASSERT_EQ(tp.diagnostics.messages.size(), 1u) << bad;
    EXPECT_NE(tp.diagnostics.messages[0].find(bad), std::string::npos) << tp.diagnostics.messages[0];
    EXPECT_EQ(loader->content(), nullptr);
  }
  stage.tick();
  EXPECT_EQ(root->currentFrame(), 2) << "the stage goes on ticking: made, 2, 1, 2";
}

}  // namespace
}  // namespace rs::test
