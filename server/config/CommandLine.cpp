/*
 * Turns the argument list into a CommandLine and supplies the default data folder and the help
 * text. ParseCommandLine walks the arguments once, starting from the defaults held in CommandLine,
 * and hands a listen address on to ParseListenAddress, which writes straight into the result. A
 * fault ends parsing at once with a CommandLineError, so a caller gets a full result or none.
 * Nothing here opens a file or looks up a host, and an empty dataDir in the result means that no
 * folder was given.
 */
#include "config/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace dana::server {

// The split is at the last colon, because an IPv6 host has colons of its own: "[::1]:5080" gives
// "[::1]" and "5080". host and port are written only after both parts have passed, so a throw
// leaves the caller's values as they were.
void ParseListenAddress(const std::string& text, std::string& host, uint16_t& port) {
  const auto colon = text.rfind(':');
  // Refuses text with no colon ("localhost"), no host (":5080") and no port ("localhost:").
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
    throw CommandLineError("--listen expects HOST:PORT, got \"" + text + "\"");
  }
  std::string h = text.substr(0, colon);
  // The brackets only mark off an IPv6 address and are not part of it, so "[::1]" is stored as
  // "::1".
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  const std::string p = text.substr(colon + 1);
  unsigned value = 0;
  // from_chars takes no leading space or sign for an unsigned value and stops at the first
  // character that is not a digit. "80a" therefore leaves end before the end of p, "99999999999"
  // sets ec, and "70000" parses but fails the 65535 limit.
  const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), value);
  if (ec != std::errc{} || end != p.data() + p.size() || value > 65535) {
    throw CommandLineError("--listen: \"" + p + "\" is not a port number (0 to 65535)");
  }
  host = h;
  port = static_cast<uint16_t>(value);
}

// Options are applied from left to right, so when one is repeated the last value stands.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::string value;
    bool hasValue = false;
    // Only arguments that begin with "--" are split, and at the first '=', so "--config=a=b.json"
    // gives the name "--config" and the value "a=b.json".
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      // Kept apart from value so that "--data-dir=" counts as an empty value given, rather than as
      // a value to be fetched from the next argument.
      hasValue = true;
    }
    // Gives the value of the current option, from after the '=' or from the next argument. In the
    // second case it moves the loop's own i forward, so the value is not read again as an option;
    // call it at most once per option.
    auto take = [&]() -> std::string {
      if (hasValue) return value;
      if (i + 1 >= args.size()) throw CommandLineError(name + " needs a value");
      return args[++i];
    };
    if (name == "--help" || name == "-h") {
      result.help = true;
    } else if (name == "--print-settings") {
      result.printSettings = true;
    } else if (name == "--dev") {
      result.dev = true;
    } else if (name == "--listen") {
      ParseListenAddress(take(), result.host, result.port);
    } else if (name == "--data-dir") {
      result.dataDir = take();
      // An empty dataDir already stands for "not given" in CommandLine, so an explicit empty
      // folder is refused instead of silently becoming the default one. An empty configPath is
      // refused below for the same reason.
      if (result.dataDir.empty()) throw CommandLineError("--data-dir needs a folder");
    } else if (name == "--profile") {
      result.profile = take();
      // These names must match the ones ProfileSettings knows; a new profile has to be added in
      // both places.
      if (result.profile != "default" && result.profile != "fast") {
        throw CommandLineError("--profile is default or fast, not \"" + result.profile + "\"");
      }
    } else if (name == "--config") {
      result.configPath = take();
      if (result.configPath.empty()) throw CommandLineError("--config needs a file");
    } else {
      // take() has not run on this path, so args[i] is still the argument as typed, with any
      // "=value" part.
      throw CommandLineError("unknown option \"" + args[i] + "\" (see --help)");
    }
  }
  return result;
}

std::string DefaultDataDir() {
  // A variable that is set but empty counts as unset; otherwise the result would be "/dana-server"
  // at the root of the file system.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/dana-server";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/dana-server";
  // With neither variable usable the folder is relative, so it depends on the directory the server
  // is started from.
  return "dana-server-data";
}

std::string HelpText() {
  // A raw string is printed exactly as laid out here, and a closing parenthesis followed directly
  // by a double quote would end it early. The defaults it quotes are plain text, so they must be
  // changed together with those in CommandLine.
  return R"(Usage: dana-server [options]

The reference game server of Dana: REST API, accounts and start-up data, and the SignalR
hubs /signalr/main and /signalr/game (negotiate, then WebSockets, same port).

Options:
  --listen HOST:PORT   address to listen on (default 127.0.0.1:5080; port 0 picks a free one)
  --data-dir DIR       folder of the database (default $XDG_DATA_HOME/dana-server or
                       ~/.local/share/dana-server); created when missing
  --profile NAME       built-in settings: "default", or "fast" for tests and local play
                       (cheap password hashing, no wait between codes, generous rate limit)
  --config FILE        JSON settings file applied over the profile; members may be left out:
                         versionPolicy {minVersion, targetVersion, updateLink, updateMessage,
                           tokenVersion}, platformVersionPolicies {"<platform>": {...}},
                         prices {extraTimeCoins, rankedGameCoins, removeTwoChoicesCoins,
                           setDisplayNameCoins, giftCoins},
                         newAccount {coins, gems, experienceCapacity, avatar, guestNamePrefix,
                           playerNamePrefix},
                         rateLimit {requestsPerSecond, burst},
                         auth {accessTokenSeconds, refreshTokenSeconds, codeSeconds,
                           codeMaxAttempts, codeResendSeconds, resetKeySeconds,
                           passwordIterations, passwordMinLength, passwordMaxLength},
                         http {requestTimeoutSeconds, maxBodyBytes, maxConnections, workerThreads},
                         deviceCipher {passphrase, salt, vector},
                         hubs {keepAliveMs, clientTimeoutMs, handshakeTimeoutMs,
                           negotiateTimeoutMs, maxMessageBytes, maxQueuedBytes,
                           maxConnectionsPerUser, workerThreads},
                         dev {enabled, key}
  --dev                turn the development endpoints on (also on in the "fast" profile):
                         POST /dev/push with the header "X-Dev-Key: <key>" and the body
                         {"UserId": ID, "Hub": "main"|"game", "Target": EVENT, "Args": [...]}
                         sends any hub event to every connection of a signed-in user
                         ("Group": NAME in place of "UserId" sends to a group). The key is
                         the dev.key setting, else a new one is written at every start to
                         DIR/dev-key. scripts/dev-push wraps it:
                           scripts/dev-push --data-dir DIR --user 12 --hub main MessageReceived
                             '[3, 41, "salam", "2024-05-01T10:00:00+03:30"]'
  --print-settings     print the effective settings as JSON and exit
  --help               show this text

One-time codes are written to the log by the development code sender (no SMS is sent).
SIGINT or SIGTERM stops the server after the requests in progress are answered.
)";
}

}  // namespace dana::server
