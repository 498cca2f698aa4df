#include "platform/ad_service.h"

namespace rs {

const char* adEventKindName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::LoadFailed: return "load-failed";
    case AdEventKind::Received: return "received";
    case AdEventKind::Presented: return "presented";
    case AdEventKind::Dismissed: return "dismissed";
    case AdEventKind::LeftApp: return "left-app";
  }
  return "unknown";
}

const char* bannerFormatName(BannerFormat) { return "smart"; }

const char* horizontalAlignName(HorizontalAlign align) {
  switch (align) {
    case HorizontalAlign::Left: return "left";
    case HorizontalAlign::Center: return "center";
    case HorizontalAlign::Right: return "right";
  }
  return "center";
}

const char* verticalAlignName(VerticalAlign align) {
  switch (align) {
    case VerticalAlign::Top: return "top";
    case VerticalAlign::Center: return "center";
    case VerticalAlign::Bottom: return "bottom";
  }
  return "top";
}

}  // namespace rs
