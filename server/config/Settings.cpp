/*
 * Builds the server settings from a profile, lays a JSON document over them and writes them back
 * out as JSON. One Describe function per struct names its members to a visitor: Reader copies
 * matching JSON members into the struct, and Writer builds JSON from it, so both directions share
 * the same names. Both recurse through nested structs, lists and the platform map. The usual order
 * is ProfileSettings, then ApplySettingsFile or ApplySettingsJson, whose range checks run only
 * after the whole document has been merged. Faults in the settings are reported as SettingsError.
 */
#include "config/Settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/Text.h"
#include "support/SupportText.h"

namespace dana::server {
namespace {

using Json = nlohmann::ordered_json;

// Every settings struct lists its members once; the reader and the writer below walk the list.
template <class V>
void Describe(V& v, VersionPolicy& p) {
  // The text is the member's JSON name, so changing it makes existing settings files fail with an
  // unknown member. The order of the calls is the order in the written document, because
  // ordered_json keeps insertion order.
  v("minVersion", p.minVersion);
  v("targetVersion", p.targetVersion);
  v("updateLink", p.updateLink);
  v("updateMessage", p.updateMessage);
  v("tokenVersion", p.tokenVersion);
}

template <class V>
void Describe(V& v, PriceSettings& p) {
  v("extraTimeCoins", p.extraTimeCoins);
  v("rankedGameCoins", p.rankedGameCoins);
  v("removeTwoChoicesCoins", p.removeTwoChoicesCoins);
  v("setDisplayNameCoins", p.setDisplayNameCoins);
  v("giftCoins", p.giftCoins);
}

template <class V>
void Describe(V& v, NewAccountSettings& p) {
  v("coins", p.coins);
  v("gems", p.gems);
  v("experienceCapacity", p.experienceCapacity);
  v("avatar", p.avatar);
  v("guestNamePrefix", p.guestNamePrefix);
  v("playerNamePrefix", p.playerNamePrefix);
}

template <class V>
void Describe(V& v, RateLimitSettings& p) {
  v("requestsPerSecond", p.requestsPerSecond);
  v("burst", p.burst);
}

template <class V>
void Describe(V& v, AuthSettings& p) {
  v("accessTokenSeconds", p.accessTokenSeconds);
  v("refreshTokenSeconds", p.refreshTokenSeconds);
  v("codeSeconds", p.codeSeconds);
  v("codeMaxAttempts", p.codeMaxAttempts);
  v("codeResendSeconds", p.codeResendSeconds);
  v("resetKeySeconds", p.resetKeySeconds);
  v("passwordIterations", p.passwordIterations);
  v("passwordMinLength", p.passwordMinLength);
  v("passwordMaxLength", p.passwordMaxLength);
}

template <class V>
void Describe(V& v, HttpSettings& p) {
  v("requestTimeoutSeconds", p.requestTimeoutSeconds);
  v("maxBodyBytes", p.maxBodyBytes);
  v("maxConnections", p.maxConnections);
  v("workerThreads", p.workerThreads);
}

template <class V>
void Describe(V& v, DeviceCipherSettings& p) {
  v("passphrase", p.passphrase);
  v("salt", p.salt);
  v("vector", p.vector);
}

template <class V>
void Describe(V& v, HubSettings& p) {
  v("keepAliveMs", p.keepAliveMs);
  v("clientTimeoutMs", p.clientTimeoutMs);
  v("handshakeTimeoutMs", p.handshakeTimeoutMs);
  v("negotiateTimeoutMs", p.negotiateTimeoutMs);
  v("maxMessageBytes", p.maxMessageBytes);
  v("maxQueuedBytes", p.maxQueuedBytes);
  v("maxConnectionsPerUser", p.maxConnectionsPerUser);
  v("workerThreads", p.workerThreads);
}

template <class V>
void Describe(V& v, DevSettings& p) {
  v("enabled", p.enabled);
  v("key", p.key);
}

template <class V>
void Describe(V& v, PlaceRewards& p) {
  v("first", p.first);
  v("second", p.second);
  v("third", p.third);
  v("fourth", p.fourth);
}

template <class V>
void Describe(V& v, MatchSettings& p) {
  v("turnDirectionSeconds", p.turnDirectionSeconds);
  v("teamTurnStartSeconds", p.teamTurnStartSeconds);
  v("leftTeamTurnSeconds", p.leftTeamTurnSeconds);
  v("categoriesSeconds", p.categoriesSeconds);
  v("selectedCategorySeconds", p.selectedCategorySeconds);
  v("questionSeconds", p.questionSeconds);
  v("answerResultSeconds", p.answerResultSeconds);
  v("settleDelaySeconds", p.settleDelaySeconds);
  v("cycles", p.cycles);
  v("categoriesPerMatch", p.categoriesPerMatch);
  v("hintsPerTeam", p.hintsPerTeam);
  v("extraTimeSeconds", p.extraTimeSeconds);
  v("easyPoints", p.easyPoints);
  v("normalPoints", p.normalPoints);
  v("hardPoints", p.hardPoints);
  v("speedBonusPoints", p.speedBonusPoints);
  // PlaceRewards is a struct, so this leads to its own Describe and to paths such as
  // "game.match.coinPrizes.first".
  v("coinPrizes", p.coinPrizes);
  v("scorePrizes", p.scorePrizes);
  v("lastPlaceScoreLoss", p.lastPlaceScoreLoss);
  v("leaverScoreLoss", p.leaverScoreLoss);
  v("experienceCapacityStep", p.experienceCapacityStep);
  v("reactionIntervalSeconds", p.reactionIntervalSeconds);
  v("questionsDir", p.questionsDir);
  v("timerThreads", p.timerThreads);
}

template <class V>
void Describe(V& v, MatchmakingSettings& p) {
  v("playersPerMatch", p.playersPerMatch);
  v("botsEnabled", p.botsEnabled);
  v("botFillSeconds", p.botFillSeconds);
  v("giveUpSeconds", p.giveUpSeconds);
}

template <class V>
void Describe(V& v, BotSettings& p) {
  v("knowEasy", p.knowEasy);
  v("knowNormal", p.knowNormal);
  v("knowHard", p.knowHard);
  v("skillSpread", p.skillSpread);
  v("changeMarkChance", p.changeMarkChance);
  v("minCategoryDelayShare", p.minCategoryDelayShare);
  v("maxCategoryDelayShare", p.maxCategoryDelayShare);
  v("minAnswerDelayShare", p.minAnswerDelayShare);
  v("maxAnswerDelayShare", p.maxAnswerDelayShare);
  v("avatarCount", p.avatarCount);
}

template <class V>
void Describe(V& v, GameSettings& p) {
  v("match", p.match);
  v("matchmaking", p.matchmaking);
  v("bots", p.bots);
}

template <class V>
void Describe(V& v, InboxMessageSettings& p) {
  v("title", p.title);
  v("description", p.description);
  v("pageUrl", p.pageUrl);
}

template <class V>
void Describe(V& v, SupportSettings& p) {
  v("privacyPolicyPath", p.privacyPolicyPath);
  v("inboxMessages", p.inboxMessages);
}

template <class V>
void Describe(V& v, Settings& s) {
  // A new settings group must be listed here, or a file that sets it is refused and the written
  // document lacks it. Settings::profile is not listed, so a file cannot change it.
  v("versionPolicy", s.versionPolicy);
  v("platformVersionPolicies", s.platformVersionPolicies);
  v("prices", s.prices);
  v("newAccount", s.newAccount);
  v("rateLimit", s.rateLimit);
  v("auth", s.auth);
  v("http", s.http);
  v("deviceCipher", s.deviceCipher);
  v("hubs", s.hubs);
  v("dev", s.dev);
  v("game", s.game);
  v("support", s.support);
}

// Visitor that fills one struct from one JSON object. Pass it to Describe first and call
// CheckNoUnknownMembers afterwards, since the names it accepts are gathered during Describe.
class Reader {
 public:
  // path is empty for the document itself and otherwise ends in a dot, such as "auth.", so adding
  // a member name gives "auth.codeSeconds".
  Reader(const Json& object, std::string path) : object_(object), path_(std::move(path)) {}

  template <class T>
  void operator()(const char* name, T& out) {
    known_.insert(name);
    auto it = object_.find(name);
    // A missing member leaves out untouched, which is how profile values survive a partial file. A
    // JSON null is not missing: it goes on to Read and fails the type check there.
    if (it == object_.end()) return;
    Read(*it, path_ + name, out);
  }

  // Catches misspelled names, which would otherwise be ignored and leave the old value in force.
  // Called before Describe, it would reject every member.
  void CheckNoUnknownMembers() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
      if (!known_.count(it.key()))
        throw SettingsError("settings: unknown member \"" + path_ + it.key() + "\"");
    }
  }

 private:
  static void Read(const Json& value, const std::string& path, std::string& out) {
    if (!value.is_string()) throw SettingsError("settings: \"" + path + "\" must be a text");
    out = value.get<std::string>();
  }
  static void Read(const Json& value, const std::string& path, bool& out) {
    if (!value.is_boolean()) throw SettingsError("settings: \"" + path + "\" must be true or false");
    out = value.get<bool>();
  }
  static void Read(const Json& value, const std::string& path, double& out) {
    // Whole numbers pass too, so 3 is read as 3.0. Refusing negatives here spares the later checks
    // a lower limit of zero.
    if (!value.is_number()) throw SettingsError("settings: \"" + path + "\" must be a number");
    out = value.get<double>();
    if (out < 0) throw SettingsError("settings: \"" + path + "\" must not be negative");
  }
  // Serves every integer width used in the settings; bool is also an integral type, but its own
  // overload above is the better match.
  template <class Int>
  requires std::is_integral_v<Int>
  static void Read(const Json& value, const std::string& path, Int& out) {
    // A number written with a fraction is refused even when it is whole, such as 3.0.
    if (!value.is_number_integer()) throw SettingsError("settings: \"" + path + "\" must be an integer");
    const auto v = value.get<int64_t>();
    // Checked in 64 bits before narrowing, so 2147483648 is refused for an int32_t member instead
    // of wrapping. A JSON number above the int64_t range turns negative in get and is caught by v
    // < 0.
    if (v < 0 || v > static_cast<int64_t>(std::numeric_limits<Int>::max())) {
      throw SettingsError("settings: \"" + path + "\" is out of range");
    }
    out = static_cast<Int>(v);
  }
  static void Read(const Json& value, const std::string& path, std::map<int32_t, VersionPolicy>& out) {
    if (!value.is_object()) throw SettingsError("settings: \"" + path + "\" must be an object");
    for (auto it = value.begin(); it != value.end(); ++it) {
      int32_t platform = 0;
      // stoi throws on text that is no number or is too large, but accepts "2x" and reports one
      // character used. The length check turns that case into an exception as well, so one handler
      // words the error for all of them.
      try {
        std::size_t used = 0;
        platform = std::stoi(it.key(), &used);
        if (used != it.key().size()) throw std::invalid_argument("trailing text");
      } catch (const std::exception&) {
        throw SettingsError("settings: key \"" + it.key() + "\" of \"" + path +
                            "\" must be a platform number");
      }
      // A platform already in the map is updated member by member. A new one starts from the
      // defaults of VersionPolicy, not from the versionPolicy of these settings. The work is done
      // on a copy, so the entry is stored only once it has been read without a fault.
      VersionPolicy policy = out.count(platform) ? out[platform] : VersionPolicy{};
      Read(it.value(), path + "." + it.key(), policy);
      out[platform] = policy;
    }
  }
  template <class Item>
  static void Read(const Json& value, const std::string& path, std::vector<Item>& out) {
    if (!value.is_array()) throw SettingsError("settings: \"" + path + "\" must be an array");
    // A list in the document replaces the earlier one rather than adding to it, and an empty array
    // clears it. Each item starts from its defaults.
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
      Item item{};
      // The index becomes part of the path, giving names such as "support.inboxMessages[0].title"
      // in errors.
      Read(value[i], path + "[" + std::to_string(i) + "]", item);
      out.push_back(std::move(item));
    }
  }
  // Handles nested settings structs by recursion. Each level has its own Reader and so its own set
  // of known names, which means an unknown member is found at any depth. The struct needs a
  // Describe overload.
  template <class Struct>
  requires std::is_class_v<Struct>
  static void Read(const Json& value, const std::string& path, Struct& out) {
    if (!value.is_object()) throw SettingsError("settings: \"" + path + "\" must be an object");
    Reader nested(value, path + ".");
    Describe(nested, out);
    nested.CheckNoUnknownMembers();
  }

  // Only a reference, so the JSON object must outlive the Reader.
  const Json& object_;
  std::string path_;
  std::set<std::string> known_;
};

// Visitor that builds one JSON object from one struct. It takes values by non-const reference only
// because the Describe functions it shares with Reader do.
class Writer {
 public:
  template <class T>
  void operator()(const char* name, T& value) {
    object_[name] = Write(value);
  }
  // Moves the object out, so call it once, after Describe.
  Json Take() { return std::move(object_); }

 private:
  // Covers numbers and bools. Strings, maps and lists are classes too and need the overloads
  // below; without its own, a string would reach the struct version, which looks for a Describe
  // that does not exist.
  template <class T>
  requires(!std::is_class_v<T>) static Json Write(const T& value) { return value; }
  static Json Write(std::string& value) { return value; }
  static Json Write(std::map<int32_t, VersionPolicy>& policies) {
    Json out = Json::object();
    // JSON member names are text, so platform 2 is written as "2", which Reader turns back into a
    // number.
    for (auto& [platform, policy] : policies) out[std::to_string(platform)] = Write(policy);
    return out;
  }
  template <class Item>
  static Json Write(std::vector<Item>& items) {
    Json out = Json::array();
    for (Item& item : items) out.push_back(Write(item));
    return out;
  }
  template <class Struct>
  requires std::is_class_v<Struct>
  static Json Write(Struct& value) {
    Writer nested;
    Describe(nested, value);
    return nested.Take();
  }

  // Starts as an object because a default Json is null, and a struct with no members should still
  // give {}.
  Json object_ = Json::object();
};

// Inbox messages are shown to every player: a title and a text of clean UTF-8 (the text may
// have line breaks) and, when given, a web address.
void CheckSupportSettings(const SupportSettings& support) {
  for (std::size_t i = 0; i < support.inboxMessages.size(); ++i) {
    const InboxMessageSettings& m = support.inboxMessages[i];
    const std::string path = "support.inboxMessages[" + std::to_string(i) + "]";
    // Length is measured with CodePointCount because size() counts UTF-8 bytes, and a Persian
    // letter takes two of them. An empty title is refused even though it is the member's default,
    // so each message must give one.
    if (m.title.empty() || !IsCleanText(m.title) || CodePointCount(m.title) > support::kMaxInboxTitleLength) {
      throw SettingsError("settings: \"" + path + ".title\" must be a text of 1 to " +
                          std::to_string(support::kMaxInboxTitleLength) +
                          " characters without control characters");
    }
    if (m.description.empty() || !support::IsCleanMultilineText(m.description) ||
        CodePointCount(m.description) > support::kMaxInboxTextLength) {
      throw SettingsError("settings: \"" + path + ".description\" must be a text of 1 to " +
                          std::to_string(support::kMaxInboxTextLength) +
                          " characters without control characters other than line breaks");
    }
    // The address is optional, so an empty one passes. The comparison is case-sensitive and needs
    // the scheme in lower case.
    if (!m.pageUrl.empty() && (!IsCleanText(m.pageUrl) ||
                               !(m.pageUrl.starts_with("https://") || m.pageUrl.starts_with("http://")))) {
      throw SettingsError("settings: \"" + path + ".pageUrl\" must be empty or an http(s) address");
    }
  }
}

}  // namespace

Settings ProfileSettings(const std::string& profile) {
  Settings s;
  s.profile = profile;
  // The defaults written in the structs are the "default" profile, so changing one there changes
  // this profile, and "fast" too where it is not overridden below.
  if (profile == "default") return s;
  if (profile == "fast") {
    // Down from 600000 rounds, which would make each new password hash slow in tests.
    s.auth.passwordIterations = 1000;
    s.auth.codeResendSeconds = 0;
    // Raised from 20 requests a second with a burst of 60, so that many test clients on one
    // address are not held back.
    s.rateLimit.requestsPerSecond = 1000;
    s.rateLimit.burst = 2000;
    s.http.requestTimeoutSeconds = 5;
    // Clients ping every 15 s, so the client time-out stays above that.
    s.hubs.keepAliveMs = 5000;
    s.hubs.handshakeTimeoutMs = 5000;
    s.hubs.negotiateTimeoutMs = 10000;
    s.dev.enabled = true;
    ApplyFastGameSettings(s.game);
    return s;
  }
  throw SettingsError("unknown profile \"" + profile + "\" (use default or fast)");
}

// Writes into settings as it reads, so after a throw some members may already have changed and the
// object should not be used.
void ApplySettingsJson(Settings& settings, const std::string& jsonText) {
  // The last argument turns off the library's parse exceptions. Bad text, including empty text,
  // then gives a discarded value, reported below as a SettingsError.
  Json document = Json::parse(jsonText, nullptr, false);
  if (document.is_discarded()) throw SettingsError("settings: the text is not valid JSON");
  if (!document.is_object()) throw SettingsError("settings: the document must be a JSON object");
  Reader reader(document, "");
  Describe(reader, settings);
  reader.CheckNoUnknownMembers();
  // Negative values were refused while reading, so the "at least 1" checks here exist to catch
  // zero. They look at the merged settings, including members the document did not mention.
  if (settings.auth.passwordIterations < 1)
    throw SettingsError("settings: \"auth.passwordIterations\" must be at least 1");
  if (settings.auth.codeMaxAttempts < 1)
    throw SettingsError("settings: \"auth.codeMaxAttempts\" must be at least 1");
  if (settings.rateLimit.burst < 1) throw SettingsError("settings: \"rateLimit.burst\" must be at least 1");
  if (settings.http.requestTimeoutSeconds < 1) {
    throw SettingsError("settings: \"http.requestTimeoutSeconds\" must be at least 1");
  }
  // The pairs keep each name beside its value, so one loop can report which time-out is wrong.
  for (const auto& [name, value] : {std::pair{"keepAliveMs", settings.hubs.keepAliveMs},
                                    std::pair{"clientTimeoutMs", settings.hubs.clientTimeoutMs},
                                    std::pair{"handshakeTimeoutMs", settings.hubs.handshakeTimeoutMs},
                                    std::pair{"negotiateTimeoutMs", settings.hubs.negotiateTimeoutMs}}) {
    if (value < 1) throw SettingsError(std::string("settings: \"hubs.") + name + "\" must be at least 1");
  }
  if (settings.hubs.maxMessageBytes < 1024)
    throw SettingsError("settings: \"hubs.maxMessageBytes\" must be at least 1024");
  if (settings.hubs.maxQueuedBytes < 64 * 1024)
    throw SettingsError("settings: \"hubs.maxQueuedBytes\" must be at least 65536");
  if (settings.hubs.maxConnectionsPerUser < 1)
    throw SettingsError("settings: \"hubs.maxConnectionsPerUser\" must be at least 1");
  // Last, because these checks compare members with one another and need the document fully
  // applied.
  CheckGameSettings(settings.game);
  CheckSupportSettings(settings.support);
}

void ApplySettingsFile(Settings& settings, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SettingsError("settings: cannot read \"" + path + "\"");
  std::stringstream text;
  // Copies the whole file. An empty file gives empty text, which ApplySettingsJson refuses as
  // invalid JSON.
  text << in.rdbuf();
  try {
    ApplySettingsJson(settings, text.str());
  } catch (const SettingsError& e) {
    // Puts the file path in front, giving for example "my.json: settings: unknown member ...", so
    // the user can see which file to correct.
    throw SettingsError(path + ": " + e.what());
  }
}

std::string WriteSettingsJson(const Settings& settings) {
  // Describe needs a non-const object, so it walks a copy and the caller's settings stay const.
  Settings copy = settings;
  Writer writer;
  Describe(writer, copy);
  // Indents by two spaces. The output can be read back by ApplySettingsJson, since both sides use
  // the same Describe functions.
  return writer.Take().dump(2);
}

}  // namespace dana::server
