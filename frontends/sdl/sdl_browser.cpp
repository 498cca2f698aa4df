#include "frontends/sdl/sdl_browser.h"

#include <SDL.h>

#include "platform/diagnostics.h"
#include "platform/printable_text.h"
#include "platform/web_address.h"

namespace rs {

// Every address opens in the system browser, outside the app, so the window
// target changes nothing here.
bool SdlBrowser::open(const std::string& address, const std::string&) {
  if (!isSafeWebAddress(address)) {
    diagnostics_.report("refused to open the web address '" + printableText(address, kMaxEchoedPath) +
                        "': not a plain https address");
    return false;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    diagnostics_.report("could not open " + address + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace rs
