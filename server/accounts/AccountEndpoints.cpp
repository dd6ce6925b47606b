/*
 * Serves the rename request of a signed-in account. The handler takes the account from the bearer
 * token, reads the body, trims and validates the name, measures it in UTF-16 units and passes name
 * and price to the store, whose outcome decides the reply. Trimming comes before measuring, so
 * surrounding blanks do not count towards the limits.
 */
#include "accounts/AccountEndpoints.h"

#include <algorithm>

#include "auth/Tokens.h"
#include "core/Text.h"
#include "http/Envelope.h"
#include "http/JsonBody.h"
#include "social/SetDisplayNameDto.h"
#include "text/Utf16.h"
#include "wire/Log.h"

namespace dana::server::accounts {
namespace {

constexpr const char* kNameInvalid = "این نام نویسه‌های نامعتبر دارد.";
constexpr const char* kNotEnoughCoins =
    "سکه‌های شما برای تغییر نام کافی نیست.";

// A blank a name may not start or end with: the space, the no-break, typographic
// (U+2000..U+200A, U+202F) and ideographic spaces. (Control characters are refused before.)
bool IsBlank(char16_t c) {
  return c == u' ' || c == 0xA0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x3000;
}

}  // namespace

std::optional<std::string> TrimmedDisplayName(std::string_view typed) {
  if (!IsCleanText(typed)) return std::nullopt;
  const std::u16string name = text::Utf8ToUtf16(typed);
  // For " Ali " `first` is at index 1 and `last`, one past the final non-blank, at 4, so three
  // units remain. For a name of blanks alone `first` is the end and `last` the beginning; the
  // comparison then avoids dereferencing the end and yields an empty string, which the caller's
  // minimum length refuses.
  const auto first = std::find_if_not(name.begin(), name.end(), IsBlank);
  const auto last = std::find_if_not(name.rbegin(), name.rend(), IsBlank).base();
  return first < last
             ? text::Utf16ToUtf8(std::u16string_view(&*first, static_cast<std::size_t>(last - first)))
             : std::string();
}

std::size_t Utf16Length(std::string_view text) {
  return text::Utf8ToUtf16(text).size();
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
        // Refuse has to leave by exception: there is no break, so a return would run into the
        // NoAccount case.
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
