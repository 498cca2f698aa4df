#pragma once

// Web addresses that must never reach the system's browser: each would run
// something, reach something other than a web page, or change how the
// browser launcher reads its arguments. Shared by the address check, the
// headless browser and the desktop browser's tests.
#include <string>
#include <vector>

namespace rs::test {

struct HostileWebAddress {
  const char* what;
  std::string address;
};

inline std::vector<HostileWebAddress> hostileWebAddresses() {
  using namespace std::string_literals;
  return {
      {"command substitution in the host", "https://$(reboot).example.com/"},
      {"command substitution in the query", "https://example.com/?id=$(id)"},
      {"backticks in the fragment", "https://example.com/#`id`"},
      {"a single quote closing a quoted argument", "https://example.com/?q='; rm -rf ~; '"},
      {"a double quote in the query", "https://example.com/?q=\"x\""},
      {"a semicolon in the host", "https://example.com;reboot"},
      {"a semicolon in the query", "https://example.com/?a=1;id"},
      {"a pipe in the host", "https://example.com|sh"},
      {"a command chained with &&", "https://example.com&&reboot"},
      {"a command chained after a blank", "https://example.com/ && reboot"},
      {"a redirection", "https://example.com/>~/.profile"},
      {"a leading '-' read as an option", "--help"},
      {"an option before the address", "-https://example.com/"},
      {"a local file", "file:///home/user/.ssh/id_rsa"},
      {"a file address dressed as https", "file://https://example.com/"},
      {"a network share", "smb://server/share"},
      {"a script", "javascript:fetch('https://example.com/')"},
      {"plain http, not secure", "http://play.google.com/store/apps/details?id=com.rhythmsteps.app"},
      {"a scheme only one slash deep", "https:/example.com"},
      {"a tab", "https://example.com/\tid"},
      {"a carriage return", "https://example.com/\r"},
      {"an escape character", "https://example.com/\x1b[2J"},
      {"a delete character", "https://example.com/\x7f"},
      {"a newline starting a second command", "https://example.com/\nreboot"},
      {"a NUL hiding the rest from C strings", "https://example.com/\0;reboot"s},
      {"a NUL in the host", "https://example.com\0.evil"s},
      {"a blank address", " "},
      {"an empty address", ""},
      {"a blank in the host", "https://example .com/"},
      {"a user part", "https://user@example.com/"},
      {"an empty user part", "https://@example.com/"},
      {"a user part after a backslash", "https://example.com\\@evil.example/"},
      {"an empty host before a path", "https:///etc/passwd"},
      {"an empty host before a port", "https://:443/"},
      {"a host of dots", "https://../"},
      {"a bracketed host", "https://[::1]/"},
      {"a host with letters outside ASCII", "https://ex\xc3\xa4mple.com/"},
      {"a very long address", "https://example.com/?q=" + std::string(4096, 'a')},
      {"a very long host", "https://" + std::string(3000, 'a') + ".com/"},
  };
}

}  // namespace rs::test
