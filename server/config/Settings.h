#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/GameSettings.h"

namespace dana::server {

// What the start-up data tells a client about versions (per store build or the default).
struct VersionPolicy {
  std::string minVersion = "0.1.0";
  std::string targetVersion = "0.1.0";
  std::string updateLink;
  std::string updateMessage = "نسخهٔ تازهٔ دانا آماده است. برای ادامه آن را نصب کنید.";
  std::string tokenVersion = "1";
};

// Coin prices handed to clients with the game data.
struct PriceSettings {
  int32_t extraTimeCoins = 40;
  int32_t rankedGameCoins = 100;
  int32_t removeTwoChoicesCoins = 40;
  int32_t setDisplayNameCoins = 200;
  int32_t giftCoins = 20;
};

// What a new account starts with.
struct NewAccountSettings {
  int32_t coins = 1000;
  int32_t gems = 10;
  int32_t experienceCapacity = 100;
  std::string avatar = "0";
  std::string guestNamePrefix = "مهمان";
  std::string playerNamePrefix = "بازیکن";
};

// Token bucket per client address.
struct RateLimitSettings {
  double requestsPerSecond = 20;
  int32_t burst = 60;
};

// Lifetimes and limits of credentials and one-time codes, in seconds unless named otherwise.
struct AuthSettings {
  int64_t accessTokenSeconds = 15 * 60;
  int64_t refreshTokenSeconds = 30LL * 24 * 3600;
  int64_t codeSeconds = 180;
  int32_t codeMaxAttempts = 5;
  int64_t codeResendSeconds = 60;
  int64_t resetKeySeconds = 600;
  // PBKDF2-HMAC-SHA256 rounds for new password hashes; stored hashes keep their own count.
  int32_t passwordIterations = 600000;
  int32_t passwordMinLength = 6;
  int32_t passwordMaxLength = 128;
};

// Limits of the HTTP layer.
struct HttpSettings {
  int64_t requestTimeoutSeconds = 15;
  int64_t maxBodyBytes = 64 * 1024;
  int32_t maxConnections = 10000;
  // Threads that run request handlers (0: one per hardware thread, at most 8).
  int32_t workerThreads = 0;
};

// The key material of the device identity cipher, shared with the client's build settings.
struct DeviceCipherSettings {
  std::string passphrase = "TriviaSealPhrases";
  std::string salt = "morvekt51627qz08";
  std::string vector = "pn62wut07rhx95fe";
};

// The realtime hubs: keep-alive, time-outs (milliseconds) and per-connection limits.
struct HubSettings {
  // A ping goes out when nothing else was sent for this long.
  int64_t keepAliveMs = 15000;
  // A connection from which nothing arrived for this long is closed with an error.
  int64_t clientTimeoutMs = 30000;
  // Time allowed for the handshake after the WebSocket is open.
  int64_t handshakeTimeoutMs = 15000;
  // How long a negotiated connection token waits for its WebSocket.
  int64_t negotiateTimeoutMs = 30000;
  // Largest message a client may send (a record, or a WebSocket message).
  int64_t maxMessageBytes = 64 * 1024;
  // Bytes waiting to be written to one connection before it is dropped as too slow.
  int64_t maxQueuedBytes = 8 * 1024 * 1024;
  // Open connections one account may hold to one hub; a new one beyond closes the oldest.
  int32_t maxConnectionsPerUser = 16;
  // Threads that run hub method handlers (0: one per hardware thread, at most 8).
  int32_t workerThreads = 0;
};

// Development aids, off unless enabled ("fast" profile, --dev): POST /dev/push sends any hub
// event to a signed-in user. Requests carry the key in the "X-Dev-Key" header; when `key` is
// empty a random key is written to the file "dev-key" in the data folder at start.
struct DevSettings {
  bool enabled = false;
  std::string key;
};

// A message for the news inbox, added once when the server starts; players see these above
// the built-in welcome messages, in the order listed.
struct InboxMessageSettings {
  std::string title;
  std::string description;
  std::string pageUrl;  // empty, or an http(s) address for more
};

// News, support and legal texts.
struct SupportSettings {
  // The privacy policy text (UTF-8 file); empty: legal/privacy-fa.txt of the assets folder.
  std::string privacyPolicyPath;
  std::vector<InboxMessageSettings> inboxMessages;
};

struct Settings {
  std::string profile = "default";
  VersionPolicy versionPolicy;
  // Overrides of the version policy for one store build, keyed by the platform number.
  std::map<int32_t, VersionPolicy> platformVersionPolicies;
  PriceSettings prices;
  NewAccountSettings newAccount;
  RateLimitSettings rateLimit;
  AuthSettings auth;
  HttpSettings http;
  DeviceCipherSettings deviceCipher;
  HubSettings hubs;
  DevSettings dev;
  // Matches, solo search and bots.
  GameSettings game;
  SupportSettings support;
};

struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The built-in settings of a profile: "default" for real use, "fast" for tests and local
// play (cheap password hashing, no resend wait, generous rate limit). Throws SettingsError
// for an unknown profile.
Settings ProfileSettings(const std::string& profile);

// Applies a JSON settings document (the form WriteSettingsJson gives) over `settings`.
// Members may be left out; an unknown member or a wrong type throws SettingsError naming it.
void ApplySettingsJson(Settings& settings, const std::string& jsonText);

// Reads a settings file and applies it; throws SettingsError when it cannot be read.
void ApplySettingsFile(Settings& settings, const std::string& path);

// The settings as a JSON document (all members), a template for a settings file.
std::string WriteSettingsJson(const Settings& settings);

}  // namespace dana::server
