#pragma once

#include <string_view>

namespace rs::launcher_settings {

// Two ad units of the one publisher account the app is registered under on
// the ad network: the top banner and the interstitial shown at lesson close.
inline constexpr std::string_view kBannerAdUnit = "localads-pub-7301/banner-top";
inline constexpr std::string_view kInterstitialAdUnit = "localads-pub-7301/interstitial-lesson";

// The content movie, relative to the app's own folder.
inline constexpr std::string_view kContentMovie = "movies/course.json";

}  // namespace rs::launcher_settings
