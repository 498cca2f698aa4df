// The desktop browser hands a good address to the system's launcher as its
// one argument, and starts nothing for a hostile one. A fake `xdg-open`
// first on PATH writes down the arguments it was started with.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "frontends/sdl/sdl_browser.h"
#include "tests/fakes/fakes.h"
#include "tests/unit/platform/hostile_web_addresses.h"

namespace rs::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kStoreAddress = "https://play.google.com/store/apps/details?id=com.rhythmsteps.app";

// A temporary folder holding the fake launcher, put first on PATH for the
// test and the old PATH put back afterwards.
class FakeLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("rs_fake_xdg_open_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(starts_ = folder_ / "starts");
    writeScript();
    const char* path = std::getenv("PATH");
    if (path) oldPath_ = path;
    ASSERT_EQ(::setenv("PATH", (folder_.string() + (oldPath_ ? ":" + *oldPath_ : "")).c_str(), 1), 0);
  }

  void TearDown() override {
    if (oldPath_) ::setenv("PATH", oldPath_->c_str(), 1);
    else ::unsetenv("PATH");
    fs::remove_all(folder_);
  }

  // Each start writes its arguments, one a line, to a file of its own that
  // appears whole by a rename, never half written.
  void writeScript() {
    const fs::path script = folder_ / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "d='" << starts_.string() << "'\n"
                          << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/.partial.$$\"\n"
                          << "mv \"$d/.partial.$$\" \"$d/start.$$\"\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  // The argument lists of the finished starts, once there are at least
  // `wanted` of them, or null after five seconds.
  std::optional<std::vector<std::vector<std::string>>> waitForStarts(std::size_t wanted) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
      auto starts = finishedStarts();
      if (starts.size() >= wanted) return starts;
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }

  std::vector<std::vector<std::string>> finishedStarts() const {
    std::vector<std::vector<std::string>> starts;
    for (const auto& entry : fs::directory_iterator(starts_)) {
      if (entry.path().filename().string().rfind("start.", 0) != 0) continue;
      std::vector<std::string>& arguments = starts.emplace_back();
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) arguments.push_back(line);
    }
    return starts;
  }

  void forgetStarts() {
    fs::remove_all(starts_);
    fs::create_directories(starts_);
  }

  fs::path folder_;
  fs::path starts_;
  std::optional<std::string> oldPath_;
};

TEST_F(FakeLauncher, GoodAddressIsTheOneArgumentAndHostileOnesStartNothing) {
  using Starts = std::vector<std::vector<std::string>>;
  FakeDiagnostics diagnostics;
  SdlBrowser browser(diagnostics);  // SDL_OpenURL needs no SDL_Init: it forks and execs

  ASSERT_TRUE(browser.open(kStoreAddress, "_blank")) << SDL_GetError();
  auto first = waitForStarts(1);
  ASSERT_TRUE(first) << "the fake launcher was not started within 5 s";
  EXPECT_EQ(*first, (Starts{{kStoreAddress}}));
  EXPECT_TRUE(diagnostics.messages.empty());

  forgetStarts();
  const auto hostile = hostileWebAddresses();
  for (const HostileWebAddress& address : hostile) {
    SCOPED_TRACE(address.what);
    EXPECT_FALSE(browser.open(address.address, "_blank"));
  }
  EXPECT_EQ(diagnostics.messages.size(), hostile.size()) << "each refusal is reported";
  EXPECT_TRUE(finishedStarts().empty());

  // A last good address proves the fake still answers; had any hostile one
  // started it, there would be more than this one start.
  ASSERT_TRUE(browser.open(kStoreAddress, "_blank"));
  ASSERT_TRUE(waitForStarts(1)) << "the fake launcher was not started within 5 s";
  std::this_thread::sleep_for(200ms);  // room for a late start to show up
  EXPECT_EQ(finishedStarts(), (Starts{{kStoreAddress}}));
}

}  // namespace
}  // namespace rs::test
