#include "course/more_panel.h"

#include "course/store_settings.h"
#include "platform/browser.h"
#include "platform/platform.h"

namespace rs {

namespace {

std::string composeStoreAddress(std::string_view path, std::string_view identifier) {
  return "https://" + std::string(store_settings::kStoreHost) + std::string(path) + "?id=" + std::string(identifier);
}

}  // namespace

std::string MorePanel::storeAddress(StorePage page) {
  switch (page) {
    case StorePage::MakersApps:
      return composeStoreAddress(store_settings::kDeveloperPath, store_settings::kDeveloperId);
    case StorePage::ThisApp: return composeStoreAddress(store_settings::kDetailsPath, store_settings::kAppPackageId);
    case StorePage::ProEdition: return composeStoreAddress(store_settings::kDetailsPath, store_settings::kProPackageId);
  }
  return {};
}

MorePanel::MorePanel() {
  bindFrame<&MorePanel::enterClosed>(kClosedFrame);
  bindFrame<&MorePanel::enterOpen>(kOpenFrame);
}

void MorePanel::enterClosed() {
  stop();
  wire<&MorePanel::onOpenerPressed>(kOpener);
}

// No stop: the opener enters this frame with go to and stop.
void MorePanel::enterOpen() {
  wire<&MorePanel::onStoreLinkPressed>(kAppsLink, StorePage::MakersApps);
  wire<&MorePanel::onStoreLinkPressed>(kRateLink, StorePage::ThisApp);
  wire<&MorePanel::onStoreLinkPressed>(kProLink, StorePage::ProEdition);
  wire<&MorePanel::onClosePressed>(kCloseButton);
}

void MorePanel::onOpenerPressed() { gotoAndStop(kOpenFrame); }

void MorePanel::onClosePressed() { gotoAndStop(kClosedFrame); }

// Whether the page opened is not the app's concern; the panel stays open.
void MorePanel::onStoreLinkPressed(StorePage page) {
  platform().browser.open(storeAddress(page), std::string(kNewWindow));
}

}  // namespace rs
