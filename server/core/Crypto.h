#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dana::server {

// Cryptographically strong random bytes (OpenSSL RAND_bytes); throws when the generator fails.
std::string RandomBytes(std::size_t count);

// A uniformly drawn integer in [0, bound) from the strong generator.
uint32_t RandomBelow(uint32_t bound);

// A string of `digits` decimal digits drawn from the strong generator.
std::string RandomDigits(std::size_t digits);

// A code of `length` characters from upper-case letters and digits without look-alikes
// (no 0/O, 1/I), for codes people read and type.
std::string RandomCode(std::size_t length);

// URL-safe Base64 without padding: the form tokens and keys are handed out in.
std::string Base64UrlEncode(std::string_view bytes);
std::string Base64Encode(std::string_view bytes);
// Standard Base64 with padding; false when `text` is not valid Base64.
bool Base64Decode(std::string_view text, std::string& out);

// Lower-case hex SHA-256 of `data`: how tokens, keys and device identifiers are stored.
std::string Sha256Hex(std::string_view data);

// Comparison whose time does not depend on where the inputs differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace dana::server
