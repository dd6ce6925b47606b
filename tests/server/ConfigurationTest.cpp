// Settings files, profiles, the command line and password hashing.
#include <gtest/gtest.h>

#include "auth/PasswordHasher.h"
#include "config/CommandLine.h"
#include "config/Settings.h"

namespace dana::server {
namespace {

// The JSON is laid over settings that already hold values. Policy "2" names just its target
// version, so its minVersion must come from the VersionPolicy defaults and not end up blank.
TEST(Settings, AFileOverridesOnlyTheMembersItNames) {
  Settings s = ProfileSettings("default");
  ApplySettingsJson(
      s, R"({"prices": {"giftCoins": 7}, "platformVersionPolicies": {"2": {"targetVersion": "9.0"}}})");
  EXPECT_EQ(s.prices.giftCoins, 7);
  EXPECT_EQ(s.prices.rankedGameCoins, PriceSettings{}.rankedGameCoins);
  EXPECT_EQ(s.platformVersionPolicies.at(2).targetVersion, "9.0");
  EXPECT_EQ(s.platformVersionPolicies.at(2).minVersion, VersionPolicy{}.minVersion);
}

TEST(Settings, WrittenSettingsReadBackTheSame) {
  Settings s = ProfileSettings("fast");
  s.platformVersionPolicies[1].updateLink = "https://example.org";
  // The copy starts from a different profile, so a member that was left out when writing would
  // keep the "default" value and show up wherever the two profiles differ.
  Settings copy = ProfileSettings("default");
  ApplySettingsJson(copy, WriteSettingsJson(s));
  EXPECT_EQ(WriteSettingsJson(copy), WriteSettingsJson(s));
}

TEST(Settings, MistakesNameTheMember) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // A misspelt member is refused and not ignored, and "60" in quotes is not converted to a number.
  // A burst of 0 is refused just like -1. Nested members are reported by their dotted path, so the
  // person editing the file can find them.
  for (const Case& c :
       {Case{R"({"prices": {"giftCoin": 7}})", "prices.giftCoin"},
        Case{R"({"auth": {"codeSeconds": "60"}})", "auth.codeSeconds"},
        Case{R"({"rateLimit": {"burst": -1}})", "rateLimit.burst"},
        Case{R"({"rateLimit": {"burst": 0}})", "rateLimit.burst"},
        Case{R"({"platformVersionPolicies": {"x": {}}})", "platformVersionPolicies"},
        Case{R"({"deviceCipher": []})", "deviceCipher"}, Case{"[]", "object"}, Case{"{", "JSON"}}) {
    Settings s;
    try {
      ApplySettingsJson(s, c.json);
      // Reached only when nothing was thrown; without it, a document accepted by mistake would
      // pass unnoticed.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ProfileSettings("turbo"), SettingsError);
}

TEST(Settings, TheDeviceCipherMatchesTheClientBuildConfiguration) {
  // These values are pinned as literals so that an edit to the server's defaults fails here, and
  // not later as device identifiers that can no longer be read.
  const DeviceCipherSettings cipher = ProfileSettings("default").deviceCipher;
  EXPECT_EQ(cipher.passphrase, "TriviaSealPhrases");
  EXPECT_EQ(cipher.salt, "morvekt51627qz08");
  EXPECT_EQ(cipher.vector, "pn62wut07rhx95fe");
}

TEST(CommandLine, ReadsEveryOptionInBothForms) {
  const auto c = ParseCommandLine(
      {"--listen", "0.0.0.0:8080", "--data-dir=/tmp/d", "--profile", "fast", "--config", "s.json"});
  EXPECT_EQ(c.host, "0.0.0.0");
  EXPECT_EQ(c.port, 8080);
  EXPECT_EQ(c.dataDir, "/tmp/d");
  EXPECT_EQ(c.profile, "fast");
  EXPECT_EQ(c.configPath, "s.json");
  EXPECT_TRUE(ParseCommandLine({"--help"}).help);
  // The brackets keep the colons of an IPv6 address apart from the one before the port: "[::1]:0"
  // gives host "::1" and port 0, which is accepted.
  const auto v6 = ParseCommandLine({"--listen=[::1]:0"});
  EXPECT_EQ(v6.host, "::1");
  EXPECT_EQ(v6.port, 0);
  const auto defaults = ParseCommandLine({});
  EXPECT_EQ(defaults.host, "127.0.0.1");
  EXPECT_EQ(defaults.port, 5080);
}

TEST(CommandLine, RefusesWhatItCannotUse) {
  // In order: no port, a port above 65535, trailing text after the number, an option without its
  // value, an unknown profile, an unknown option, and an empty directory.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--listen", "localhost"},
                                             {"--listen", "1.2.3.4:70000"},
                                             {"--listen", "1.2.3.4:80x"},
                                             {"--listen"},
                                             {"--profile", "slow"},
                                             {"--bogus"},
                                             {"--data-dir="}}) {
    EXPECT_THROW(ParseCommandLine(args), CommandLineError) << args[0];
  }
}

TEST(PasswordHasher, VerifiesOnlyTheRightPasswordAndSaltsEveryHash) {
  const std::string hash = HashPassword("pässword", 1000);
  // The stored text begins with the algorithm and the iteration count, so VerifyPassword can
  // repeat the same work later even if the configured count has changed.
  EXPECT_EQ(hash.rfind("pbkdf2-sha256$1000$", 0), 0u);
  EXPECT_EQ(hash.find("pässword"), std::string::npos);
  EXPECT_TRUE(VerifyPassword("pässword", hash));
  // The letters are the same with the umlaut moved, so non-ASCII characters have to count in full
  // and not be dropped or simplified.
  EXPECT_FALSE(VerifyPassword("passwörd", hash));
  EXPECT_FALSE(VerifyPassword("", hash));
  EXPECT_NE(HashPassword("pässword", 1000), hash);
  // A hash made with another iteration count still verifies.
  EXPECT_TRUE(VerifyPassword("x", HashPassword("x", 2000)));
}

TEST(PasswordHasher, UnreadableStoredValuesNeverMatch) {
  const std::string good = HashPassword("x", 1000);
  // Damage in each part of the stored text has to give false and not an exception: a count of zero
  // or one far too large, another algorithm, a hash cut short by four characters, and an
  // unreadable salt in front of a good hash.
  for (const std::string& stored :
       {std::string(), std::string("x"), std::string("pbkdf2-sha256$0$AAAA$AAAA"),
        std::string("md5$1000$a$b"), good.substr(0, good.size() - 4),
        std::string("pbkdf2-sha256$99999999999$AAAA$AAAA"),
        std::string("pbkdf2-sha256$1000$!!!!$") + good.substr(good.rfind('$') + 1)}) {
    EXPECT_FALSE(VerifyPassword("x", stored)) << stored;
  }
}

}  // namespace
}  // namespace dana::server
