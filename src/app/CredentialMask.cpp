#include "app/CredentialMask.h"

#include <QRegularExpression>

namespace dana::app {
namespace {

// Member names that carry a credential (compared without regard to case). "code" is
// handled apart (see IsResultCode).
constexpr char kNames[] =
    "(?:password|newpassword|oldpassword|confirmpassword|resetpasswordkey"
    "|accesstoken|refreshtoken|notificationtoken|pushtoken|token|access_token|refresh_token|id_token"
    "|apikey|api_key|analyticsapikey|secret|clientsecret|code)";

// Every alternative captures the member name as group 1 and the value as group 2 (branch
// reset); a quoted value runs to its closing quote or to the end of a cut-off text.
constexpr char kPattern[] =
    "(?|"
    // "Name" : "value"
    R"re("(NAMES)"\s*:\s*"((?:[^"\\]++|\\.)*+))re"
    // "Name" : 12345   (never a result code, see IsResultCode)
    R"re(|"(NAMES)"\s*:\s*(-?[0-9][0-9.eE+-]*+))re"
    // \"Name\" : \"value\"   (JSON written inside a JSON string)
    R"re(|\\"(NAMES)\\"\s*:\s*\\"((?:\\\\(?:\\.|[^\\])|\\[^"\\]|[^\\])*+))re"
    // ?name=value   (query strings and form bodies)
    R"re(|[?&\s](NAMES)=([^&#\s"'<>]*+))re"
    // Bearer <token>
    R"re(|\b(bearer)\s+([a-z0-9\-._~+/]++=*+))re"
    ")";

QString Pattern() {
  return QString::fromLatin1(kPattern).replace(QLatin1String("NAMES"), QLatin1String(kNames));
}

const QRegularExpression& Expression() {
  static const QRegularExpression re = [] {
    QRegularExpression r(Pattern(), QRegularExpression::CaseInsensitiveOption);
    r.optimize();
    return r;
  }();
  return re;
}

// A result code ("Code": "GeneralError" or "Code": 4) stays readable; a one-time code is a
// text with digits, or a query value. `before` is the character in front of the value.
bool IsResultCode(QStringView name, QStringView value, QChar before) {
  if (name.compare(u"code", Qt::CaseInsensitive) != 0) return false;
  if (before == u'=') return false;
  if (before != u'"') return true;
  for (QChar c : value)
    if (c.isDigit()) return false;
  return true;
}

// Cheap pre-check: a line with none of these characters or words cannot hold a credential.
bool MayHoldCredential(QStringView text) {
  return text.contains(u'"') || text.contains(u'=') || text.contains(u"bearer", Qt::CaseInsensitive);
}

}  // namespace

QString MaskCredentials(QStringView text) {
  if (!MayHoldCredential(text)) return text.toString();
  QString out;
  qsizetype copied = 0;
  auto it = Expression().globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const QStringView name = m.capturedView(1);
    const QStringView value = m.capturedView(2);
    if (value.isEmpty()) continue;
    const QChar before = m.capturedStart(2) > 0 ? text[m.capturedStart(2) - 1] : QChar();
    if (IsResultCode(name, value, before)) continue;
    if (out.isEmpty()) out.reserve(text.size());
    out += text.mid(copied, m.capturedStart(2) - copied);
    out += QStringView(kCredentialMask);
    copied = m.capturedEnd(2);
  }
  if (copied == 0) return text.toString();
  out += text.mid(copied);
  return out;
}

}  // namespace dana::app
