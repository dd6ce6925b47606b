#include "accounts/AccountEndpoints.h"

#include "auth/Tokens.h"
#include "core/Text.h"
#include "http/Envelope.h"
#include "http/JsonBody.h"
#include "social/SetDisplayNameDto.h"
#include "wire/Log.h"

namespace dana::server::accounts {
namespace {

constexpr const char* kNameInvalid = "این نام نویسه‌های نامعتبر دارد.";
constexpr const char* kNotEnoughCoins =
    "سکه‌های شما برای تغییر نام کافی نیست.";

// One encoded code point a name may not start or end with: ASCII white space, the no-break,
// typographic (U+2000..U+200A, U+202F) and ideographic spaces.
bool IsBlank(std::string_view cp) {
  if (cp.size() == 1) return cp[0] == ' ' || (cp[0] >= '\t' && cp[0] <= '\r');
  if (cp == "\xC2\xA0" || cp == "\xE2\x80\xAF" || cp == "\xE3\x80\x80") return true;
  return cp.size() == 3 && cp.substr(0, 2) == "\xE2\x80" && static_cast<unsigned char>(cp[2]) <= 0x8A;
}

// Lengths of the first and the last code point of valid, non-empty UTF-8 text.
std::size_t FirstLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}
std::size_t LastLength(std::string_view text) {
  std::size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[text.size() - length]) & 0xC0) == 0x80)
    ++length;
  return length;
}

}  // namespace

std::optional<std::string> TrimmedDisplayName(std::string_view typed) {
  if (!IsCleanText(typed)) return std::nullopt;
  while (!typed.empty() && IsBlank(typed.substr(0, FirstLength(typed))))
    typed.remove_prefix(FirstLength(typed));
  while (!typed.empty() && IsBlank(typed.substr(typed.size() - LastLength(typed)))) {
    typed.remove_suffix(LastLength(typed));
  }
  return std::string(typed);
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) units += 1;  // a code point starts here
    if ((c & 0xF8) == 0xF0) units += 1;  // four bytes: beyond the basic plane, a surrogate pair
  }
  return units;
}

void AddAccountEndpoints(Router& router, ServerContext& c) {
  const std::string base = "/api/v1/Accounts/";

  router.Add("POST", base + "SetDisplayName", [&c](const HttpRequest& request) {
    const int64_t accountId = c.tokens.RequireAccount(request);
    const auto dto = ReadJsonBody<social::SetDisplayNameDto>(request);
    const auto name = TrimmedDisplayName(dto.DisplayName);
    if (!name) Refuse(kNameInvalid);
    const std::size_t units = Utf16Length(*name);
    if (units < kMinDisplayNameUnits || units > kMaxDisplayNameUnits) {
      Refuse("نام باید " + ToPersianDigits(std::to_string(kMinDisplayNameUnits)) + " تا " +
             ToPersianDigits(std::to_string(kMaxDisplayNameUnits)) + " نویسه باشد.");
    }
    switch (c.store.SetDisplayName(accountId, *name, c.settings.prices.setDisplayNameCoins)) {
      case Store::RenameOutcome::Renamed:
        break;
      case Store::RenameOutcome::NotEnoughCoins:
        Refuse(kNotEnoughCoins);
      case Store::RenameOutcome::NoAccount:
        throw ApiError(401, ResultCode::InvalidToken, kInvalidSessionMessage);
    }
    wire::Log(wire::LogLevel::Info,
              "AccountEndpoints:: SetDisplayName:: account " + std::to_string(accountId) + " renamed");
    return OkResponse(true);
  });
}

}  // namespace dana::server::accounts
