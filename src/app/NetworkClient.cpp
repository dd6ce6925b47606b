#include "app/NetworkClient.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include "engine/FrameClock.h"
#include "rest/ServiceHandler.h"
#include "rest/ServiceHandlerHooks.h"
#include "wire/Log.h"

namespace dana::app {

namespace {

void LogNetwork(wire::LogLevel level, const QString& message) {
  wire::Log(level, (message + QStringLiteral("\nJson: ")).toStdString());
}

QString WithoutTrailingSlash(QString address) {
  while (address.endsWith(QLatin1Char('/'))) address.chop(1);
  return address;
}

struct TimeState {
  bool timeDiffSet = false;                    // _timeDiffSet
  wire::DateTime::Ticks differenceTick{0};     // _differenceTick
  std::optional<std::chrono::minutes> offset;  // the zone the server's value carries
  std::function<std::optional<wire::DateTime>()> serverTime;
  std::function<wire::DateTime::ClockPoint()> localClock;
};

TimeState& Time() {
  static TimeState state;
  return state;
}

wire::DateTime::ClockPoint LocalNow() {
  if (Time().localClock) return Time().localClock();
  const QDateTime now = QDateTime::currentDateTime();
  const qint64 localMs = now.toMSecsSinceEpoch() + qint64{now.offsetFromUtc()} * 1000;
  return wire::DateTime::ClockPoint(
      std::chrono::duration_cast<wire::DateTime::Ticks>(std::chrono::milliseconds(localMs)));
}

// Aborts and releases the probe's reply when the probe ends or its task is cancelled.
struct ReplyGuard {
  QPointer<QNetworkReply> reply;
  ~ReplyGuard() {
    if (!reply) return;
    if (!reply->isFinished()) reply->abort();
    reply->deleteLater();
  }
};

}  // namespace

// --- Settings

NetworkClientSettings NetworkClientSettings::FromBuildConfig(const QString& buildJsonPath, QString* error) {
  NetworkClientSettings settings;
  QFile file(buildJsonPath);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read ") + buildJsonPath;
    return settings;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (!document.isObject()) {
    if (error) *error = buildJsonPath + QStringLiteral(" is not a JSON object: ") + parseError.errorString();
    return settings;
  }
  const QJsonObject config = document.object();
  QStringList problems;
  auto text = [&](const char* name, QString& target) {
    const QJsonValue value = config.value(QLatin1String(name));
    if (value.isUndefined()) return;
    if (!value.isString()) {
      problems << QString::fromLatin1(name);
      return;
    }
    target = WithoutTrailingSlash(value.toString().trimmed());
  };
  auto flag = [&](const char* name, bool& target) {
    const QJsonValue value = config.value(QLatin1String(name));
    if (value.isUndefined()) return;
    if (!value.isBool()) {
      problems << QString::fromLatin1(name);
      return;
    }
    target = value.toBool();
  };
  text("domain", settings.domain);
  text("developDomain", settings.developDomain);
  flag("isDevelop", settings.isDevelop);
  flag("activeConsole", settings.activeConsole);
  const QJsonValue platform = config.value(QLatin1String("platform"));
  if (!platform.isUndefined()) {
    const int number = platform.toInt(-1);
    if (platform.isDouble() && number >= 0 && number <= static_cast<int>(Platform::AndroidMyket)) {
      settings.platform = static_cast<Platform>(number);
    } else {
      problems << QStringLiteral("platform");
    }
  }
  if (error && !problems.isEmpty()) {
    *error = buildJsonPath + QStringLiteral(": unusable members ") + problems.join(QStringLiteral(", "));
  }
  return settings;
}

void NetworkClientSettings::ApplyCommandLine(const QStringList& arguments) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--develop")) {
      isDevelop = true;
    } else if (argument == QLatin1String("--server") && i + 1 < arguments.size()) {
      domain = WithoutTrailingSlash(arguments[++i].trimmed());
      isDevelop = false;
    } else if (argument.startsWith(QLatin1String("--server="))) {
      domain = WithoutTrailingSlash(argument.mid(9).trimmed());
      isDevelop = false;
    }
  }
}

// --- Life cycle

NetworkClient::NetworkClient(NetworkClientSettings settings, QObject* parent)
    : QObject(parent),
      settings_(std::move(settings)),
      domain_(settings_.domain),
      domainMainHub_(settings_.domain + QStringLiteral("/signalr/main")),
      domainGameHub_(settings_.domain + QStringLiteral("/signalr/game")),
      network_(std::make_unique<QNetworkAccessManager>()) {}

NetworkClient::~NetworkClient() {
  serviceHandler_.reset();
  if (mainHub_) mainHub_->Close();
  if (gameHub_) gameHub_->Close();
  tasks_.CancelAll();
}

void NetworkClient::OnSingletonReady() {
  if (settings_.isDevelop) SetIp(settings_.developDomain, false);
  if (settings_.activeConsole && ConsoleStarter()) ConsoleStarter()(*this);
  StartRest();
}

std::function<void(NetworkClient&)>& NetworkClient::ConsoleStarter() {
  static std::function<void(NetworkClient&)> starter;
  return starter;
}

// --- Pipeline and address

void NetworkClient::StartRest() {
  QPointer<NetworkClient> self(this);
  serviceHandler_ = rest::ServiceHandler::Create(
      domain_,
      [self](const QString& message) {
        if (self) self->ShowInfo(message);
      },
      settings_.platform, tasks_);
}

void NetworkClient::SetIp(const QString& ip, bool clearTokens) {
  domain_ = ip;
  domainMainHub_ = ip + QStringLiteral("/signalr/main");
  domainGameHub_ = ip + QStringLiteral("/signalr/game");
  if (clearTokens) {
    rest::ServiceHandler::SetAccessToken(QString());
    rest::ServiceHandler::SetRefreshToken(QString());
    rest::ServiceHandler::SetIsRegistered(false);
  }
  serviceHandler_.reset();
  StartRest();
}

void NetworkClient::SetToDevelop(bool clearTokens) {
  SetIp(settings_.developDomain, clearTokens);
}

void NetworkClient::ConsoleSetIP() {
  SetIp(ConsoleIp(), true);
  rest::RestartGame();
}

void NetworkClient::ConsoleSwitchToDevelop() {
  SetToDevelop(true);
  rest::RestartGame();
}

// --- Probe

void NetworkClient::IsConnectedToWeb(std::function<void(bool)> result) {
  tasks_.Start(Probe(std::move(result)));
}

engine::Task NetworkClient::Probe(std::function<void(bool)> result) {
  ReplyGuard guard;
  const QUrl url(domain_);
  if (url.isValid() && !url.isRelative()) guard.reply = network_->head(QNetworkRequest(url));
  QPointer<QNetworkReply> reply = guard.reply;

  engine::FrameClock& clock = engine::FrameClock::Main();
  const double deadline = clock.UnscaledTime() + kProbeTimeoutSeconds;
  // A named awaiter, not a temporary: GCC 12 destroys the captures of a temporary awaiter
  // in a co_await expression twice.
  engine::Until answered(
      [&reply, &clock, deadline] {
        return !reply || reply->isFinished() || clock.UnscaledTime() >= deadline - 1e-9;
      },
      clock);
  co_await answered;

  bool reachable = false;
  if (reply && reply->isFinished()) {
    // Any HTTP status at all proves that the server answered.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reachable = status > 0 || reply->error() == QNetworkReply::NoError;
  }
  if (result) result(reachable);
}

void NetworkClient::CheckConnection(std::function<void()> onConnectionOk) {
  QPointer<NetworkClient> self(this);
  IsConnectedToWeb([self, onConnectionOk = std::move(onConnectionOk)](bool reachable) {
    if (reachable) {
      if (onConnectionOk) onConnectionOk();
      return;
    }
    LogNetwork(wire::LogLevel::NetworkError,
               QStringLiteral("NetworkClient:: Connect:: could not connect to server"));
    if (self) {
      self->ShowInfo(
          rest::Localize(QStringLiteral("Errors"), QStringLiteral("CONNECTION_FAILED")),
          [] { rest::RestartGameWithoutFade(); }, false);
    }
  });
}

// --- Hubs

void NetworkClient::ConnectToMainSocket() {
  const QString token = rest::ServiceHandler::AccessToken();
  if (token.isEmpty()) return;
  if (!mainHubFactory_) {
    wire::Log(wire::LogLevel::Warning, "NetworkClient:: ConnectToMainSocket:: no main hub factory set");
    return;
  }
  mainHub_ = mainHubFactory_(domainMainHub_, token);
}

void NetworkClient::ConnectToGameSocket() {
  const QString token = rest::ServiceHandler::AccessToken();
  if (token.isEmpty()) return;
  if (!gameHubFactory_) {
    wire::Log(wire::LogLevel::Warning, "NetworkClient:: ConnectToGameSocket:: no game hub factory set");
    return;
  }
  gameHub_ = gameHubFactory_(domainGameHub_, token);
}

void NetworkClient::DisconnectMainSocket() {
  if (mainHub_) mainHub_->Close();
}

void NetworkClient::DisconnectGameSocket() {
  if (gameHub_) gameHub_->Close();
}

void NetworkClient::ReloadSocket() {
  if (mainHub_) mainHub_->Close();
  ConnectToMainSocket();
}

// --- Popups

void NetworkClient::ShowInfo(const QString& message, std::function<void()> onClick, bool isClosable) {
  rest::ShowInfoPopup(message, std::move(onClick), isClosable);
}

void NetworkClient::ShowInfo(const QString& message) {
  rest::ShowInfoPopup(message, {}, std::nullopt);
}

// --- Server time

wire::DateTime NetworkClient::TimeNow() {
  TimeState& state = Time();
  const wire::DateTime::ClockPoint now = LocalNow();
  if (!state.timeDiffSet) {
    std::optional<wire::DateTime> server = state.serverTime ? state.serverTime() : std::nullopt;
    if (!server) {
      wire::Log(wire::LogLevel::Warning, "NetworkClient:: TimeNow:: no start-up data yet; local time used");
      return wire::DateTime::FromClock(now);
    }
    state.differenceTick = server->clock - now;
    state.offset = server->offset;
    state.timeDiffSet = true;
  }
  return wire::DateTime::FromClock(now + state.differenceTick, state.offset);
}

void NetworkClient::SetServerTimeSource(std::function<std::optional<wire::DateTime>()> source) {
  Time().serverTime = std::move(source);
}

void NetworkClient::SetLocalClock(std::function<wire::DateTime::ClockPoint()> clock) {
  Time().localClock = std::move(clock);
}

void NetworkClient::ResetTimeOffset() {
  Time().timeDiffSet = false;
  Time().differenceTick = wire::DateTime::Ticks{0};
  Time().offset.reset();
}

}  // namespace dana::app
