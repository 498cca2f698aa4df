// The headless driver, run in-process on the fixture app folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/ad_service.h"
#include "platform/browser.h"
#include "platform/debug_log.h"
#include "frontends/headless/headless_driver.h"
#include "frontends/headless/recent_items.h"
#include "host/script_line_reader.h"
#include "platform/printable_text.h"
#include "platform/state_report.h"
#include "platform/text_field.h"
#include "tests/unit/platform/probe_clips.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// A stand-in for the app's launcher: on frame 1 it stops, starts the ad
// service and requests an interstitial, logging what the events bring; its
// button opens two addresses (one the browser must refuse) and sets the label.
class FixtureLauncher : public Clip {
 public:
  FixtureLauncher() { bindFrame<&FixtureLauncher::frame1>(1); }

 private:
  void frame1() {
    stop();
    AdService& ads = platform().ads;
    if (!ads.isSupported()) {
      platform().log.write("ads unsupported");
    } else {
      ads.start("banner-unit");
      ads.showBanner(BannerFormat::Smart, HorizontalAlign::Center, VerticalAlign::Top);
      ads.listen(AdEventKind::Received, [this](const AdEvent& e) {
        platform().log.write(std::string("received ") + (e.interstitial ? "interstitial " : "banner ") + e.dimensions);
      });
      ads.listen(AdEventKind::LoadFailed, [this](const AdEvent& e) { platform().log.write("failed " + e.reason); });
      requestNext();
    }
    wire<&FixtureLauncher::go>("btn_go");
  }
  void requestNext() {
    try {
      platform().ads.requestInterstitial("inter-unit", false);
    } catch (const AdRequestRefused&) {
      platform().log.write("can't load next ad yet.");
    }
  }
  void go() {
    platform().browser.open("https://example.com/store?id=1", "_blank");
    platform().browser.open("https://example.com/a b", "_blank");
    static_cast<TextField&>(instance("label")).setText("pressed");
    platform().log.write("go");
    requestNext();
  }
};

class Scorer : public Clip {
 public:
  double score = std::nan("");
  void reportState(StateReport& report) const override { report.number("score", score); }
};

struct HeadlessDriverTest : ::testing::Test {
  HeadlessDriverTest() {
    classes.add<FixtureLauncher>("FixtureLauncher");
    classes.add<Scorer>("Scorer");
    setup.appFolder = fs::path(RS_TEST_FIXTURES) / "app";
    setup.classes = &classes;
  }
  int run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    return runHeadless(setup, in, out, err);
  }
  ClassRegistry classes;
  AppSetup setup;
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(HeadlessDriverTest, ReportsAdCallsLogLinesAndOpenedAddresses) {
  EXPECT_EQ(run("adcalls\n"
                "tick 2\n"
                "log\n"
                "tick\n"
                "log\n"
                "press btn_go\n"
                "opened\n"
                "log\n"
                "adcalls\n"
                "opened\n"),
            0);
  EXPECT_EQ(out.str(),
            "ad: supported -> yes\n"
            "ad: start banner-unit\n"
            "ad: show-banner smart center top\n"
            "ad: listen received\n"
            "ad: listen load-failed\n"
            "ad: request inter-unit\n"
            "log: received banner smart\n"
            "log: received interstitial 480x800\n"
            "url: https://example.com/store?id=1 _blank\n"
            "refused: https://example.com/a b\n"
            "log: go\n"
            "ad: request inter-unit\n");
}

TEST_F(HeadlessDriverTest, StateIsOneLineOfTheWholeTree) {
  EXPECT_EQ(run("state\npress btn_go\nstate\n"), 0);
  std::istringstream lines(out.str());
  std::string before;
  std::string after;
  std::getline(lines, before);
  std::getline(lines, after);
  auto tree = nlohmann::json::parse(before);
  EXPECT_EQ(tree["name"], "");
  EXPECT_EQ(tree["class"], "FixtureLauncher");
  EXPECT_EQ(tree["frame"], 1);
  EXPECT_EQ(tree["playing"], false);
  ASSERT_EQ(tree["children"].size(), 3u);
  EXPECT_EQ(tree["children"][0]["name"], "btn_go");
  EXPECT_EQ(tree["children"][0]["class"], "GoButton");
  EXPECT_EQ(tree["children"][1]["text"], "ready");
  EXPECT_EQ(tree["children"][2]["class"], "Scorer");
  EXPECT_TRUE(tree["children"][2]["score"].is_null()) << "not a number is null";
  EXPECT_EQ(tree["children"][2]["playing"], true);
  EXPECT_EQ(nlohmann::json::parse(after)["children"][1]["text"], "pressed");
}

TEST_F(HeadlessDriverTest, TapPressesThroughHitTesting) {
  EXPECT_EQ(run("tap 5 5\nlog\ntap 15 15\nlog\n"), 0);
  EXPECT_EQ(out.str(), "log: go\n") << "the first tap is outside the button";
}

TEST_F(HeadlessDriverTest, MistakesAreAnsweredAndTheScriptGoesOn) {
  EXPECT_EQ(run("# a comment\n"
                "\n"
                "   \n"
                "press btn_nothing\n"
                "dance now\n"
                "tick many\n"
                "tick -1\n"
                "tap 1\n"
                "press\n"
                "ad fill maybe\n"
                "ad dismiss\n"
                "ad leave\n"
                "ad\n"
                "ad banner wave\n"
                "ad banner fail\n"
                "ad banner leave now\n"
                "tap nan nan\n"
                "tap inf 3\n"
                "tap 1e300 0\n"
                "help x\n"
                "quit now\n"
                "state # trailing comment\n"
                "quit\n"
                "bogus after quit\n"),
            0);
  std::istringstream lines(out.str());
  std::vector<std::string> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(line);
  ASSERT_EQ(answers.size(), 19u) << out.str();
  EXPECT_EQ(answers[0], "error: no instance btn_nothing");
  EXPECT_EQ(answers[1], "error: unknown command dance now");
  for (int i = 2; i <= 12; ++i) EXPECT_EQ(answers[i].rfind("error: ", 0), 0u) << answers[i];
  for (int i = 13; i <= 15; ++i) {
    EXPECT_EQ(answers[i], "error: tap takes two stage coordinates X Y, each a number from -1000000 to 1000000");
  }
  EXPECT_EQ(answers[16], "error: unknown command help x");
  EXPECT_EQ(answers[17], "error: unknown command quit now") << "words after quit are not a quit";
  EXPECT_EQ(answers[18].front(), '{');
}

TEST_F(HeadlessDriverTest, EchoedInputHasItsControlCharactersEscapedAndIsCut) {
  const std::string longName(300, 'n');
  EXPECT_EQ(run("press \x1b[2Jbtn\n"
                "dance\x07 \x1b]0;title\x07\n"
                "press " +
                longName + "\n"),
            0);
  EXPECT_EQ(out.str(),
            "error: no instance \\x1b[2Jbtn\n"
            "error: unknown command dance\\x07 \\x1b]0;title\\x07\n"
            "error: no instance " +
                longName.substr(0, kMaxEchoedText) + "...\n");
}

TEST_F(HeadlessDriverTest, EchoedLogLinesHaveTheirControlCharactersEscaped) {
  // The reason an ad failed with comes back in the launcher's log line.
  EXPECT_EQ(run("tick 2\nad fail \x1b]0;owned\x07 \x9b"
                "2J\ntick\nlog\n"),
            0);
  EXPECT_EQ(out.str(), "log: received banner smart\nlog: failed \\x1b]0;owned\\x07 \\x9b2J\n");
  EXPECT_NE(err.str().find("debug: failed \\x1b]0;owned\\x07 \\x9b2J\n"), std::string::npos) << err.str();
}

TEST_F(HeadlessDriverTest, ALineLongerThanTheLimitIsAnErrorAndHoldsNoMoreThanIt) {
  const std::string longLine(ScriptLineReader::kMaxLineBytes + 1, 'x');
  EXPECT_EQ(run("press btn_go\n" + longLine + "\nlog\n" + std::string(ScriptLineReader::kMaxLineBytes, '#') + "\n" +
                longLine),
            0);
  EXPECT_EQ(out.str(),
            "error: line 2 is longer than the 4096 bytes a script line may hold\n"
            "log: go\n"
            "error: line 5 is longer than the 4096 bytes a script line may hold\n");
}

TEST_F(HeadlessDriverTest, WhatIsNotAskedForIsKeptUpToALimitAndTheDroppedAreCounted) {
  const std::size_t kept = RecentItems<std::string>::kKept;
  std::string script = "tick 2\n";                                    // a log line, six ad calls
  for (std::size_t i = 0; i < kept; ++i) script += "press btn_go\n";  // a log line, a call, two addresses each
  EXPECT_EQ(run(script + "log\nadcalls\nopened\nlog\n"), 0);
  std::istringstream lines(out.str());
  std::vector<std::string> answers;
  for (std::string line; std::getline(lines, line);) answers.push_back(line);
  ASSERT_EQ(answers.size(), 3 * (kept + 1)) << "nothing for the last log";
  EXPECT_EQ(answers[0], "dropped: 1 older log lines, not asked for in time");
  EXPECT_EQ(answers[1], "log: go");
  EXPECT_EQ(answers[kept + 1], "dropped: 6 older ad calls, not asked for in time");
  EXPECT_EQ(answers[kept + 2], "ad: request inter-unit");
  EXPECT_EQ(answers[2 * kept + 2], "dropped: 10000 older addresses, not asked for in time");
  EXPECT_EQ(answers.back(), "refused: https://example.com/a b");
}

TEST_F(HeadlessDriverTest, AdCommandsDriveTheLocalNetwork) {
  EXPECT_EQ(run("tick 3\nlog\n"
                "ad fill off\npress btn_go\ntick 3\nlog\n"
                "ad fill on\nad refuse on\npress btn_go\nlog\nadcalls\n"
                "ad refuse off\npress btn_go\ntick 1\nad fail Network error\ntick 1\nlog\n"
                "ad fail nothing pending\n"
                "ad banner fail No inventory\ntick\nlog\n"),
            0);
  EXPECT_EQ(out.str(),
            "log: received banner smart\n"
            "log: received interstitial 480x800\n"
            "log: go\n"
            "log: failed No fill\n"
            "log: go\n"
            "log: can't load next ad yet.\n"
            "ad: supported -> yes\n"
            "ad: start banner-unit\n"
            "ad: show-banner smart center top\n"
            "ad: listen received\n"
            "ad: listen load-failed\n"
            "ad: request inter-unit\n"
            "ad: request inter-unit\n"
            "ad: request inter-unit -> refused\n"
            "log: go\n"
            "log: failed Network error\n"
            "error: no ad request is pending\n"
            "log: failed No inventory\n");
}

TEST_F(HeadlessDriverTest, UnsupportedAdsAreSeenByTheApp) {
  setup.ads.supported = false;
  EXPECT_EQ(run("log\nadcalls\nad banner dismiss\n"), 0);
  EXPECT_EQ(out.str(), "log: ads unsupported\nad: supported -> no\nerror: no banner is showing\n");
}

TEST_F(HeadlessDriverTest, HelpListsEveryCommand) {
  EXPECT_EQ(run("help\n"), 0);
  for (const char* command :
       {"tick", "press", "tap", "state", "log", "adcalls", "opened", "ad fill", "ad refuse", "ad fail", "ad dismiss",
        "ad leave", "ad banner fail", "ad banner dismiss", "ad banner leave", "quit"}) {
    EXPECT_NE(out.str().find(std::string("  ") + command), std::string::npos) << command;
  }
}

TEST_F(HeadlessDriverTest, UnreadableLauncherMovieFailsWithAMessage) {
  setup.appFolder = fs::path(RS_TEST_FIXTURES) / "no_such_app";
  EXPECT_EQ(run("state\n"), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("launcher.json"), std::string::npos) << err.str();

  setup.appFolder = fs::path(RS_TEST_FIXTURES);
  setup.launcherMovie = "bad/wrong_type.json";
  EXPECT_EQ(run("state\n"), 1);
  EXPECT_NE(err.str().find("symbol 'Root', field 'frames'"), std::string::npos) << err.str();
}

TEST_F(HeadlessDriverTest, DebugLogGoesToStandardErrorAndTheLogFile) {
  fs::path file = fs::temp_directory_path() / ("rs_headless_log_" + std::to_string(::getpid()) + ".txt");
  fs::remove(file);
  setup.logFile = file;
  EXPECT_EQ(run("press btn_go\n"), 0);
  std::ifstream in(file);
  std::stringstream copy;
  copy << in.rdbuf();
  fs::remove(file);
  EXPECT_EQ(copy.str(), "go\n");
  EXPECT_NE(err.str().find("go\n"), std::string::npos) << err.str();
}

// Records the output as it stood at each flush.
class FlushRecorder : public std::stringbuf {
 public:
  std::vector<std::string> flushed;

 protected:
  int sync() override {
    flushed.push_back(str());
    return 0;
  }
};

TEST_F(HeadlessDriverTest, EveryAnswerIsFlushedBeforeTheNextCommandIsRead) {
  std::istringstream in("log\npress btn_go\nlog\nopened\n");
  FlushRecorder buffer;
  std::ostream piped(&buffer);
  EXPECT_EQ(runHeadless(setup, in, piped, err), 0);
  const std::vector<std::string> expected = {
      "", "", "log: go\n", "log: go\nurl: https://example.com/store?id=1 _blank\nrefused: https://example.com/a b\n"};
  ASSERT_GE(buffer.flushed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(buffer.flushed[i], expected[i]) << "after command " << i + 1;
}

}  // namespace
}  // namespace rs
