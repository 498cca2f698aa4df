// The more panel on each screen of the real course that carries it: it
// opens and closes, and each store link opens exactly its address, once per
// press, however often the panel was opened.
#include <gtest/gtest.h>

#include "app_session.h"
#include "course/store_settings.h"
#include "course_map.h"
#include "course_walker.h"

namespace rs::e2e {
namespace {

namespace cm = course_map;
namespace ss = store_settings;

struct StoreLink {
  const char* button;
  std::string opened;  // as `opened` answers it: ADDRESS TARGET
};

std::vector<StoreLink> storeLinks() {
  // Every store page opens in a new window.
  auto opening = [](std::string_view path, std::string_view id) {
    return "https://" + std::string(ss::kStoreHost) + std::string(path) + "?id=" + std::string(id) + " _blank";
  };
  return {{"btn_apps_esp", opening(ss::kDeveloperPath, ss::kDeveloperId)},
          {"btn_votar_esp", opening(ss::kDetailsPath, ss::kAppPackageId)},
          {"btn_pro_esp", opening(ss::kDetailsPath, ss::kProPackageId)}};
}

int panelFrame(AppSession& session) {
  auto tree = session.state();
  const auto* panel = tree.byClass("CLIPMASCOSASESPcopy_5");
  if (!panel) throw StepFailed("no more panel on display");
  return DisplayTree::frame(*panel);
}

// The open panel's words in each language, in the course's order: its
// heading and its three store links.
const std::vector<std::string> kPanelWords[] = {
    {"Más de Rhythm Steps", "Más apps de música", "Valora esta app", "Versión Pro, sin anuncios"},
    {"More from Rhythm Steps", "More music apps", "Rate this app", "Pro version, no ads"},
    {"Altro da Rhythm Steps", "Altre app di musica", "Valuta questa app", "Versione Pro, senza pubblicità"},
    {"Autour de Rhythm Steps", "D'autres apps de musique", "Note cette app", "Version Pro, sans publicité"},
    {"Mais da Rhythm Steps", "Mais apps de música", "Avalia esta app", "Versão Pro, sem anúncios"}};

// The parameter: the language whose level menu carries the panel.
class MorePanel : public ::testing::TestWithParam<int> {};

TEST_P(MorePanel, OpensEachStoreAddressOncePerPressAndCloses) {
  AppSession session;
  CourseWalker walker(session);
  walker.openCourse();
  EXPECT_EQ(session.state().byClass("CLIPMASCOSASESPcopy_5"), nullptr)
      << "the language menu comes before any language: it carries no panel of words";
  walker.chooseLanguage(GetParam());

  EXPECT_EQ(panelFrame(session), 1);
  for (const auto& link : storeLinks()) EXPECT_EQ(session.state().byName(link.button), nullptr) << link.button;

  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    session.press("btn_mas_esp");
    EXPECT_EQ(panelFrame(session), 2);
    auto tree = session.state();
    EXPECT_EQ(DisplayTree::texts(*tree.byClass("CLIPMASCOSASESPcopy_5")), kPanelWords[GetParam()])
        << "the panel speaks the road's language";
    for (const auto& link : storeLinks()) {
      session.press(link.button);
      EXPECT_EQ(session.opened(), std::vector<std::string>{link.opened}) << link.button;
      session.press(link.button);
      session.press(link.button);
      EXPECT_EQ(session.opened(), std::vector<std::string>(2, link.opened)) << link.button;
    }
    session.press("btn_cerrar_esp");
    EXPECT_EQ(panelFrame(session), 1);
    EXPECT_NE(session.state().byName("btn_mas_esp"), nullptr);
    EXPECT_TRUE(session.opened().empty());
  }
  EXPECT_EQ(session.problems(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, MorePanel, ::testing::Range(0, cm::kLanguages), [](const auto& info) {
  return std::string("level_menu_") + cm::kLanguageCodes.at(static_cast<std::size_t>(info.param));
});

}  // namespace
}  // namespace rs::e2e
