// Hostile web addresses: every one is refused before the browser sees it,
// and the headless browser records the refusal.
#include <gtest/gtest.h>

#include "frontends/headless/headless_browser.h"
#include "platform/web_address.h"
#include "tests/unit/platform/hostile_web_addresses.h"

namespace rs::test {
namespace {

TEST(HostileWebAddress, RefusedByTheCheckAndByTheHeadlessBrowser) {
  const auto addresses = hostileWebAddresses();
  ASSERT_GE(addresses.size(), 20u);
  HeadlessBrowser browser;
  ASSERT_TRUE(isSafeWebAddress("https://play.google.com/store/apps/details?id=com.rhythmsteps.app"));
  for (const HostileWebAddress& hostile : addresses) {
    SCOPED_TRACE(hostile.what);
    EXPECT_FALSE(isSafeWebAddress(hostile.address));
    EXPECT_FALSE(browser.open(hostile.address, "_blank"));
    auto asked = browser.take().items;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].refused) << "opened: " << hostile.address;
    EXPECT_EQ(asked[0].address, hostile.address);
  }
}

}  // namespace
}  // namespace rs::test
