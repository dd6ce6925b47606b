/*
 * Draws random values, converts to and from Base64, hashes and compares byte strings, with OpenSSL
 * doing the cryptographic work. Randomness starts in RandomBytes: RandomBelow turns those bytes
 * into an evenly spread integer, and the digit and code makers call it once per character, so a
 * generator failure reaches their callers as an exception. No function keeps state of its own
 * between calls.
 */
#include "core/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace dana::server {

std::string RandomBytes(std::size_t count) {
  std::string out(count, '\0');
  // A count of 0 skips the generator. The length is passed as an int, so count must fit in one.
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    throw std::runtime_error("random generator failed");
  }
  return out;
}

uint32_t RandomBelow(uint32_t bound) {
  // Also keeps a bound of 0 away from the modulo below.
  if (bound <= 1) return 0;
  // Rejection sampling keeps the distribution uniform.
  const uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
  // With bound 10 the limit is 4294967290: the six values from there up are redrawn, and each
  // remainder is equally likely among the rest.
  for (;;) {
    uint32_t value = 0;
    const std::string bytes = RandomBytes(sizeof value);
    for (unsigned char c : bytes) value = (value << 8) | c;
    if (value < limit) return value % bound;
  }
}

std::string RandomDigits(std::size_t digits) {
  std::string out;
  out.reserve(digits);
  for (std::size_t i = 0; i < digits; ++i) out.push_back(static_cast<char>('0' + RandomBelow(10)));
  return out;
}

std::string RandomCode(std::size_t length) {
  // 24 letters and 8 digits make 32 symbols, so each character carries 5 random bits and a code of
  // 8 carries 40.
  static constexpr std::string_view alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) out.push_back(alphabet[RandomBelow(alphabet.size())]);
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  // Four characters per started group of three bytes: 4 bytes need 8. The closing zero
  // EVP_EncodeBlock adds lands on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string Base64UrlEncode(std::string_view bytes) {
  std::string out = Base64Encode(bytes);
  while (!out.empty() && out.back() == '=') out.pop_back();
  for (char& c : out) {
    if (c == '+') c = '-';
    if (c == '/') c = '_';
  }
  return out;
}

bool Base64Decode(std::string_view text, std::string& out) {
  if (text.size() % 4 != 0) return false;
  // EVP_DecodeBlock trims whitespace at the ends, so without this check text with spaces or line
  // breaks could be accepted.
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                    c == '/' || c == '=';
    if (!ok) return false;
  }
  out.assign(3 * text.size() / 4, '\0');
  const int n =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return false;
  std::size_t size = static_cast<std::size_t>(n);
  // EVP_DecodeBlock counts padding as zero bytes; drop them.
  if (!text.empty() && text.back() == '=') --size;
  // "TQ==" decodes to 3 bytes and loses one per padding sign, leaving the single byte "M".
  if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
  out.resize(size);
  return true;
}

std::string Sha256Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 0xF]);
  }
  return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must match first.
  if (a.size() != b.size()) return false;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace dana::server
