#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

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
