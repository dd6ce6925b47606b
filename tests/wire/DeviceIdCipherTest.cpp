// Expected texts were computed outside this code: the key with Python's hashlib from the
// derivation steps (B = SHA1(passphrase + salt); key = SHA1(B) + SHA1("1" + B)[0:12]) and the
// ciphertexts with `openssl enc -aes-256-cbc -K <key> -iv <vector> -base64`.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "account/DeviceIdCipher.h"

namespace {

using dana::account::CipherSettings;
using dana::account::DecryptDeviceId;
using dana::account::EncryptDeviceId;

const CipherSettings kBuild{"TriviaSealPhrases", "morvekt51627qz08", "pn62wut07rhx95fe"};

std::string Hex(const std::array<std::uint8_t, 32>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST(DeviceIdCipher, DerivesTheKeyFromPassphraseAndSalt) {
  EXPECT_EQ(Hex(dana::account::DeriveDeviceIdKey(kBuild.passphrase, kBuild.salt)),
            "925401bd7adfb4151fc227e7a176f736c2d0068d892a65d50248d22f27f07382");
  // The first 20 bytes are PBKDF1-SHA1 with 2 iterations, SHA1(SHA1(P + S)).
  EXPECT_EQ(Hex(dana::account::DeriveDeviceIdKey(kBuild.passphrase, kBuild.salt)).substr(0, 40),
            "925401bd7adfb4151fc227e7a176f736c2d0068d");
  EXPECT_EQ(Hex(dana::account::DeriveDeviceIdKey("another-phrase", "0123456789abcdef")),
            "dfdc7ee7580e0e524f881cc5a5181b89931994df456acecc873de5a6befcdb3b");
}

TEST(DeviceIdCipher, MatchesIndependentlyComputedTexts) {
  struct Case {
    std::string value;
    CipherSettings settings;
    const char* expected;
  };
  const Case cases[] = {
      {"", kBuild, "Cux0awC9XvgHfs1SOi43bw=="},  // one block of padding: 24 characters
      {"a1b2c3d4e5f60718293a4b5c6d7e8f90", kBuild,
       "Yx2BdOWXTXTPCuCymFzSOi4vVRYxkAfNyWLLtivNOGhY/bmgldM6hFDLTP1wrDXe"},  // 48 bytes: 64 characters
      {"android-7f3c2a9e51d04b6a", kBuild, "dwMCqgP1HIy6GztkdxMu+kd3vioSUvtlyScpWdXOvws="},
      {"دستگاه-۱", kBuild, "cGuhclg3P7AB7v1sSZAkaQ=="},  // UTF-8 bytes of the identifier
      {"device-42", {"another-phrase", "0123456789abcdef", "fedcba9876543210"}, "FUp87wDqZqqVd92397Umzg=="},
  };
  for (const auto& c : cases) {
    const std::string text = EncryptDeviceId(c.value, c.settings);
    EXPECT_EQ(text, c.expected) << c.value;
    EXPECT_EQ(EncryptDeviceId(c.value, c.settings), text) << "the same input gives the same text";
    EXPECT_EQ(DecryptDeviceId(text, c.settings), c.value);
  }
  EXPECT_EQ(EncryptDeviceId("", kBuild).size(), 24u);
  EXPECT_EQ(EncryptDeviceId(std::string(32, 'x'), kBuild).size(), 64u);
}

TEST(DeviceIdCipher, DecryptRoundTripsEveryLength) {
  for (size_t n = 0; n <= 40; ++n) {
    std::string value;
    for (size_t i = 0; i < n; ++i) value += static_cast<char>('a' + i % 26);
    const std::string text = EncryptDeviceId(value, kBuild);
    const size_t cipherBytes = (n / 16 + 1) * 16;
    EXPECT_EQ(text.size(), 4 * ((cipherBytes + 2) / 3)) << n;
    EXPECT_EQ(DecryptDeviceId(text, kBuild), value) << n;
  }
}

TEST(DeviceIdCipher, DecryptRefusesGarbage) {
  const char* inputs[] = {
      "",                           // nothing
      "not base64!",                // alphabet
      "Cux0awC9XvgHfs1SOi43bw=",    // length not a multiple of 4
      "Cux0awC9XvgHfs1SOi43bw",     // padding missing
      "Cux0awC9=gHfs1SOi43bw==",    // "=" inside
      "Cux0awC9XvgHfs1SOi43bw===",  // too much padding
      " Cux0awC9XvgHfs1SOi43bw==",  // white space
      "Cux0awC9XvgHfs1SOi43",       // 15 bytes: not whole blocks
      "jaYHgO9x8hdeDUmkhETaNQ==",   // a block whose last byte is not PKCS#7 padding
      "aGqar3d4ad2n4NVeUziOAA==",   // valid padding but the plaintext is not UTF-8
      "Yx2BdOWXTXTPCuCymFzSOi4vVRYxkAfNyWLLtivNOGhY/bmgldM6hFDLTP1wrDXf",  // last block changed
  };
  for (const char* input : inputs) EXPECT_FALSE(DecryptDeviceId(input, kBuild).has_value()) << input;
  // Right text, wrong settings.
  EXPECT_FALSE(
      DecryptDeviceId("Cux0awC9XvgHfs1SOi43bw==", {"other", kBuild.salt, kBuild.vector}).has_value());
}

TEST(DeviceIdCipher, RefusesAVectorThatIsNotOneBlock) {
  CipherSettings bad = kBuild;
  bad.vector = "short";
  EXPECT_EQ(EncryptDeviceId("x", bad), "");
  EXPECT_FALSE(DecryptDeviceId("Cux0awC9XvgHfs1SOi43bw==", bad).has_value());
}

TEST(DeviceIdCipher, LoadsTheSettingsOfTheBuildConfiguration) {
  auto settings = dana::account::LoadCipherSettings(R"({"domain": "", "deviceCipher": {
      "passphrase": "TriviaSealPhrases", "salt": "morvekt51627qz08", "vector": "pn62wut07rhx95fe"}})");
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(settings->passphrase, kBuild.passphrase);
  EXPECT_EQ(settings->salt, kBuild.salt);
  EXPECT_EQ(settings->vector, kBuild.vector);

  for (const char* text :
       {"", "{", "[]", "{}", R"({"deviceCipher": "x"})",
        R"({"deviceCipher": {"passphrase": "p", "salt": "s"}})",
        R"({"deviceCipher": {"passphrase": "p", "salt": 1, "vector": "pn62wut07rhx95fe"}})",
        R"({"deviceCipher": {"passphrase": "p", "salt": "s", "vector": "short"}})"}) {
    EXPECT_FALSE(dana::account::LoadCipherSettings(text).has_value()) << text;
  }
}

TEST(DeviceIdCipher, TheShippedConfigurationHoldsTheSharedValues) {
  const char* assets = std::getenv("DANA_ASSETS_DIR");
  std::ifstream file(std::string(assets ? assets : DANA_TEST_ASSETS_DIR) + "/config/build.json");
  ASSERT_TRUE(file.good());
  std::stringstream text;
  text << file.rdbuf();
  auto settings = dana::account::LoadCipherSettings(text.str());
  ASSERT_TRUE(settings.has_value());
  EXPECT_EQ(EncryptDeviceId("", *settings), "Cux0awC9XvgHfs1SOi43bw==");
}

}  // namespace
