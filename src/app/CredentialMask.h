#pragma once

#include <QString>
#include <QStringView>

namespace dana::app {

// The text that replaces a credential in a log line.
inline constexpr char16_t kCredentialMask[] = u"***";

// Returns `text` with every credential value replaced by kCredentialMask:
// - JSON members (also JSON written inside a JSON string, and cut-off JSON) whose name,
//   compared without regard to case, is a password ("Password", "NewPassword",
//   "OldPassword"), a token ("AccessToken", "RefreshToken", "NotificationToken", "Token",
//   "access_token", ...), "ResetPasswordKey", a secret or API key, or "Code" when its value
//   is a text with a digit in it (a one-time code; result codes such as "GeneralError"
//   or 4 are kept);
// - the same names as query or form values ("?access_token=...&code=...");
// - "Bearer <token>".
// Empty values are kept (an empty token tells "signed out" and reveals nothing).
QString MaskCredentials(QStringView text);

}  // namespace dana::app
