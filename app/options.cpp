#include "app/options.h"

#include <charconv>
#include <filesystem>
#include <set>
#include <string_view>

#include <getopt.h>
#include <sys/stat.h>

#include "host/on_off.h"
#include "platform/printable_text.h"

namespace rs {

namespace {

enum OptionId : int {
  kHelp = 'h',
  kHeadless = 256,
  kScript,
  kAds,
  kAdFill,
  kAdRefuse,
  kLog,
  kData,
  kScreenshot,
  kAfter,
};

constexpr option kLongOptions[] = {
    {"headless", no_argument, nullptr, kHeadless},
    {"help", no_argument, nullptr, kHelp},
    {"script", required_argument, nullptr, kScript},
    {"ads", required_argument, nullptr, kAds},
    {"ad-fill", required_argument, nullptr, kAdFill},
    {"ad-refuse", required_argument, nullptr, kAdRefuse},
    {"log", required_argument, nullptr, kLog},
    {"data", required_argument, nullptr, kData},
    {"screenshot", required_argument, nullptr, kScreenshot},
    {"after", required_argument, nullptr, kAfter},
    {nullptr, 0, nullptr, 0},
};

// '+': the first word that is no option ends the options; ':': a missing
// value is told apart from an unknown option.
constexpr const char* kShortOptions = "+:h";

std::string flagOf(int id) {
  for (const option& known : kLongOptions) {
    if (known.name && known.val == id) return std::string("--") + known.name;
  }
  return "-" + std::string(1, static_cast<char>(id));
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

class OptionReader {
 public:
  // Empty when the option is taken; otherwise what is wrong with it.
  std::string take(int id, std::string_view value);
  // Options that are each well formed but cannot take effect together;
  // empty when there is none.
  std::string refusedCombination() const;
  AppOptions& options() { return options_; }

 private:
  std::string takeValue(int id, std::string_view value);
  std::string takeTicks(std::string_view value);

  AppOptions options_;
  bool afterGiven_ = false;
  std::set<int> given_;  // the options with a value seen so far
};

std::string OptionReader::take(int id, std::string_view value) {
  if (id == kHeadless) return options_.headless = true, "";
  if (id == kHelp) return options_.help = true, "";
  const std::string flag = flagOf(id);
  if (value.empty()) return flag + " needs a value, not an empty word";
  if (!given_.insert(id).second) return flag + " is given more than once";
  return takeValue(id, value);
}

std::string OptionReader::takeValue(int id, std::string_view value) {
  AppSetup& setup = options_.setup;
  switch (id) {
    case kAds:
      if (value != "supported" && value != "unsupported") return "--ads takes supported or unsupported";
      setup.ads.supported = value == "supported";
      return "";
    case kAdFill:
      return readOnOff(value, setup.ads.fill) ? "" : "--ad-fill takes on or off";
    case kAdRefuse:
      return readOnOff(value, setup.ads.refuse) ? "" : "--ad-refuse takes on or off";
    case kScript:
      return setup.script = std::string(value), "";
    case kLog:
      return setup.logFile = std::string(value), "";
    case kData:
      return options_.dataFolder = std::string(value), "";
    case kScreenshot:
      return setup.screenshot = std::string(value), "";
    default:
      return takeTicks(value);
  }
}

std::string OptionReader::takeTicks(std::string_view value) {
  int ticks = 0;
  auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), ticks);
  if (problem != std::errc() || end != value.data() + value.size() || ticks < 0) {
    return "--after takes a number of ticks";
  }
  options_.setup.screenshotAfterTicks = ticks;
  afterGiven_ = true;
  return "";
}

std::string OptionReader::refusedCombination() const {
  const AppSetup& setup = options_.setup;
  if (options_.headless && setup.screenshot) return "--screenshot saves the window and cannot be used with --headless";
  if (afterGiven_ && !setup.screenshot)
    return "--after counts the ticks before a screenshot and needs --screenshot FILE";
  if (setup.script) return scriptProblem(*setup.script);
  return "";
}

// What getopt_long refused: the word it stopped at, named.
std::string refusedWord(int result, const char* word) {
  const std::string shown = "'" + printableText(word ? word : "") + "'";
  if (result == ':') return shown + " needs a value";
  return "unknown option " + shown;
}

}  // namespace

std::string usageText() {
  return "usage: rhythmsteps [options]\n"
         "  --headless               run without a window, reading commands (type `help`)\n"
         "  --script FILE            headless: the commands; window: presses to replay\n"
         "  --ads supported|unsupported\n"
         "  --ad-fill on|off         whether interstitial requests load\n"
         "  --ad-refuse on|off       whether interstitial requests are refused\n"
         "  --log FILE               also write the debug log to FILE\n"
         "  --data FOLDER            the folder holding movies/ and fonts/ (or RHYTHMSTEPS_DATA)\n"
         "  --screenshot FILE --after N   run N ticks, save the window as PNG and exit\n"
         "  --help\n"
         "A value follows its option as the next word or after '=' (--ads=unsupported).\n";
}

std::optional<AppOptions> parseOptions(int argc, char** argv, std::string& error) {
  OptionReader reader;
  ::opterr = 0;
  ::optind = 0;  // 0, not 1: getopt_long starts afresh
  int result = 0;
  while ((result = ::getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1) {
    if (result == '?' || result == ':') return error = refusedWord(result, argv[::optind - 1]), std::nullopt;
    error = reader.take(result, ::optarg ? std::string_view(::optarg) : std::string_view());
    if (!error.empty()) return std::nullopt;
  }
  if (::optind < argc) return error = "unknown option '" + printableText(argv[::optind]) + "'", std::nullopt;
  error = reader.refusedCombination();
  if (!error.empty()) return std::nullopt;
  return std::move(reader.options());
}

}  // namespace rs
