// The loader: a movie by relative name, completing in a later tick.
#include <gtest/gtest.h>

#include "platform/loader.h"
#include "tests/unit/platform/probe_clips.h"

namespace rs::test {
namespace {

const std::string kLauncher = movieJson("Root", R"("Root":)" + clipSymbol(1));
const std::string kContent = movieJson("Course", R"("Course":)" + clipSymbol(4));

struct LoaderTest : ::testing::Test {
  void SetUp() override {
    tp.movies.files["movies/course.json"] = kContent;
    root = tp.show(kLauncher);
    loader = std::make_shared<Loader>();
  }
  TestPlatform tp;
  std::shared_ptr<Clip> root;
  std::shared_ptr<Loader> loader;
};

TEST_F(LoaderTest, CompletesInALaterTickWithTheMainTimelinePlayingFromFrameOne) {
  Trace trace;
  registerTracer(tp.classes, "Course", trace, {1});
  root->addChild(loader);
  loader->load("movies/course.json");
  tp.stage->deliverEvents();
  EXPECT_EQ(loader->content(), nullptr);
  EXPECT_TRUE(loader->isLoading());
  tp.stage->tick();
  ASSERT_NE(loader->content(), nullptr);
  EXPECT_FALSE(loader->isLoading());
  EXPECT_EQ(loader->content()->className(), "Course");
  EXPECT_EQ(loader->content()->currentFrame(), 1);
  EXPECT_TRUE(loader->content()->isPlaying());
  EXPECT_EQ(trace, Trace{"Course:1"});
  EXPECT_NE(dynamic_cast<ActionClip*>(loader->content()), nullptr) << "the registered class";
}

TEST_F(LoaderTest, LoadCalledBeforeTheLoaderIsOnStageStartsOnceItIs) {
  loader->load("movies/course.json");
  tp.stage->tick();
  EXPECT_EQ(tp.movies.reads, 0);
  root->addChild(loader);
  tp.stage->tick();
  EXPECT_NE(loader->content(), nullptr);
}

TEST_F(LoaderTest, UnloadBeforeCompletionCancelsTheLoad) {
  root->addChild(loader);
  loader->load("movies/course.json");
  loader->unload();
  tp.stage->tick();
  tp.stage->tick();
  EXPECT_EQ(loader->content(), nullptr);
  EXPECT_EQ(tp.movies.reads, 0);
}

TEST_F(LoaderTest, UnloadRemovesTheLoadedContent) {
  root->addChild(loader);
  loader->load("movies/course.json");
  tp.stage->tick();
  std::weak_ptr<DisplayObject> content = loader->content()->weak_from_this();
  loader->unload();
  EXPECT_EQ(loader->content(), nullptr);
  EXPECT_TRUE(content.expired());
}

TEST_F(LoaderTest, LoadingAgainReplacesTheFormerLoad) {
  tp.movies.files["other.json"] = movieJson("Other", R"("Other":)" + clipSymbol(1));
  root->addChild(loader);
  loader->load("movies/course.json");
  loader->load("other.json");
  tp.stage->tick();
  tp.stage->tick();
  ASSERT_NE(loader->content(), nullptr);
  EXPECT_EQ(loader->content()->className(), "Other");
  EXPECT_EQ(loader->children().size(), 1u);
}

TEST_F(LoaderTest, BrokenOrMissingFileIsReportedNotShown) {
  tp.movies.files["broken.json"] = R"({"format":"rhythmsteps-movie", "version": 1,)";
  for (const char* name : {"broken.json", "missing.json"}) {
    tp.diagnostics.messages.clear();
    loader->load(name);
    if (!loader->parent()) root->addChild(loader);
    tp.stage->tick();
    EXPECT_EQ(loader->content(), nullptr) << name;
    EXPECT_FALSE(loader->isLoading()) << name;
    ASSERT_EQ(tp.diagnostics.messages.size(), 1u) << name;
    EXPECT_NE(tp.diagnostics.messages[0].find(name), std::string::npos) << tp.diagnostics.messages[0];
  }
}

TEST_F(LoaderTest, LoaderRemovedBeforeCompletionLoadsNothing) {
  root->addChild(loader);
  loader->load("movies/course.json");
  root->removeChild(*loader);
  tp.stage->tick();
  EXPECT_EQ(loader->content(), nullptr);
  loader.reset();
  tp.stage->tick();
}

// The loader hears of the stage through whatever holds it: a clip that joins
// the stage brings its loader along, and one that leaves takes it away.
TEST_F(LoaderTest, LoaderInADetachedClipLoadsOnceTheClipJoinsTheStage) {
  auto holder = std::make_shared<Clip>();
  holder->addChild(loader);
  loader->load("movies/course.json");
  tp.stage->tick();
  EXPECT_EQ(tp.movies.reads, 0);
  root->addChild(holder);
  for (int i = 0; i < 5; ++i) tp.stage->tick();
  ASSERT_NE(loader->content(), nullptr);
  EXPECT_EQ(loader->content()->className(), "Course");
}

TEST_F(LoaderTest, LoaderTakenOffTheStageWithItsClipLoadsWhenItComesBack) {
  auto holder = std::make_shared<Clip>();
  root->addChild(holder);
  holder->addChild(loader);
  loader->load("movies/course.json");
  root->removeChild(*holder);
  tp.stage->tick();
  tp.stage->tick();
  EXPECT_EQ(tp.movies.reads, 0) << "nothing is read for a loader off the stage";
  root->addChild(holder);
  tp.stage->tick();
  EXPECT_NE(loader->content(), nullptr);
  EXPECT_EQ(tp.movies.reads, 1);
}

}  // namespace
}  // namespace rs::test
