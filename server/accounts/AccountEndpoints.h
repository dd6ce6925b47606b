#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ServerContext.h"
#include "http/Router.h"

namespace dana::server::accounts {

// Display names are 2 to 18 UTF-16 units long once trimmed, as the client counts them.
inline constexpr std::size_t kMinDisplayNameUnits = 2;
inline constexpr std::size_t kMaxDisplayNameUnits = 18;

// The name a player typed, without the blanks around it; none when it is not valid UTF-8 or
// holds a control character. Its length is not checked here.
std::optional<std::string> TrimmedDisplayName(std::string_view typed);
// Length in UTF-16 units of valid UTF-8 text.
std::size_t Utf16Length(std::string_view text);

// The account's own settings ("/api/v1/Accounts/"): SetDisplayName {"DisplayName"} → true;
// a name that had one already costs the `setDisplayNameCoins` price.
void AddAccountEndpoints(Router& router, ServerContext& context);

}  // namespace dana::server::accounts
