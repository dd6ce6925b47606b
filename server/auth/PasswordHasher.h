#pragma once

#include <string>
#include <string_view>

namespace dana::server {

// Salted PBKDF2-HMAC-SHA256 with a 16-byte random salt and a 32-byte result, stored as
// "pbkdf2-sha256$<iterations>$<salt, Base64>$<hash, Base64>". The count travels with the
// hash, so raising it for new passwords keeps every stored one verifiable.
std::string HashPassword(std::string_view password, int iterations);

// True when `password` matches `stored` (constant-time comparison). False for an empty or
// unreadable stored value.
bool VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace dana::server
