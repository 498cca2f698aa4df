#pragma once

#include <string_view>

namespace rs::store_settings {

// The app store whose pages the more panel opens, reached over https.
inline constexpr std::string_view kStoreHost = "play.google.com";
inline constexpr std::string_view kDeveloperId = "Rhythm+Steps";
inline constexpr std::string_view kAppPackageId = "com.rhythmsteps.app";
inline constexpr std::string_view kProPackageId = "com.rhythmsteps.pro";

// Fixed by the store.
inline constexpr std::string_view kDeveloperPath = "/store/apps/dev";
inline constexpr std::string_view kDetailsPath = "/store/apps/details";

}  // namespace rs::store_settings
