#pragma once

#include <string>
#include <string_view>

#include "platform/clip.h"

namespace rs {

// The more panel (symbol CLIPMASCOSASESPcopy_5): closed on frame 1 with its
// opener, open on frame 2 with three store links and a close button. A store
// link opens its store page in a new browser window outside the app.
class MorePanel : public Clip {
 public:
  static constexpr std::string_view kClassName = "CLIPMASCOSASESPcopy_5";
  static constexpr int kClosedFrame = 1;
  static constexpr int kOpenFrame = 2;
  static constexpr std::string_view kOpener = "btn_mas_esp";
  static constexpr std::string_view kAppsLink = "btn_apps_esp";
  static constexpr std::string_view kRateLink = "btn_votar_esp";
  static constexpr std::string_view kProLink = "btn_pro_esp";
  static constexpr std::string_view kCloseButton = "btn_cerrar_esp";
  static constexpr std::string_view kNewWindow = "_blank";

  enum class StorePage { MakersApps, ThisApp, ProEdition };
  // "https://" + store host + path + "?id=" + identifier.
  static std::string storeAddress(StorePage page);

  MorePanel();

 private:
  void enterClosed();
  void enterOpen();
  void onOpenerPressed();
  void onClosePressed();
  void onStoreLinkPressed(StorePage page);
};

}  // namespace rs
