#include <algorithm>
#include <string>

#include "course/more_panel.h"
#include "course/store_settings.h"
#include "platform/web_address.h"
#include "tests/unit/course/course_fixture.h"

namespace rs::test {
namespace {

using Panel = MorePanel;

// The panel on a one-frame screen: the opener on frame 1, the three store
// links and the close button on frame 2 (or every instance on both frames).
std::string panelMovie(bool everythingOnBothFrames) {
  const int first = everythingOnBothFrames ? 1 : 2;
  const int openerLast = everythingOnBothFrames ? 2 : 1;
  std::string placements = placement("btn_mas_esp", "box_clip", 1, openerLast, 1) + "," +
                           placement("btn_apps_esp", "box_clip", first, 2, 2, 22, 0) + "," +
                           placement("btn_votar_esp", "box_clip", first, 2, 3, 44, 0) + "," +
                           placement("btn_pro_esp", "box_clip", first, 2, 4, 66, 0) + "," +
                           placement("btn_cerrar_esp", "btn", first, 2, 5, 88, 0);
  return movieJson("Screen", R"("Screen":)" + clipSymbol(1, placement("panel", "CLIPMASCOSASESPcopy_5", 1, 1, 1)) +
                                 R"(,"CLIPMASCOSASESPcopy_5":)" + clipSymbol(2, placements) + "," + pressableSymbols());
}

std::string store(std::string_view pathAndQuery, std::string_view identifier) {
  return "https://" + std::string(store_settings::kStoreHost) + std::string(pathAndQuery) + std::string(identifier);
}

struct StoreLinkCase {
  const char* link;
  std::string address;
  friend void PrintTo(const StoreLinkCase& c, std::ostream* out) { *out << c.link; }
};

class StoreLinkTest : public CourseTest, public ::testing::WithParamInterface<StoreLinkCase> {};

TEST_P(StoreLinkTest, EachPressOpensExactlyItsAddressInOneNewWindow) {
  const StoreLinkCase c = GetParam();
  root = tp.show(panelMovie(false));
  auto& panel = child<Panel>(*root, "panel");
  press(panel, "btn_mas_esp");
  ASSERT_EQ(panel.currentFrame(), Panel::kOpenFrame);
  press(panel, c.link);
  EXPECT_EQ(tp.browser.opened, (std::vector<FakeBrowser::Opened>{{c.address, "_blank"}}));
  press(panel, c.link);
  EXPECT_EQ(tp.browser.opened, (std::vector<FakeBrowser::Opened>(2, {c.address, "_blank"})))
      << "two presses, two windows";
  EXPECT_EQ(panel.currentFrame(), Panel::kOpenFrame) << "the panel stays open";

  EXPECT_TRUE(isSafeWebAddress(c.address));
  EXPECT_EQ(std::count(c.address.begin(), c.address.end(), '?'), 1);
  EXPECT_EQ(c.address.find('&'), std::string::npos) << "no further query key";
}

INSTANTIATE_TEST_SUITE_P(
    Links, StoreLinkTest,
    ::testing::Values(StoreLinkCase{"btn_apps_esp", store("/store/apps/dev?id=", store_settings::kDeveloperId)},
                      StoreLinkCase{"btn_votar_esp", store("/store/apps/details?id=", store_settings::kAppPackageId)},
                      StoreLinkCase{"btn_pro_esp", store("/store/apps/details?id=", store_settings::kProPackageId)}),
    [](const auto& info) { return std::string(info.param.link); });

TEST_F(CourseTest, TheStoreIdentifiersAreDistinctAndTheHostIsSecure) {
  EXPECT_NE(store_settings::kAppPackageId, store_settings::kProPackageId);
  EXPECT_EQ(Panel::storeAddress(Panel::StorePage::ThisApp).rfind("https://", 0), 0u);
}

TEST_F(CourseTest, OpeningAndClosingTheMorePanelLeavesOneHandlerPerInstance) {
  root = tp.show(panelMovie(true));
  auto& panel = child<Panel>(*root, "panel");
  ticks(5);
  EXPECT_EQ(panel.currentFrame(), Panel::kClosedFrame);
  EXPECT_FALSE(panel.isPlaying());
  for (int round = 0; round < 4; ++round) {
    press(panel, "btn_mas_esp");
    EXPECT_EQ(panel.currentFrame(), Panel::kOpenFrame);
    press(panel, "btn_cerrar_esp");
    EXPECT_EQ(panel.currentFrame(), Panel::kClosedFrame);
  }
  for (const char* name : {"btn_mas_esp", "btn_apps_esp", "btn_votar_esp", "btn_pro_esp", "btn_cerrar_esp"}) {
    EXPECT_EQ(panel.instance(name).handlerCount(), 1u) << name;
  }
  press(panel, "btn_mas_esp");
  ticks(5);
  EXPECT_EQ(panel.currentFrame(), Panel::kOpenFrame) << "held by go to and stop";
  press(panel, "btn_pro_esp");
  ASSERT_EQ(tp.browser.opened.size(), 1u);
  EXPECT_EQ(tp.browser.opened[0].address, Panel::storeAddress(Panel::StorePage::ProEdition));
}

}  // namespace
}  // namespace rs::test
