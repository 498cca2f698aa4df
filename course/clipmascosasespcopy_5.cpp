#include "course/clipmascosasespcopy_5.h"

#include "course/store_settings.h"
#include "platform/browser.h"
#include "platform/platform.h"

namespace rs {

namespace {

std::string composeStoreAddress(std::string_view path, std::string_view identifier) {
  return "https://" + std::string(store_settings::kStoreHost) + std::string(path) + "?id=" + std::string(identifier);
}

}  // namespace

std::string CLIPMASCOSASESPcopy_5::storeAddress(StorePage page) {
  switch (page) {
    case StorePage::MakersApps:
      return composeStoreAddress(store_settings::kDeveloperPath, store_settings::kDeveloperId);
    case StorePage::ThisApp: return composeStoreAddress(store_settings::kDetailsPath, store_settings::kAppPackageId);
    case StorePage::ProEdition: return composeStoreAddress(store_settings::kDetailsPath, store_settings::kProPackageId);
  }
  return {};
}

CLIPMASCOSASESPcopy_5::CLIPMASCOSASESPcopy_5() {
  bindFrame<&CLIPMASCOSASESPcopy_5::enterClosed>(kClosedFrame);
  bindFrame<&CLIPMASCOSASESPcopy_5::enterOpen>(kOpenFrame);
}

void CLIPMASCOSASESPcopy_5::enterClosed() {
  stop();
  wire<&CLIPMASCOSASESPcopy_5::onOpenerPressed>(kOpener);
}

// No stop: the opener enters this frame with go to and stop.
void CLIPMASCOSASESPcopy_5::enterOpen() {
  wire<&CLIPMASCOSASESPcopy_5::onStoreLinkPressed>(kAppsLink, StorePage::MakersApps);
  wire<&CLIPMASCOSASESPcopy_5::onStoreLinkPressed>(kRateLink, StorePage::ThisApp);
  wire<&CLIPMASCOSASESPcopy_5::onStoreLinkPressed>(kProLink, StorePage::ProEdition);
  wire<&CLIPMASCOSASESPcopy_5::onClosePressed>(kCloseButton);
}

void CLIPMASCOSASESPcopy_5::onOpenerPressed() { gotoAndStop(kOpenFrame); }

void CLIPMASCOSASESPcopy_5::onClosePressed() { gotoAndStop(kClosedFrame); }

// Whether the page opened is not the app's concern; the panel stays open.
void CLIPMASCOSASESPcopy_5::onStoreLinkPressed(StorePage page) {
  platform().browser.open(storeAddress(page), std::string(kNewWindow));
}

}  // namespace rs
