#include "app/options.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>

#include <sys/stat.h>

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

// A script is read to its end: a regular file or a pipe. A device or a
// socket could be read for ever. Empty when it may be read, or when it
// cannot be found, which its reader says.
std::string scriptProblem(const std::filesystem::path& script) {
  struct stat status {};
  if (::stat(script.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode)) return "";
  const std::string named = "--script " + printableText(script.string(), kMaxEchoedPath);
  if (S_ISDIR(status.st_mode)) return named + " is a folder, not a file";
  return named + " is not a regular file or a pipe";
}

// Options that are each well formed but cannot take effect together; empty
// when there is none.
std::string refusedCombination(const AppOptions& options, bool afterGiven) {
  const AppSetup& setup = options.setup;
  if (options.headless && setup.screenshot) return "--screenshot saves the window and cannot be used with --headless";
  if (afterGiven && !setup.screenshot)
    return "--after counts the ticks before a screenshot and needs --screenshot FILE";
  if (setup.script) return scriptProblem(*setup.script);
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
  std::set<std::string> given;  // the options with a value seen so far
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
      if (value->empty()) return error = std::string(arg) + " needs a value, not an empty word", std::nullopt;
      if (!given.insert(std::string(arg)).second) {
        return error = std::string(arg) + " is given more than once", std::nullopt;
      }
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
