#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/Platform.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "rest/RequestResult.h"
#include "rest/ResponsePacket.h"
#include "rest/ResultCode.h"
#include "wire/Record.h"

class QNetworkAccessManager;
class QNetworkRequest;

namespace dana::account {
class IAuthenticationService;
}
namespace dana::social {
class IUserProfileService;
class IChatService;
}  // namespace dana::social
namespace dana::matchmaking {
class IMatchmakeService;
}
namespace dana::wallet {
class IShopService;
}
namespace dana::ui {
class INewsService;
class ILegalService;
class ISettingsService;
class ISupportService;
}  // namespace dana::ui
namespace dana::app {
class IStartupService;
}
namespace dana::match {
class IGameService;
}
namespace dana::leaderboards {
class ILeaderboardService;
}

namespace dana::rest {

template <class T>
using ResultCallback = std::function<void(const RequestResult<T>&)>;
template <class T>
using ArrayResultCallback = std::function<void(const RequestArrayResult<T>&)>;

// Query values of a GET request, appended in this order.
using QueryValues = std::vector<std::pair<QString, QString>>;

// How the HTTP layer reports one transfer; the name is written into log lines.
enum class TransportOutcome {
  Success,              // a response with status below 400 arrived
  ConnectionError,      // no connection, name resolution failed, or the time-out elapsed
  ProtocolError,        // a response with status 400 or higher arrived
  DataProcessingError,  // the response cannot be processed
};
const char* TransportOutcomeName(TransportOutcome outcome);

// The REST pipeline. Every REST call goes through it: it builds the request (base address,
// headers, JSON body or query), sends it as a frame-driven task, classifies the outcome, shows
// the generic error popups, and hands a typed result to the caller's callback on the main
// thread. It owns the stored token pair and registration flag, and the twelve area services.
//
// Requests run as tasks on the `requests` lifetime (the network client's), and each keeps the
// pipeline alive until it ends: a request in flight when the pipeline is replaced completes
// against the old object and still calls back.
//
// Callbacks: a single-record request calls back exactly once (also when it could not be sent,
// failed, or the answer was unreadable); a list request calls back only when the transfer
// succeeded and carried an envelope, or at once with InvalidToken when no token is stored.
class ServiceHandler : public std::enable_shared_from_this<ServiceHandler> {
 public:
  using DisplayErrorHandler = std::function<void(const QString&)>;

  static constexpr double kRequestTimeoutSeconds = 10.0;
  static inline const QString kAccessTokenKey = QStringLiteral("user-access-token");
  static inline const QString kRefreshTokenKey = QStringLiteral("user-refresh-token");
  static inline const QString kIsRegisteredKey = QStringLiteral("is registered");

  // Stores the address, creates the twelve services (in the order of the properties below),
  // subscribes `onDisplayError` and stores the platform.
  static std::shared_ptr<ServiceHandler> Create(QString domain, DisplayErrorHandler onDisplayError,
                                                app::Platform platform, engine::Lifetime& requests);
  ~ServiceHandler();
  ServiceHandler(const ServiceHandler&) = delete;
  ServiceHandler& operator=(const ServiceHandler&) = delete;

  const QString& Domain() const { return _domain; }
  app::Platform CurrentPlatform() const { return platform_; }

  // Raised with a plain error text (too many requests); the network client shows it.
  engine::Event<QString> OnDisplayError;

  // The area services, created with the pipeline.
  account::IAuthenticationService& AuthenticationService() { return *authenticationService_; }
  social::IUserProfileService& UserProfileService() { return *userProfileService_; }
  matchmaking::IMatchmakeService& MatchmakeService() { return *matchmakeService_; }
  social::IChatService& ChatService() { return *chatService_; }
  wallet::IShopService& ShopService() { return *shopService_; }
  ui::INewsService& NewsService() { return *newsService_; }
  app::IStartupService& StartupService() { return *startupService_; }
  match::IGameService& GameService() { return *gameService_; }
  ui::ILegalService& LegalService() { return *legalService_; }
  ui::ISettingsService& SettingsService() { return *settingsService_; }
  ui::ISupportService& SupportService() { return *supportService_; }
  leaderboards::ILeaderboardService& LeaderboardService() { return *leaderboardService_; }

  // Stored credentials (save file; read on every use, nothing cached here).
  static QString AccessToken();
  static void SetAccessToken(const QString& token);
  static QString RefreshToken();
  static void SetRefreshToken(const QString& token);
  // True only for the stored text "1".
  static bool IsRegistered();
  static void SetIsRegistered(bool registered);

  // The device's unique identifier encrypted for the server (Base64).
  static QString EncryptedDeviceId();

  // A non-empty access token is stored.
  bool IsValidAuth() const;

  // --- Request operations. Each returns at once; the callback runs later on the main thread.
  // `url` is the path (with any query already in it), `postData` the JSON text of the body.
  // `bypassAuth` lets a request go out without a stored access token (sign-in, recovery,
  // start-up). `rawUri` and `overrideAuthHeader` are accepted for callers' sake and do nothing.

  template <class T>
  void GetRequest(const QString& url, ResultCallback<T> callback) {
    GetRequest<T>(url, std::nullopt, std::move(callback), false);
  }
  template <class T>
  void GetRequest(const QString& url, std::optional<QueryValues> getValues, ResultCallback<T> callback,
                  bool bypassAuth, bool rawUri = false, const QString& overrideAuthHeader = {}) {
    (void)rawUri, (void)overrideAuthHeader;
    Send(Method::Get, url, std::move(getValues), {}, bypassAuth, false,
         SingleHandler<T>(std::move(callback)));
  }
  template <class T>
  void GetRequest(const QString& url, std::optional<QueryValues> getValues, ArrayResultCallback<T> callback,
                  bool bypassAuth, bool rawUri = false, const QString& overrideAuthHeader = {}) {
    (void)rawUri, (void)overrideAuthHeader;
    Send(Method::Get, url, std::move(getValues), {}, bypassAuth, true, ArrayHandler<T>(std::move(callback)));
  }
  template <class T>
  void PostRequest(const QString& url, ResultCallback<T> callback) {
    PostRequest<T>(url, QString(), std::move(callback), false);
  }
  template <class T>
  void PostRequest(const QString& url, const QString& postData, ResultCallback<T> callback) {
    PostRequest<T>(url, postData, std::move(callback), false);
  }
  template <class T>
  void PostRequest(const QString& url, const QString& postData, ResultCallback<T> callback, bool bypassAuth,
                   bool rawUri = false, const QString& overrideAuthHeader = {}) {
    (void)rawUri, (void)overrideAuthHeader;
    Send(Method::Post, url, std::nullopt, postData.toUtf8(), bypassAuth, false,
         SingleHandler<T>(std::move(callback)));
  }

  // --- Building blocks (public for the network client and tests).

  // Full URL: the base address, the path, and the escaped query values ("?k=v&k2=v2").
  QString BuildUrl(const QString& url, const std::optional<QueryValues>& getValues) const;
  // URL escaping of one query key or value: everything but A-Z a-z 0-9 - . _ ~ is
  // percent-encoded (UTF-8), so "+", "/" and "=" of a Base64 text survive.
  static QString EscapeQueryValue(const QString& value);
  // The request for a full URL with the three headers, in this order: "Authorization" =
  // "Bearer " + token (sent also when the token is empty), "Content-type" =
  // "application/json; charset=UTF-8" (also on GET), "User-Agent" = device model + "; " +
  // operating system.
  static QNetworkRequest Get(const QString& fullUrl, const QString& accessToken);
  static QNetworkRequest Post(const QString& fullUrl, const QString& accessToken);
  static void Set(QNetworkRequest& request, const QString& accessToken);
  static QByteArray UserAgent();

  // Reads an envelope from a response body; nothing when the body is not an envelope.
  static std::optional<ResponsePacket> GetResponse(const QByteArray& json);

  // A network-info line of a repository ("ChatRepository:: GetChats:: ..."), credentials masked.
  static void LogNetworkInfo(const QString& message, const QString& json = {});

  // The pipeline's JSON writer for request bodies: indented, null members left out, declared
  // names, enumerations as numbers unless a record says otherwise.
  template <class T>
  static QString ToJson(const T& object) {
    return QString::fromStdString(wire::ToJsonText(object));
  }

 private:
  enum class Method { Get, Post };

  // What the sending task hands to the result handling.
  struct Completion {
    enum class Kind {
      Refused,  // no access token stored; nothing was sent
      NotOk,    // failed at transport or HTTP level, or the answer was no envelope
      Ok,       // the transfer succeeded and the body is an envelope
    };
    Kind kind = Kind::NotOk;
    QString fullUrl;
    ResponsePacket envelope;  // when Ok
  };
  using CompletionHandler = std::function<void(const Completion&)>;

  ServiceHandler(QString domain, app::Platform platform, engine::Lifetime& requests);
  void CreateServices();

  void Send(Method method, const QString& url, std::optional<QueryValues> getValues, QByteArray body,
            bool bypassAuth, bool list, CompletionHandler handler);
  struct Pending;
  static engine::Task Run(std::shared_ptr<ServiceHandler> self, std::shared_ptr<Pending> pending);
  enum class Verdict { Ok, NotOk };
  Verdict IsOk(TransportOutcome outcome, int status, const QByteArray& body, const QString& fullUrl);

  // Writes the "Extracted data ..." line for the envelope of a successful request.
  static void LogExtractedData(const QString& fullUrl, const ResponsePacket& envelope);

  template <class T>
  static T GetObject(const Completion& completion) {
    LogExtractedData(completion.fullUrl, completion.envelope);
    if (completion.envelope.Data.is_null()) return T{};
    return wire::ReadRecord<T>(completion.envelope.Data).value;
  }

  template <class T>
  static CompletionHandler SingleHandler(ResultCallback<T> callback) {
    return [callback = std::move(callback)](const Completion& completion) {
      RequestResult<T> result;
      switch (completion.kind) {
        case Completion::Kind::Refused:
          result.Result = ResultCode::InvalidToken;
          break;
        case Completion::Kind::NotOk:
          result.Result = ResultCode::GeneralError;
          break;
        case Completion::Kind::Ok:
          result.Result = completion.envelope.Result;
          result.Message = completion.envelope.Message;
          if constexpr (!std::is_same_v<T, bool>) result.Data = GetObject<T>(completion);
          break;
      }
      if (callback) callback(result);
    };
  }

  template <class T>
  static CompletionHandler ArrayHandler(ArrayResultCallback<T> callback) {
    return [callback = std::move(callback)](const Completion& completion) {
      RequestArrayResult<T> result;
      switch (completion.kind) {
        case Completion::Kind::Refused:
          result.Result = ResultCode::InvalidToken;
          break;
        case Completion::Kind::NotOk:
          return;  // a failed list request never calls back
        case Completion::Kind::Ok:
          result.Result = completion.envelope.Result;
          result.Message = completion.envelope.Message;
          result.Data = GetObject<std::vector<T>>(completion);
          break;
      }
      if (callback) callback(result);
    };
  }

  QString _domain;
  app::Platform platform_;
  engine::Lifetime* requests_;
  std::unique_ptr<QNetworkAccessManager> network_;
  engine::Subscription displayErrorSubscription_;

  std::unique_ptr<account::IAuthenticationService> authenticationService_;
  std::unique_ptr<social::IUserProfileService> userProfileService_;
  std::unique_ptr<matchmaking::IMatchmakeService> matchmakeService_;
  std::unique_ptr<social::IChatService> chatService_;
  std::unique_ptr<wallet::IShopService> shopService_;
  std::unique_ptr<ui::INewsService> newsService_;
  std::unique_ptr<app::IStartupService> startupService_;
  std::unique_ptr<match::IGameService> gameService_;
  std::unique_ptr<ui::ILegalService> legalService_;
  std::unique_ptr<ui::ISettingsService> settingsService_;
  std::unique_ptr<ui::ISupportService> supportService_;
  std::unique_ptr<leaderboards::ILeaderboardService> leaderboardService_;
};

}  // namespace dana::rest
