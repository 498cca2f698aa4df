#include "app/options.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/printable_text.h"

namespace rs {

namespace {

bool onOff(std::string_view value, bool& out) {
  if (value == "on") return out = true, true;
  if (value == "off") return out = false, true;
  return false;
}

std::optional<std::string_view> valueOf(std::string_view arg, std::string_view flag) {
  if (arg.size() > flag.size() && arg.substr(0, flag.size()) == flag && arg[flag.size()] == '=') {
    return arg.substr(flag.size() + 1);
  }
  return std::nullopt;
}

// Options that are each well formed but cannot take effect together; empty
// when there is none.
std::string refusedCombination(const AppOptions& options, bool afterGiven) {
  const AppSetup& setup = options.setup;
  if (options.headless && setup.screenshot) return "--screenshot saves the window and cannot be used with --headless";
  if (afterGiven && !setup.screenshot)
    return "--after counts the ticks before a screenshot and needs --screenshot FILE";
  std::error_code ignored;
  if (setup.script && std::filesystem::is_directory(*setup.script, ignored)) {
    return "--script " + printableText(setup.script->string(), kMaxEchoedPath) + " is a folder, not a file";
  }
  return "";
}

}  // namespace

std::string usageText() {
  return "usage: rhythmsteps [options]\n"
         "  --headless               run without a window, reading commands (type `help`)\n"
         "  --script FILE            headless: the commands; window: presses to replay\n"
         "  --ads=supported|unsupported\n"
         "  --ad-fill=on|off         whether interstitial requests load\n"
         "  --ad-refuse=on|off       whether interstitial requests are refused\n"
         "  --log FILE               also write the debug log to FILE\n"
         "  --data FOLDER            the folder holding movies/ and fonts/ (or RHYTHMSTEPS_DATA)\n"
         "  --screenshot FILE --after N   run N ticks, save the window as PNG and exit\n"
         "  --help\n";
}

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error) {
  AppOptions options;
  bool afterGiven = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto next = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (auto ads = valueOf(arg, "--ads")) {
      if (*ads != "supported" && *ads != "unsupported")
        return error = "--ads takes supported or unsupported", std::nullopt;
      options.setup.ads.supported = *ads == "supported";
    } else if (auto fill = valueOf(arg, "--ad-fill")) {
      if (!onOff(*fill, options.setup.ads.fill)) return error = "--ad-fill takes on or off", std::nullopt;
    } else if (auto refuse = valueOf(arg, "--ad-refuse")) {
      if (!onOff(*refuse, options.setup.ads.refuse)) return error = "--ad-refuse takes on or off", std::nullopt;
    } else if (arg == "--script" || arg == "--log" || arg == "--screenshot" || arg == "--after" || arg == "--data") {
      auto value = next();
      if (!value) return error = std::string(arg) + " needs a value", std::nullopt;
      if (arg == "--script") options.setup.script = std::string(*value);
      if (arg == "--log") options.setup.logFile = std::string(*value);
      if (arg == "--data") options.dataFolder = std::string(*value);
      if (arg == "--screenshot") options.setup.screenshot = std::string(*value);
      if (arg == "--after") {
        int ticks = 0;
        auto [end, problem] = std::from_chars(value->data(), value->data() + value->size(), ticks);
        if (problem != std::errc() || end != value->data() + value->size() || ticks < 0) {
          return error = "--after takes a number of ticks", std::nullopt;
        }
        options.setup.screenshotAfterTicks = ticks;
        afterGiven = true;
      }
    } else {
      error = "unknown option '" + printableText(arg) + "'";
      return std::nullopt;
    }
  }
  error = refusedCombination(options, afterGiven);
  if (!error.empty()) return std::nullopt;
  return options;
}

}  // namespace rs
