// Asset paths and web addresses: what may reach the disk and the browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/asset_path.h"
#include "platform/web_address.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// The rule is judged from the text alone, with no files involved. Dots matter only as a whole path
// component: "a..b.png" passes while "pictures/.." does not. A hyphen is fine inside a name but
// not at the start of the path.
TEST(AssetPath, PlainRelativePathsOnly) {
  struct Case {
    // A std::string, because one case holds a zero byte: given the length 7 it keeps all of its
    // characters, where a plain C string would end after the "a". The last two cases pin the
    // length limit between 240 and 241.
    std::string path;
    bool safe;
  };
  const Case cases[] = {
      {"a.png", true},
      {"pictures/btn_play.png", true},
      {"sounds/level-1/ex_01.wav", true},
      {"a..b.png", true},
      {"", false},
      {"/etc/passwd", false},
      {"../a.png", false},
      {"pictures/../../a.png", false},
      {"pictures/..", false},
      {"./a.png", false},
      {"pictures//a.png", false},
      {"pictures/", false},
      {"pictures\\a.png", false},
      {"C:/a.png", false},
      {"-rf.png", false},
      {"a b.png", false},
      {"a\n.png", false},
      {std::string("a\0b.png", 7), false},
      {"ü.png", false},
      {"~/a.png", false},
      {"$HOME/a.png", false},
      {std::string(241, 'a'), false},
      {std::string(240, 'a'), true},
  };
  for (const Case& c : cases) EXPECT_EQ(isSafeAssetPath(c.path), c.safe) << "'" << c.path << "'";
}

// The movie folder gets one link that stays inside, "pics", and two that lead out: the folder link
// "out" and the file link "secret.png", whose target does not exist yet.
struct ResolveAssetPath : ::testing::Test {
  void SetUp() override {
    base = fs::temp_directory_path() / ("rs_asset_path_test_" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "movie" / "pictures");
    fs::create_directories(base / "elsewhere");
    fs::create_directory_symlink(base / "elsewhere", base / "movie" / "out");
    fs::create_directory_symlink(base / "movie" / "pictures", base / "movie" / "pics");
    fs::create_symlink(base / "elsewhere" / "secret.png", base / "movie" / "secret.png");
  }
  void TearDown() override { fs::remove_all(base); }
  fs::path base;
};

TEST_F(ResolveAssetPath, FollowsLinksAndStaysInsideTheFolder) {
  const fs::path movie = base / "movie";
  auto inside = resolveAssetPath(movie, "pictures/a.png");
  ASSERT_TRUE(inside);
  // The file was not created, so the expected path comes from weakly_canonical, which accepts a
  // missing end. It also resolves any link in the temporary folder's own path, which a plain
  // comparison would trip over.
  EXPECT_EQ(*inside, fs::weakly_canonical(movie / "pictures/a.png"));
  EXPECT_TRUE(resolveAssetPath(movie, "pics/a.png")) << "a link that stays inside";
  EXPECT_FALSE(resolveAssetPath(movie, "out/a.png")) << "a folder link leading out";
  EXPECT_FALSE(resolveAssetPath(movie, "secret.png")) << "a dangling file link leading out";
  // Creating the target turns the dangling link into a working one, and the answer must stay the
  // same.
  std::ofstream(base / "elsewhere" / "secret.png") << "x";
  EXPECT_FALSE(resolveAssetPath(movie, "secret.png")) << "a file link leading out";
  EXPECT_FALSE(resolveAssetPath(movie, "../elsewhere/a.png"));
  EXPECT_TRUE(resolveAssetPath(movie, "not/there/yet.png")) << "a missing file inside may be reported later";
}

// Beyond the scheme, the cases cover the host, the port and the characters allowed. The host may
// not start with a hyphen, end in a dot or have an empty part, and user names are refused. Query
// characters such as "&", "+" and "%" pass, while spaces, quotes, backquotes and "|" do not.
TEST(WebAddress, OnlyPlainHttpsAddressesReachTheBrowser) {
  struct Case {
    const char* address;
    bool safe;
  };
  const Case cases[] = {
      {"https://example.com", true},
      {"https://example.com/", true},
      {"https://store.example.com/apps/details?id=com.example.app&hl=es", true},
      {"https://example.com:8443/path", true},
      {"https://example.com/search?q=a+b%20c#top", true},
      {"http://example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://user:pw@example.com/", false},
      {"https://example.com/a b", false},
      {"https://example.com/a;rm -rf", false},
      {"https://example.com/$(reboot)", false},
      {"https://example.com/`id`", false},
      {"https://example.com/a|b", false},
      {"https://example.com/\"", false},
      {"https://example.com/'", false},
      {"https://example.com/\n", false},
      {"https://-example.com", false},
      {"https://example..com", false},
      {"https://example.com.", false},
      {"https://example.com:", false},
      {"https://example.com:99999x", false},
      {"https://exa_mple.com", false},
      {" https://example.com", false},
      {"HTTPS://example.com", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isSafeWebAddress(c.address), c.safe) << c.address;
  // This address has 2120 characters, all of them allowed ones, so only its length can be the
  // reason for refusal.
  EXPECT_FALSE(isSafeWebAddress("https://example.com/" + std::string(2100, 'a'))) << "too long";
}

}  // namespace
}  // namespace rs
