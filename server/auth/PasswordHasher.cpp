/*
 * Hashes and checks passwords with OpenSSL's PBKDF2. HashPassword packs scheme, iteration count,
 * salt and result into one string; VerifyPassword takes it apart, derives again with the stored
 * salt and count, and compares. Both go through Derive, so changing its digest or length would
 * invalidate stored hashes.
 */
#include "auth/PasswordHasher.h"

#include <openssl/evp.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "core/Crypto.h"

namespace dana::server {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kHashBytes = 32;
constexpr int kMaxIterations = 10'000'000;

std::string Derive(std::string_view password, std::string_view salt, int iterations) {
  std::string out(kHashBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(out.size()),
                        reinterpret_cast<unsigned char*>(out.data())) != 1) {
    throw std::runtime_error("PBKDF2 failed");
  }
  return out;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const auto end = text.find(separator, start);
    // For the last part `end` is npos, and substr cuts the oversized count to what is left. Empty
    // text gives one empty part, which VerifyPassword refuses because it needs four.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::string HashPassword(std::string_view password, int iterations) {
  if (iterations < 1 || iterations > kMaxIterations)
    throw std::invalid_argument("bad PBKDF2 iteration count");
  const std::string salt = RandomBytes(kSaltBytes);
  return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Base64Encode(salt) + "$" +
         Base64Encode(Derive(password, salt, iterations));
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
  const auto parts = Split(stored, '$');
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  int iterations = 0;
  const auto [end, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  // The whole part must be a number: "600x" parses as 600 but stops before the "x" and is refused.
  // The upper limit keeps a damaged stored value from demanding endless work.
  if (ec != std::errc{} || end != parts[1].data() + parts[1].size() || iterations < 1 ||
      iterations > kMaxIterations) {
    return false;
  }
  std::string salt, expected;
  if (!Base64Decode(parts[2], salt) || !Base64Decode(parts[3], expected) || expected.size() != kHashBytes) {
    return false;
  }
  return ConstantTimeEquals(Derive(password, salt, iterations), expected);
}

}  // namespace dana::server
