/*
 * Sends REST calls as frame-driven tasks and turns the answers into completions for the caller's
 * handler. Send packs a call into a Pending and starts Run, which checks for a stored token, hands
 * the request to Qt's network manager, waits for an answer or the deadline, and lets IsOk judge
 * the result. IsOk also raises the generic popups and can blank the stored access token, so a call
 * may change state that later calls read. The object must be built through Create, because Run
 * holds a shared pointer to it and needs its services in place.
 */
#include "rest/ServiceHandler.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSysInfo>
#include <QUrl>

#include "account/AuthenticationService.h"
#include "account/CryptographyService.h"
#include "app/CredentialMask.h"
#include "app/StartupService.h"
#include "engine/FrameClock.h"
#include "leaderboards/LeaderboardService.h"
#include "match/GameService.h"
#include "matchmaking/MatchmakeService.h"
#include "rest/ServiceHandlerHooks.h"
#include "social/ChatService.h"
#include "social/UserProfileService.h"
#include "ui/LegalService.h"
#include "ui/NewsService.h"
#include "ui/SettingsService.h"
#include "ui/SupportService.h"
#include "wallet/ShopService.h"
#include "wire/Log.h"

namespace dana::rest {

using wire::LogLevel;

namespace {

// The no-network popup text, two lines.
const QString kNoNetworkText = QStringLiteral(
    "دسترسی به شبکه امکان پذیر نیست.\n"
    "اتصال اینترنت خود را بررسی کنید.");

// Masking comes before the write, so URLs and bodies passed in by callers need no masking of their
// own.
void Log(LogLevel level, const QString& message) {
  wire::Log(level, app::MaskCredentials(message).toStdString());
}

// A network line: the message, a line break, "Json: " and the JSON text (if any).
void LogNetwork(LogLevel level, const QString& message, const QString& json = {}) {
  // Message and JSON are masked separately, then joined. The "Json: " label is written even when
  // there is no JSON text.
  wire::Log(level, (app::MaskCredentials(message) + QStringLiteral("\nJson: ") + app::MaskCredentials(json))
                       .toStdString());
}

// A file that can't be opened gives an empty string, which DeviceModel treats as a missing part.
// The trim also drops the line break that readLine keeps.
QString ReadFirstLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readLine()).trimmed();
}

// Joins vendor and product from the Linux DMI entries: "A" and "B" give "A B". With only "B"
// readable, the outer trim removes the leading space. With neither, Qt's product type stands in,
// so the result doesn't depend on those files existing.
QString DeviceModel() {
  const QString vendor = ReadFirstLine(QStringLiteral("/sys/devices/virtual/dmi/id/sys_vendor"));
  const QString product = ReadFirstLine(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
  const QString model = (vendor + QLatin1Char(' ') + product).trimmed();
  return model.isEmpty() ? QSysInfo::productType() : model;
}

QString OperatingSystem() {
  return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ') +
         QSysInfo::kernelVersion() + QLatin1Char(')');
}

// An HTTP status, when there is one, decides alone: 302 is Success and 404 is ProtocolError,
// whatever error Qt attaches to the reply. Qt's error code matters only when no status arrived,
// and codes not listed here count as ConnectionError, which makes IsOk show the no-network popup.
TransportOutcome OutcomeOf(QNetworkReply& reply, int status) {
  if (status > 0) return status < 400 ? TransportOutcome::Success : TransportOutcome::ProtocolError;
  switch (reply.error()) {
    case QNetworkReply::NoError:
      return TransportOutcome::Success;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::ProtocolInvalidOperationError:
      return TransportOutcome::DataProcessingError;
    default:
      // Refused, reset, closed, unknown host, TLS failure, proxy failure, cancelled, ...
      return TransportOutcome::ConnectionError;
  }
}

// Aborts and releases the reply when the request ends or its task is cancelled.
struct ReplyGuard {
  // QPointer turns null if the reply is destroyed elsewhere, so the destructor can't touch a dead
  // object.
  QPointer<QNetworkReply> reply;
  ~ReplyGuard() {
    if (!reply) return;
    // A reply still running is aborted first. Deletion is left to the event loop, as Qt requires
    // for a reply that may still be delivering signals.
    if (!reply->isFinished()) reply->abort();
    reply->deleteLater();
  }
};

}  // namespace

const char* TransportOutcomeName(TransportOutcome outcome) {
  switch (outcome) {
    case TransportOutcome::Success:
      return "Success";
    case TransportOutcome::ConnectionError:
      return "ConnectionError";
    case TransportOutcome::ProtocolError:
      return "ProtocolError";
    case TransportOutcome::DataProcessingError:
      return "DataProcessingError";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new enumerator lacks a name.
  return "Unknown";
}

// Everything one request needs while it is suspended, since the arguments given to Send are gone
// by then.
struct ServiceHandler::Pending {
  Method method = Method::Get;
  QString fullUrl;
  // UTF-8 JSON text, sent only by a POST.
  QByteArray body;
  bool bypassAuth = false;
  // Only adds the raw body to the log. The different callback behaviour of list requests lies in
  // the handler that was passed in.
  bool list = false;
  // Called once on each path through Run that reaches its end: refused, not OK or OK.
  CompletionHandler handler;
};

std::shared_ptr<ServiceHandler> ServiceHandler::Create(QString domain, DisplayErrorHandler onDisplayError,
                                                       app::Platform platform, engine::Lifetime& requests) {
  // The constructor is private, so make_shared can't be used. The shared pointer must exist before
  // the services are created, or shared_from_this would fail for a request started from one of
  // them.
  std::shared_ptr<ServiceHandler> handler(new ServiceHandler(std::move(domain), platform, requests));
  handler->CreateServices();
  if (onDisplayError)
    handler->displayErrorSubscription_ = handler->OnDisplayError.Subscribe(std::move(onDisplayError));
  return handler;
}

ServiceHandler::ServiceHandler(QString domain, app::Platform platform, engine::Lifetime& requests)
    : _domain(std::move(domain)),
      platform_(platform),
      requests_(&requests),
      network_(std::make_unique<QNetworkAccessManager>()) {}

// Defaulted here rather than in the header, where the service interfaces are only forward-declared
// and their unique pointers couldn't be destroyed. Members go in reverse order, so the services
// are destroyed before the network manager.
ServiceHandler::~ServiceHandler() = default;

// Must run before the first request, because IsValidAuth dereferences the authentication service
// without a check.
void ServiceHandler::CreateServices() {
  authenticationService_ = std::make_unique<account::AuthenticationService>(*this);
  userProfileService_ = std::make_unique<social::UserProfileService>(*this);
  matchmakeService_ = std::make_unique<matchmaking::MatchmakeService>(*this);
  chatService_ = std::make_unique<social::ChatService>(*this);
  shopService_ = std::make_unique<wallet::ShopService>(*this);
  newsService_ = std::make_unique<ui::NewsService>(*this);
  startupService_ = std::make_unique<app::StartupService>(*this);
  gameService_ = std::make_unique<match::GameService>(*this);
  legalService_ = std::make_unique<ui::LegalService>(*this);
  settingsService_ = std::make_unique<ui::SettingsService>(*this);
  supportService_ = std::make_unique<ui::SupportService>(*this);
  leaderboardService_ = std::make_unique<leaderboards::LeaderboardService>(*this);
}

// --- Credentials

QString ServiceHandler::AccessToken() {
  return ReadSetting(kAccessTokenKey);
}
void ServiceHandler::SetAccessToken(const QString& token) {
  WriteSetting(kAccessTokenKey, token);
}
QString ServiceHandler::RefreshToken() {
  return ReadSetting(kRefreshTokenKey);
}
void ServiceHandler::SetRefreshToken(const QString& token) {
  WriteSetting(kRefreshTokenKey, token);
}
bool ServiceHandler::IsRegistered() {
  // A flag that was never stored reads as not registered.
  return ReadSetting(kIsRegisteredKey) == QLatin1String("1");
}
void ServiceHandler::SetIsRegistered(bool registered) {
  WriteSetting(kIsRegisteredKey, registered ? QStringLiteral("1") : QStringLiteral("0"));
}

QString ServiceHandler::EncryptedDeviceId() {
  account::CryptographyService cipher;
  return cipher.Encrypt(account::CryptographyService::DeviceUniqueIdentifier(),
                        account::CryptographyService::Passphrase());
}

bool ServiceHandler::IsValidAuth() const {
  return authenticationService_->IsLoggedIn();
}

// --- Building blocks

QString ServiceHandler::EscapeQueryValue(const QString& value) {
  // Percent-encoding yields plain ASCII, so the Latin-1 conversion loses nothing. "a+b" becomes
  // "a%2Bb".
  return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString ServiceHandler::BuildUrl(const QString& url, const std::optional<QueryValues>& getValues) const {
  QString full = _domain + url;
  // With a path "/list" and the pairs q="a b" and n="2", the result is the base address plus
  // "/list?q=a%20b&n=2". The "?" is added without looking at the path, so a path that already
  // holds a query must come without getValues. An empty list adds nothing.
  if (getValues && !getValues->empty()) {
    full += QLatin1Char('?');
    bool first = true;
    for (const auto& [key, value] : *getValues) {
      if (!first) full += QLatin1Char('&');
      first = false;
      full += EscapeQueryValue(key) + QLatin1Char('=') + EscapeQueryValue(value);
    }
  }
  return full;
}

QByteArray ServiceHandler::UserAgent() {
  // Built on the first request and kept for the process, so the device files are read only once.
  static const QByteArray agent = (DeviceModel() + QStringLiteral("; ") + OperatingSystem()).toUtf8();
  return agent;
}

void ServiceHandler::Set(QNetworkRequest& request, const QString& accessToken) {
  request.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
  request.setRawHeader("Content-type", "application/json; charset=UTF-8");
  request.setRawHeader("User-Agent", UserAgent());
}

// Builds the same request as Post. The verb is chosen in Run by calling get or post on the network
// manager.
QNetworkRequest ServiceHandler::Get(const QString& fullUrl, const QString& accessToken) {
  QNetworkRequest request{QUrl(fullUrl)};
  Set(request, accessToken);
  return request;
}

QNetworkRequest ServiceHandler::Post(const QString& fullUrl, const QString& accessToken) {
  QNetworkRequest request{QUrl(fullUrl)};
  Set(request, accessToken);
  return request;
}

std::optional<ResponsePacket> ServiceHandler::GetResponse(const QByteArray& json) {
  if (json.isEmpty()) return std::nullopt;
  // The view points into the caller's bytes without copying, so they must outlive this call.
  auto read = wire::FromJsonText<ResponsePacket>(std::string_view(json.constData(), json.size()));
  if (!read.ok) return std::nullopt;
  return std::move(read.value);
}

void ServiceHandler::LogNetworkInfo(const QString& message, const QString& json) {
  LogNetwork(LogLevel::NetworkInfo, message, json);
}

void ServiceHandler::LogExtractedData(const QString& fullUrl, const ResponsePacket& envelope) {
  Log(LogLevel::Info, QStringLiteral("Extracted data from 'REST' response from ") + fullUrl +
                          QStringLiteral(" is ") + QString::fromStdString(wire::ToJsonText(envelope)));
}

// --- Sending

void ServiceHandler::Send(Method method, const QString& url, std::optional<QueryValues> getValues,
                          QByteArray body, bool bypassAuth, bool list, CompletionHandler handler) {
  auto pending = std::make_shared<Pending>();
  pending->method = method;
  // Query values count only for GET. A POST carries its data in the body.
  pending->fullUrl = BuildUrl(url, method == Method::Get ? getValues : std::nullopt);
  pending->body = std::move(body);
  pending->bypassAuth = bypassAuth;
  pending->list = list;
  pending->handler = std::move(handler);
  // The task gets its own shared pointer to the pipeline, which keeps the network manager alive
  // until the task ends.
  requests_->Start(Run(shared_from_this(), std::move(pending)));
}

engine::Task ServiceHandler::Run(std::shared_ptr<ServiceHandler> self, std::shared_ptr<Pending> p) {
  Log(LogLevel::Info, p->fullUrl);
  if (p->method == Method::Post) Log(LogLevel::Info, QString::fromUtf8(p->body));

  // Refuses before anything is sent. The handler still hears of it, so the caller gets
  // InvalidToken instead of silence.
  if (!p->bypassAuth && !self->IsValidAuth()) {
    LogNetwork(LogLevel::NetworkError, p->fullUrl + QStringLiteral(" Authentication failed!"));
    p->handler(Completion{Completion::Kind::Refused, p->fullUrl, {}});
    co_return;
  }

  // Read for each request, so a token stored since the last call is used. It can be empty when
  // bypassAuth is set.
  const QString token = AccessToken();
  // Declared before the reply exists, so that every later exit, including destruction of a
  // suspended coroutine, releases the reply.
  ReplyGuard guard;
  if (p->method == Method::Get) {
    guard.reply = self->network_->get(Get(p->fullUrl, token));
  } else {
    guard.reply = self->network_->post(Post(p->fullUrl, token), p->body);
  }

  engine::FrameClock& clock = engine::FrameClock::Main();
  const double deadline = clock.UnscaledTime() + kRequestTimeoutSeconds;
  QPointer<QNetworkReply> reply = guard.reply;
  // A named awaiter, not a temporary: GCC 12 destroys the captures of a temporary awaiter
  // in a co_await expression twice.
  engine::Until transfer(
      [&reply, &clock, deadline] {
        // Stops on a destroyed reply, a finished one or the deadline. The small margin absorbs
        // rounding in summed frame times: started at 20.0 s, the deadline is 30.0 s, and a clock
        // at 29.9999999995 already counts as there.
        return !reply || reply->isFinished() || clock.UnscaledTime() >= deadline - 1e-9;
      },
      clock);
  co_await transfer;

  // These defaults stand when the reply vanished or timed out, so both cases are treated as a lost
  // connection.
  TransportOutcome outcome = TransportOutcome::ConnectionError;
  int status = 0;
  QByteArray body;
  if (reply && reply->isFinished()) {
    // Without a response there is no such attribute, and toInt then gives 0, which OutcomeOf and
    // the log line below take as "no status".
    status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    outcome = OutcomeOf(*reply, status);
    body = reply->readAll();
    if (status == 0) {
      LogNetwork(LogLevel::NetworkWarning, QStringLiteral("ServiceHandler:: Send:: ") + p->fullUrl +
                                               QStringLiteral(" failed: ") + reply->errorString());
    }
  } else if (reply) {
    // The abort also marks the reply finished, so the guard later only has to delete it.
    reply->abort();
    LogNetwork(LogLevel::NetworkWarning,
               QStringLiteral("ServiceHandler:: Send:: ") + p->fullUrl +
                   QStringLiteral(" timed out after %1 s").arg(kRequestTimeoutSeconds));
  }

  LogNetwork(LogLevel::NetworkInfo, QStringLiteral("Raw response from server: ") +
                                        QString::fromLatin1(TransportOutcomeName(outcome)));
  if (p->list) {
    LogNetwork(LogLevel::NetworkInfo, QStringLiteral("Raw response from server: ") + QString::fromUtf8(body));
  }

  // IsOk has already shown any popup by the time the handler runs.
  if (self->IsOk(outcome, status, body, p->fullUrl) == Verdict::NotOk) {
    p->handler(Completion{Completion::Kind::NotOk, p->fullUrl, {}});
    co_return;
  }
  // IsOk let only envelopes through.
  p->handler(Completion{Completion::Kind::Ok, p->fullUrl, *GetResponse(body)});
}

ServiceHandler::Verdict ServiceHandler::IsOk(TransportOutcome outcome, int status, const QByteArray& body,
                                             const QString& fullUrl) {
  // Tested first because no status or body can be relied on here. The popup isn't closable, and
  // its click restarts the game.
  if (outcome == TransportOutcome::ConnectionError) {
    OpenPopup(
        kNoNetworkText, [] { RestartGame(); }, false, 1);
    return Verdict::NotOk;
  }
  // The status alone decides and the body is not read: 502 keeps the general text with code 3,
  // while 500 and 503 replace both. The code lets the popup layer suppress duplicates.
  if (status >= 500) {
    QString key = QStringLiteral("UNKOWN_ERROR_FROM_SERVER");
    int code = 3;
    if (status == 500) {
      key = QStringLiteral("INTERNAL_SERVER_ERROR");
      code = 1;
    } else if (status == 503) {
      key = QStringLiteral("SERVER_IS_UNAVAILABLE");
      code = 2;
    }
    OpenPopup(
        Localize(QStringLiteral("Errors"), key), [] { RestartGame(); }, false, code);
    return Verdict::NotOk;
  }

  std::optional<ResponsePacket> envelope;
  if (!body.isEmpty()) {
    envelope = GetResponse(body);
    if (!envelope) {
      // Not an envelope (an HTML error page, a proxy's text): nothing can be read from it.
      Log(LogLevel::Error, QStringLiteral("ServiceHandler:: IsOk:: Response from ") + fullUrl +
                               QStringLiteral(" is not a JSON envelope: ") + QString::fromUtf8(body));
      return Verdict::NotOk;
    }
    // These popups depend on the envelope, not the status, and don't change the verdict: a 200
    // carrying InvalidToken still returns Ok, and the caller receives that code in its result.
    if (envelope->Result == ResultCode::GeneralError) {
      OpenPopup(QString::fromStdString(envelope->Message.value_or(std::string())), {}, false, std::nullopt);
    } else if (envelope->Result == ResultCode::InvalidToken) {
      // Blanks only the access token, before the popup opens. The refresh token and registration
      // flag stay.
      SetAccessToken(QString());
      OpenPopup(
          Localize(QStringLiteral("Errors"), QStringLiteral("TOKEN_INVALID")), [] { RestartGame(); }, false,
          std::nullopt);
    }
  }

  if (outcome == TransportOutcome::Success) {
    if (!envelope) {
      // A success without a body carries no envelope to hand on.
      Log(LogLevel::Error, QStringLiteral("ServiceHandler:: IsOk:: Response from ") + fullUrl +
                               QStringLiteral(" has an empty body"));
      return Verdict::NotOk;
    }
    return Verdict::Ok;
  }

  // 429 gets its own message through the event, and then still falls through to the log line and
  // NotOk.
  if (status == 429 && OnDisplayError.SubscriberCount() > 0) {
    OnDisplayError(Localize(QStringLiteral("Errors"), QStringLiteral("TOO_MANY_REQUESTS")));
  }
  const QString text = QString::fromUtf8(body);
  // The last three texts are filled in by one arg call, so an escaped URL containing "%2B" isn't
  // mistaken for a placeholder. Chained single calls would substitute into it.
  LogNetwork(
      LogLevel::NetworkWarning,
      QStringLiteral("Request finished Successfully, but the server sent an error. Status Code: %1-%2, "
                     "Uri: %3. Message: %4")
          .arg(status)
          .arg(QString::fromLatin1(TransportOutcomeName(outcome)), fullUrl, text),
      text);
  return Verdict::NotOk;
}

}  // namespace dana::rest
