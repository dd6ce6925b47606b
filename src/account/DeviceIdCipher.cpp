/*
 * Encrypts and decrypts short texts through OpenSSL's EVP interface and reads the settings for it.
 * Encryption runs from the settings check through key derivation and the cipher to Base64;
 * decryption goes the other way and gives up at the first check that fails. Both meet in
 * RunCipher, which derives the key anew on each call and wipes it afterwards. Nothing is kept
 * between calls.
 */
#include "account/DeviceIdCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "wire/Log.h"

namespace dana::account {
namespace {

// The AES block size, which is also the length of the CBC initialisation vector.
constexpr size_t kBlock = 16;

using Sha1 = std::array<std::uint8_t, SHA_DIGEST_LENGTH>;

// Feeds both parts into one digest, which equals hashing their concatenation without building a
// joined string that would hold the passphrase once more.
Sha1 Sha1Of(std::string_view a, std::string_view b) {
  Sha1 out{};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned int size = 0;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), a.data(), a.size()) != 1 ||
      EVP_DigestUpdate(ctx.get(), b.data(), b.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), out.data(), &size) != 1) {
    out.fill(0);
  }
  return out;
}

// Refers to the array without copying, so the array must outlive the view. Zero bytes are kept
// because the size is passed along.
std::string_view View(const Sha1& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool ValidSettings(const CipherSettings& settings) {
  // OpenSSL reads 16 bytes from the vector's pointer without knowing its length, so a shorter one
  // would be read past its end. Passphrase and salt are hashed and may have any length.
  return settings.vector.size() == kBlock;
}

// Strict standard Base64: length a multiple of 4, alphabet A-Z a-z 0-9 + /, at most two "="
// and only at the end.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  // "QUI=" counts 1 and "QQ==" counts 2. In "AA=A" the inner "=" is counted as well, but the loop
  // below still reaches it and rejects the text.
  size_t padding = 0;
  if (text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  // Checked here because EVP_DecodeBlock itself skips white space around the text.
  for (size_t i = 0; i < text.size() - padding; ++i) {
    const char c = text[i];
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
    if (!ok) return std::nullopt;
  }
  std::vector<std::uint8_t> out(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
  // EVP_DecodeBlock returns three bytes for every four characters, with zeros in place of padding.
  // "QUI=" decodes to 3 bytes, and dropping 1 leaves the two bytes of "AB".
  out.resize(out.size() - padding);
  return out;
}

std::string EncodeBase64(const std::uint8_t* data, size_t size) {
  // Four characters for every started group of three bytes: 16 bytes give 4 * 6 = 24.
  // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
  std::string out(4 * ((size + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
  out.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return out;
}

// Walks the text one code point at a time: the lead byte gives the length and the first bits, and
// each following byte adds six more. For C3 A9 the length is 2 and the value (3 << 6) | 0x29 =
// 0xE9.
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text; without this test the loop below would read past
    // it.
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Runs AES-256-CBC over `input` in one pass; nothing when OpenSSL refuses (e.g. bad padding).
std::optional<std::vector<std::uint8_t>> RunCipher(bool encrypt, const std::uint8_t* input, size_t size,
                                                   const CipherSettings& settings) {
  auto key = DeriveDeviceIdKey(settings.passphrase, settings.salt);
  CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so one extra block is enough: 16 bytes of input give 32, and a
  // 32-character identifier gives 48, or 64 characters of Base64.
  std::vector<std::uint8_t> out(size + kBlock);
  int written = 0, last = 0;
  bool ok = ctx && EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                     reinterpret_cast<const unsigned char*>(settings.vector.data()),
                                     encrypt ? 1 : 0) == 1;
  // Each step runs only if the ones before it succeeded, so a context that could not be created is
  // not used.
  ok = ok && EVP_CipherUpdate(ctx.get(), out.data(), &written, input, static_cast<int>(size)) == 1;
  // When encrypting, this writes the last padded block; when decrypting, it checks and strips the
  // padding, which is where a wrong key usually shows.
  ok = ok && EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) == 1;
  // Wiped before the result is examined, so that both ways out are covered.
  OPENSSL_cleanse(key.data(), key.size());
  if (!ok) {
    // A failed decryption may already have written part of a plaintext.
    OPENSSL_cleanse(out.data(), out.size());
    return std::nullopt;
  }
  out.resize(static_cast<size_t>(written + last));
  return out;
}

}  // namespace

std::array<std::uint8_t, 32> DeriveDeviceIdKey(std::string_view passphrase, std::string_view salt) {
  // Base value B = H(passphrase + salt); with two iterations it is not hashed further.
  Sha1 base = Sha1Of(passphrase, salt);
  // The empty second part adds nothing, so this is the hash of the base value alone. The next
  // block puts the character "1" in front, so that its bytes differ from these.
  Sha1 block0 = Sha1Of(View(base), {});
  Sha1 block1 = Sha1Of("1", View(base));
  std::array<std::uint8_t, 32> key{};
  std::copy(block0.begin(), block0.end(), key.begin());
  // Takes only what is missing: 32 - 20 = 12 bytes of the second block.
  std::copy(block1.begin(), block1.begin() + (key.size() - block0.size()), key.begin() + block0.size());
  // The key could be rebuilt from these intermediate values, so they are wiped as well.
  OPENSSL_cleanse(base.data(), base.size());
  OPENSSL_cleanse(block0.data(), block0.size());
  OPENSSL_cleanse(block1.data(), block1.size());
  return key;
}

std::string EncryptDeviceId(std::string_view value, const CipherSettings& settings) {
  if (!ValidSettings(settings)) {
    wire::Log(wire::LogLevel::Error, "DeviceIdCipher:: Encrypt:: the cipher vector must be 16 bytes long");
    return {};
  }
  auto out = RunCipher(true, reinterpret_cast<const std::uint8_t*>(value.data()), value.size(), settings);
  if (!out) {
    wire::Log(wire::LogLevel::Error, "DeviceIdCipher:: Encrypt:: encryption failed");
    return {};
  }
  return EncodeBase64(out->data(), out->size());
}

std::optional<std::string> DecryptDeviceId(std::string_view base64, const CipherSettings& settings) {
  if (!ValidSettings(settings)) return std::nullopt;
  auto bytes = DecodeBase64(base64);
  // CBC output is a whole number of 16-byte blocks; 48 bytes pass, 47 do not.
  if (!bytes || bytes->empty() || bytes->size() % kBlock != 0) return std::nullopt;
  auto out = RunCipher(false, bytes->data(), bytes->size(), settings);
  if (!out) return std::nullopt;
  std::string text(out->begin(), out->end());
  // Catches some wrong keys whose output happens to end in valid padding.
  if (!IsUtf8(text)) return std::nullopt;
  return text;
}

std::optional<CipherSettings> LoadCipherSettings(std::string_view configJson) {
  // The last argument turns exceptions off, so malformed text gives a discarded value that the
  // next line tests.
  auto config = nlohmann::json::parse(configJson.begin(), configJson.end(), nullptr, false);
  if (config.is_discarded() || !config.is_object()) return std::nullopt;
  auto it = config.find("deviceCipher");
  if (it == config.end() || !it->is_object()) return std::nullopt;
  CipherSettings settings;
  // Pairs each member name with the field it fills. The first missing or non-string member ends
  // the load, so half-filled settings are not returned.
  for (auto [name, target] : {std::pair{"passphrase", &settings.passphrase},
                              std::pair{"salt", &settings.salt}, std::pair{"vector", &settings.vector}}) {
    auto member = it->find(name);
    if (member == it->end() || !member->is_string()) return std::nullopt;
    *target = member->get<std::string>();
  }
  // The length is counted in bytes of UTF-8, so a non-ASCII character in the vector counts as two
  // or more.
  if (!ValidSettings(settings)) return std::nullopt;
  return settings;
}

}  // namespace dana::account
