// Hostile asset paths: every one is refused before the disk sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/asset_path.h"
#include "platform/asset_path_resolver.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string repeated(const std::string& part, int times) {
  std::string whole;
  for (int i = 0; i < times; ++i) whole += part;
  return whole;
}

// Paths refused by their letters alone, wherever the movie folder is.
std::vector<std::string> hostileAssetPaths() {
  return {
      // absolute
      "/",
      "/pictures/a.png",
      "//server/share/a.png",
      // ".." first, in the middle, last, alone and repeated
      "..",
      "../..",
      "../movie/pictures/a.png",
      "pictures/../a.png",
      "a/b/../../../c.png",
      "pictures/sub/..",
      // empty segments, "." and a trailing '/'
      "//",
      "pictures///a.png",
      ".",
      "./",
      "pictures/./a.png",
      "pictures/.",
      "pictures/a.png/",
      // backslashes
      "\\a.png",
      "..\\a.png",
      "pictures\\..\\..\\a.png",
      "\\\\server\\share\\a.png",
      // NUL inside, where C strings would stop reading
      "\0"s,
      "a.png\0"s,
      "a.png\0../../etc/passwd"s,
      "pictures/\0/a.png"s,
      // control characters
      "a\t.png",
      "a\r.png",
      "\x1b[2J.png",
      "a\x7f.png",
      "a\x01.png",
      // the home folder and drive letters
      "~",
      "~root/a.png",
      "pictures/~a.png",
      "C:a.png",
      "c:\\a.png",
      "D:",
      "pictures/C:/a.png",
      // ".." and '/' spelled as in a web address
      "%2e%2e/a.png",
      "%2e%2e%2fa.png",
      "pictures/%2E%2E/%2E%2E/a.png",
      "..%2fa.png",
      "%00a.png",
      // too long: one segment, many short ones
      std::string(300, 'a'),
      repeated("a/", 121) + "b",
      repeated("x/", 5000) + "x.png",
      // characters a shell or a glob would read
      "pictures/-rf.png",
      "*.png",
      "a?.png",
      "$(id).png",
      "`id`.png",
      "a;b.png",
      "a.png ",
      // a slash that only looks like one
      "pictures\xef\xbc\x8f"
      "a.png",
  };
}

struct HostileAssetPath : ::testing::Test {
  void SetUp() override {
    base = fs::temp_directory_path() / ("rs_hostile_asset_path_" + std::to_string(::getpid()));
    movie = base / "movie";
    fs::remove_all(base);
    fs::create_directories(movie / "pictures");
    fs::create_directories(base / "elsewhere" / "dir");
    fs::create_directories(base / "movie2");
    std::ofstream(movie / "pictures" / "a.png") << "x";
    std::ofstream(base / "elsewhere" / "secret.png") << "x";
    std::ofstream(base / "elsewhere" / "dir" / "b.png") << "x";
    std::ofstream(base / "movie2" / "a.png") << "x";
    // Relative targets, as a crafted movie archive would carry them.
    link("secret.png", "../elsewhere/secret.png");
    link("outdir", "../elsewhere");
    link("up", "..");
    link("root", "/");
    link("sibling", "../movie2");
    link("pictures/deep", "../../elsewhere");
    link("chain1", "chain2");
    link("chain2", "../elsewhere");
    link("loop", "loop");
    link("ping", "pong");
    link("pong", "ping");
    link("dangling.png", "../elsewhere/missing.png");
    link("dangling_dir", "../nowhere");
    link("dangling_inside.png", "pictures/missing.png");
    link("back", ".");
  }
  void TearDown() override { fs::remove_all(base); }

  void link(const std::string& name, const std::string& target) { fs::create_symlink(target, movie / name); }

  fs::path base;
  fs::path movie;
};

TEST_F(HostileAssetPath, PathsRefusedByTheirLettersAlone) {
  const auto paths = hostileAssetPaths();
  ASSERT_GE(paths.size(), 30u);
  for (const std::string& path : paths) {
    SCOPED_TRACE("'" + path + "' (" + std::to_string(path.size()) + " bytes)");
    EXPECT_FALSE(isSafeAssetPath(path));
    EXPECT_FALSE(resolveAssetPath(movie, path));
  }
}

TEST_F(HostileAssetPath, LinksOutOfTheFolderLoopsAndDanglingLinksAreRefused) {
  ASSERT_TRUE(resolveAssetPath(movie, "pictures/a.png")) << "the folder itself is usable";
  ASSERT_TRUE(resolveAssetPath(movie, "back/pictures/a.png")) << "a link that stays inside";
  struct Case {
    const char* what;
    const char* path;
    const char* why;  // part of the message that says why
  };
  const Case cases[] = {
      {"a link to a file outside", "secret.png", "leads outside the movie's folder: 'secret.png' is a link to"},
      {"a link to a folder outside", "outdir", "'outdir' is a link to"},
      {"a file in a linked folder outside", "outdir/dir/b.png", "'outdir' is a link to"},
      {"a link to the parent folder", "up/elsewhere/secret.png", "'up' is a link to"},
      {"a link to the root", "root/etc/passwd", "'root' is a link to '/'"},
      {"a sibling folder whose name starts like the folder's", "sibling/a.png", "'sibling' is a link to"},
      {"a link out from a subfolder", "pictures/deep/secret.png", "'pictures/deep' is a link to"},
      {"two links, the second leading out", "chain1/secret.png", "'chain1' is a link to"},
      {"a link to itself", "loop", "'loop' is a link that loops"},
      {"a path through a link to itself", "loop/a.png", "'loop' is a link that loops"},
      {"two links naming each other", "ping/a.png", "'ping' is a link that loops"},
      {"a dangling link to a file outside", "dangling.png",
       "'dangling.png' is a link to '../elsewhere/missing.png', which does not exist"},
      {"a path through a dangling link to a folder", "dangling_dir/a.png",
       "'dangling_dir' is a link to '../nowhere', which does not exist"},
      {"a dangling link inside, whose target may appear later", "dangling_inside.png", "which does not exist"},
      {"a link inside, then out", "back/outdir/dir/b.png", "'back/outdir' is a link to"},
  };
  AssetPathResolver resolver(movie);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(isSafeAssetPath(c.path)) << "refused by the letters, not by the links";
    const AssetPlace placed = placeAssetPath(movie, c.path);
    EXPECT_FALSE(placed.place) << c.path;
    EXPECT_FALSE(resolver.place(c.path).place) << c.path;
    EXPECT_EQ(resolver.place(c.path).why, placed.why) << "one answer, alone or among a movie's paths";
    const std::string& why = placed.why;
    EXPECT_EQ(why.rfind("'" + std::string(c.path) + "'", 0), 0u) << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace rs::test
