// Resolving a movie's many asset paths with folder listings gives, path by
// path, the answer of resolving each alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "platform/asset_path.h"
#include "platform/asset_path_resolver.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// Builds a small movie folder on disk with a sibling folder outside it, and links of several kinds
// between them. The process id in the name keeps parallel runs apart.
struct AssetPathResolverTest : ::testing::Test {
  void SetUp() override {
    base = fs::temp_directory_path() / ("rs_asset_resolver_test_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, since creating a link
    // fails where one exists.
    fs::remove_all(base);
    const fs::path movie = base / "movie";
    fs::create_directories(movie / "pictures" / "deep");
    fs::create_directories(movie / "sounds");
    fs::create_directories(base / "elsewhere");
    for (const char* file : {"a.png", "pictures/a.png", "pictures/deep/b.png", "sounds/beat.wav"}) {
      std::ofstream(movie / file) << "x";
    }
    std::ofstream(base / "elsewhere" / "secret.png") << "x";
    fs::create_directory_symlink("pictures", movie / "inside");
    fs::create_directory_symlink(base / "elsewhere", movie / "out");
    // A relative target is read from the folder holding the link, so "up" leads to base, outside
    // the movie. By the same rule "up-inside.png" lands on the movie's own a.png, and "leak.png"
    // climbs three folders and leaves.
    fs::create_directory_symlink("..", movie / "up");
    fs::create_symlink("../a.png", movie / "pictures" / "up-inside.png");
    fs::create_symlink("../../../elsewhere/secret.png", movie / "pictures" / "deep" / "leak.png");
    fs::create_symlink("/etc/passwd", movie / "passwd.png");
    fs::create_symlink("nowhere/x.png", movie / "dangling.png");
    fs::create_symlink("loop", movie / "loop");
  }
  // Removal deletes links themselves without following them, so /etc/passwd is untouched.
  void TearDown() override { fs::remove_all(base); }
  fs::path base;
};

TEST_F(AssetPathResolverTest, AnswersAsEachPathResolvedAloneInEitherOrder) {
  std::vector<std::string> paths = {
      "a.png",
      "pictures/a.png",
      "pictures/deep/b.png",
      "sounds/beat.wav",
      "pictures/missing.png",
      "missing/folder/x.png",
      "a.png/x.png",
      "inside/a.png",
      "inside/deep/b.png",
      "out/secret.png",
      "up/elsewhere/secret.png",
      "pictures/up-inside.png",
      "pictures/deep/leak.png",
      "passwd.png",
      "dangling.png",
      "loop",
      "loop/x.png",
      "pictures",
      "pictures/deep",
      "../a.png",
      "pictures/../a.png",
      "/etc/passwd",
      "",
      "pictures//a.png",
      "-a.png",
  };
  const fs::path movie = base / "movie";
  // Each round shares one resolver among all paths, so listings taken for one path serve later
  // ones. The reversed second round shows that answers do not depend on which path came first.
  for (int order = 0; order < 2; ++order) {
    AssetPathResolver resolver(movie);
    for (const std::string& path : paths) {
      EXPECT_EQ(resolver.resolve(path), resolveAssetPath(movie, path)) << "'" << path << "'";
      EXPECT_EQ(resolver.place(path).why, placeAssetPath(movie, path).why) << "'" << path << "'";
    }
    std::reverse(paths.begin(), paths.end());
  }
  AssetPathResolver resolver(movie);
  // The loop proves only that both ways agree; these fixed expectations catch them being wrong
  // together.
  EXPECT_EQ(resolver.resolve("pictures/deep/b.png"), fs::canonical(movie / "pictures/deep/b.png"));
  for (const char* hostile : {"out/secret.png", "pictures/deep/leak.png", "passwd.png", "dangling.png", "up/a.png"}) {
    EXPECT_FALSE(resolver.resolve(hostile)) << hostile;
  }
}

// Each check builds its own resolver. The second must look at the disk afresh and find that
// "sounds" has become a link leading out of the movie.
TEST_F(AssetPathResolverTest, AFolderReplacedByALinkBetweenMoviesIsFollowed) {
  const fs::path movie = base / "movie";
  EXPECT_TRUE(AssetPathResolver(movie).resolve("sounds/beat.wav"));
  fs::remove_all(movie / "sounds");
  fs::create_directory_symlink(base / "elsewhere", movie / "sounds");
  EXPECT_FALSE(AssetPathResolver(movie).resolve("sounds/secret.png")) << "listings last one movie only";
}

}  // namespace
}  // namespace rs
