/*
 * Keeps a SignalR connection with JSON text records over a WebSocket, on a thread of its own. The
 * public methods post actions to that thread's event loop, where the Worker runs them one after
 * another. The Worker moves through phases: negotiate over HTTP, open the socket, exchange the
 * handshake, then trade messages until a close, a loss or a stop. A loss leads to reconnect
 * attempts if the options hold a policy. User callbacks run on the worker thread; the callback
 * table and the connection id are shared with other threads and guarded by mutexes.
 */
#include "hubs/HubConnection.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <algorithm>
#include <cctype>
#include <exception>

#include "hubs/HubProtocol.h"

namespace dana::hubs {

using wire::Json;

namespace {

// Counted per attempt: the tenth redirect is still followed, the eleventh fails the attempt.
constexpr int kMaxRedirects = 10;
// Longest wait for the peer's half of the WebSocket close before the socket is dropped.
constexpr std::chrono::milliseconds kCloseGuard{5000};
constexpr std::size_t kPreviewBytes = 200;

// Makes target names match without regard to case, for both registration and lookup. The lambda
// takes unsigned char because std::tolower is undefined for negative values, which plain char can
// give for bytes above 127.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Bounds what a malformed record can add to the log: 250 bytes become the first 200 and "...".
std::string Preview(std::string_view record) {
  if (record.size() <= kPreviewBytes) return std::string(record);
  return std::string(record.substr(0, kPreviewBytes)) + "...";
}

std::string Ms(std::chrono::milliseconds ms) {
  return std::to_string(ms.count()) + " ms";
}

// "{url}/negotiate?negotiateVersion=1", keeping any query the hub address has.
QUrl NegotiateUrl(const QUrl& hub) {
  QUrl url(hub);
  // Trailing slashes go first, so "/signalr/game/" gives "/signalr/game/negotiate" and not a
  // double slash.
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  url.setPath(path + QStringLiteral("/negotiate"));
  QUrlQuery query(url);
  // Removing before adding leaves exactly one version item, even if the hub address brought its
  // own.
  query.removeAllQueryItems(QStringLiteral("negotiateVersion"));
  query.addQueryItem(QStringLiteral("negotiateVersion"), QStringLiteral("1"));
  url.setQuery(query);
  return url;
}

// The WebSocket address of the hub: ws for http, wss for https, the connection token as "id".
QUrl WebSocketUrl(const QUrl& hub, const QString& token) {
  QUrl url(hub);
  // Other schemes, such as an address already given as wss, pass through unchanged.
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) {
    url.setScheme(QStringLiteral("wss"));
  } else if (scheme == QLatin1String("http")) {
    url.setScheme(QStringLiteral("ws"));
  }
  QUrlQuery query(url);
  query.removeAllQueryItems(QStringLiteral("id"));
  // QUrlQuery leaves a "+" as it is, and servers commonly read that as a space. Encoding first
  // turns "a+b=" into "a%2Bb%3D", so the token arrives intact.
  query.addQueryItem(QStringLiteral("id"), QString::fromLatin1(QUrl::toPercentEncoding(token)));
  url.setQuery(query);
  return url;
}

std::string Utf8(const QString& text) {
  return text.toUtf8().toStdString();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The part that lives on the worker thread: every member is touched only there.

class HubConnection::Worker : public QObject {
 public:
  // Runs on the worker thread, called from HubThread::run, which gives the timers and the network
  // manager that thread's affinity. The owner's options and callback table must exist by then, as
  // they are read here.
  explicit Worker(HubConnection& owner)
      : owner_(owner),
        options_(owner.options_),
        callbacks_(owner.callbacks_),
        buffer_(owner.options_.maxMessageBytes),
        network_(new QNetworkAccessManager(this)) {
    // Single shot, because each timer is a deadline that gets restarted by events and not a steady
    // beat.
    for (QTimer* timer : {&keepAlive_, &serverTimeout_, &handshakeTimer_, &reconnectTimer_, &closeGuard_}) {
      timer->setSingleShot(true);
    }
    keepAlive_.setInterval(options_.keepAliveInterval);
    serverTimeout_.setInterval(options_.serverTimeout);
    handshakeTimer_.setInterval(options_.handshakeTimeout);
    closeGuard_.setInterval(kCloseGuard);
    // SendText restarts this timer after a send while connected, so one ping arms the next.
    connect(&keepAlive_, &QTimer::timeout, this, [this] {
      if (phase_ == Phase::Connected) SendText(WritePing());
    });
    // OnData restarts this timer, so it expires only after a full interval of silence from the
    // server. Abort then allows a reconnect.
    connect(&serverTimeout_, &QTimer::timeout, this, [this] {
      if (phase_ != Phase::Connected) return;
      Abort("Server timeout elapsed: no message from the server within " + Ms(options_.serverTimeout) + ".");
    });
    // One deadline covers both opening the socket and the hub handshake, since it starts in
    // OpenSocket and stops when the attempt ends.
    connect(&handshakeTimer_, &QTimer::timeout, this, [this] {
      if (phase_ == Phase::Opening || phase_ == Phase::Handshaking) {
        AttemptFailed("The handshake with the server did not complete within " +
                      Ms(options_.handshakeTimeout) + ".");
      }
    });
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
      if (phase_ == Phase::WaitingToReconnect) BeginAttempt();
    });
    // Ends a close the peer never completes, with the outcome BeginClose stored, just as a normal
    // disconnect would.
    connect(&closeGuard_, &QTimer::timeout, this, [this] {
      if (phase_ != Phase::Closing) return;
      TearDownSocket();
      Finalize(closeError_, closeAllowsReconnect_);
    });
  }

  // Accepted only when idle. A second Start gets its error through its own callback and leaves the
  // running attempt and that attempt's callback alone.
  void Start(StartCallback done) {
    if (phase_ != Phase::Idle) {
      if (done) done(std::string("Cannot start a connection that is not in the Disconnected state."));
      return;
    }
    startCallback_ = std::move(done);
    // Must be false before the attempt begins: it makes SetPhase report Connecting and sends the
    // outcome to the start callback.
    reconnecting_ = false;
    BeginAttempt();
  }

  // Ends the connection from whatever phase it is in. Attempts and reconnect waits end at once; an
  // open connection goes through the close handshake, and `done` waits for Finalize.
  void Stop(std::function<void()> done) {
    switch (phase_) {
      case Phase::Idle:
        if (done) done();
        return;
      case Phase::Negotiating:
      case Phase::Opening:
      case Phase::Handshaking:
        AbortAttempt();
        // While reconnecting, the start callback was used up long ago, so the end is told through
        // the closed callback. In a first attempt the start callback is still owed an answer and
        // closed is not raised.
        if (reconnecting_) {
          reconnecting_ = false;
          EnterIdle();
          FireClosed(std::nullopt);
        } else {
          EnterIdle();
          FailStart("The connection was stopped before it was established.");
        }
        if (done) done();
        return;
      case Phase::WaitingToReconnect:
        reconnectTimer_.stop();
        reconnecting_ = false;
        EnterIdle();
        FireClosed(std::nullopt);
        if (done) done();
        return;
      case Phase::Connected:
        // Queued before closing begins, so that Finalize finds it however soon the socket reports
        // its end. A waiting stop also rules out a reconnect there.
        if (done) stopDone_.push_back(std::move(done));
        SendText(WriteClose());
        BeginClose(std::nullopt, false);
        return;
      case Phase::Closing:
        if (done) stopDone_.push_back(std::move(done));
        // The server may have started this close and allowed a reconnect; a stop overrules that,
        // even one without a callback.
        closeAllowsReconnect_ = false;
        return;
    }
  }

  // Sends a call that expects a result and keeps its callback under a fresh id until the
  // completion arrives, the send fails or the connection ends. Without a callback nothing is kept,
  // and the server's completion is later logged as unknown.
  void Invoke(const std::string& method, const Json& arguments, InvokeCallback done) {
    if (phase_ != Phase::Connected) {
      if (done)
        done(InvocationResult{"Cannot invoke '" + method + "': the connection is not active.", nullptr});
      return;
    }
    const std::string id = std::to_string(nextInvocationId_++);
    if (done) pending_.emplace(id, std::move(done));
    if (!SendText(WriteInvocation(id, method, arguments))) {
      // A failing send can already have run Finalize through the socket's signals, and FailPending
      // then answered this callback. Looking it up again keeps it from being called twice.
      auto it = pending_.find(id);
      if (it == pending_.end()) return;
      InvokeCallback callback = std::move(it->second);
      pending_.erase(it);
      callback(InvocationResult{"Sending '" + method + "' failed: " + SocketError(), nullptr});
    }
  }

  // Carries no invocation id, so the server sends no completion. Success given to `done` means the
  // text was handed to the socket, not that the server handled it.
  void Send(const std::string& method, const Json& arguments, const ErrorCallback& done) {
    if (phase_ != Phase::Connected) {
      if (done) done("Cannot send '" + method + "': the connection is not active.");
      return;
    }
    const bool sent = SendText(WriteInvocation(std::nullopt, method, arguments));
    if (done)
      done(sent ? std::nullopt
                : std::optional<std::string>("Sending '" + method + "' failed: " + SocketError()));
  }

  // Drops everything without a callback (the owner is going away).
  void Shutdown() {
    for (QTimer* timer : {&keepAlive_, &serverTimeout_, &handshakeTimer_, &reconnectTimer_, &closeGuard_}) {
      timer->stop();
    }
    AbortNegotiate();
    if (socket_) {
      // abort() can emit disconnected; cutting the signals first keeps OnSocketDisconnected from
      // starting a reconnect during shutdown.
      socket_->disconnect(this);
      socket_->abort();
      delete socket_;
      socket_ = nullptr;
    }
    pending_.clear();
    startCallback_ = nullptr;
    stopDone_.clear();
    phase_ = Phase::Idle;
    owner_.state_ = HubConnectionState::Disconnected;
  }

 private:
  // The usual path runs from left to right up to Closing and back to Idle. A loss goes from
  // Connected to WaitingToReconnect, and each retry starts over at Negotiating.
  enum class Phase { Idle, Negotiating, Opening, Handshaking, Connected, Closing, WaitingToReconnect };

  // --- Attempts (a start, or one reconnect attempt)

  void BeginAttempt() {
    // Redirects overwrite the address and the headers, so each attempt starts again from the
    // configured ones. A token given by a redirect therefore does not outlive its attempt.
    redirects_ = 0;
    url_ = QUrl(options_.url);
    headers_ = options_.headers;
    SetPhase(Phase::Negotiating);
    Negotiate();
  }

  // Posts an empty body to the current address. OnNegotiated calls this again after a redirect,
  // with url_ and perhaps the Authorization header changed.
  void Negotiate() {
    QNetworkRequest request(NegotiateUrl(url_));
    for (const auto& [name, value] : headers_) request.setRawHeader(name, value);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/plain;charset=UTF-8"));
    // On expiry Qt aborts the reply with OperationCanceledError, which is why OnNegotiated reports
    // that error as a timeout.
    request.setTransferTimeout(static_cast<int>(options_.negotiateTimeout.count()));
    QNetworkReply* reply = network_->post(request, QByteArray());
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnNegotiated(reply); });
  }

  void OnNegotiated(QNetworkReply* reply) {
    reply->deleteLater();
    // A reply that is no longer the current one is only released; its answer must not steer a
    // later attempt.
    if (reply != reply_) return;
    reply_ = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Zero means that no HTTP status arrived, as with a refused connection, so the reason comes
    // from the network error.
    if (status == 0) {
      const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError ||
                            reply->error() == QNetworkReply::TimeoutError;
      AttemptFailed(timedOut ? "Negotiation timed out after " + Ms(options_.negotiateTimeout) + "."
                             : "Negotiation failed: " + Utf8(reply->errorString()));
      return;
    }
    if (status < 200 || status > 299) {
      const QByteArray reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
      AttemptFailed("Negotiation failed: HTTP " + std::to_string(status) +
                    (reason.isEmpty() ? std::string() : " " + reason.toStdString()));
      return;
    }
    // Reads no more than the message limit; a longer body is cut and then normally fails to parse
    // below.
    const QByteArray body = reply->read(static_cast<qint64>(options_.maxMessageBytes));
    std::optional<Json> answer = wire::ParseJsonText(std::string_view(body.constData(), body.size()));
    if (!answer || !answer->is_object()) {
      AttemptFailed("Negotiation failed: the answer is not a JSON object.");
      return;
    }
    const Json& j = *answer;
    // An error member outranks the rest of the answer, so it is tested before any redirect or
    // transport.
    if (auto error = j.find("error"); error != j.end() && error->is_string()) {
      AttemptFailed("Negotiation failed: " + error->get<std::string>());
      return;
    }
    if (auto redirect = j.find("url"); redirect != j.end() && redirect->is_string()) {
      if (++redirects_ > kMaxRedirects) {
        AttemptFailed("Negotiation failed: more than " + std::to_string(kMaxRedirects) + " redirects.");
        return;
      }
      // The hub lives at another address: negotiate there, and later open the socket there too,
      // since OpenSocket uses url_.
      url_ = QUrl(QString::fromStdString(redirect->get<std::string>()));
      if (auto token = j.find("accessToken"); token != j.end() && token->is_string()) {
        const QByteArray bearer = "Bearer " + QByteArray::fromStdString(token->get<std::string>());
        bool replaced = false;
        // Header names compare without regard to case, so "authorization" from the options is
        // replaced and not sent beside a second one.
        for (auto& [name, value] : headers_) {
          if (name.compare("Authorization", Qt::CaseInsensitive) == 0) {
            value = bearer;
            replaced = true;
          }
        }
        if (!replaced) headers_.emplace_back("Authorization", bearer);
      }
      Negotiate();
      return;
    }
    if (!OffersWebSockets(j)) {
      AttemptFailed(
          "Negotiation failed: the server does not offer the WebSockets transport with text frames.");
      return;
    }
    // A missing version counts as 0, where connectionId doubles as the socket's token. From
    // version 1 on the secret connectionToken opens the socket and connectionId is just the public
    // name.
    int version = 0;
    if (auto v = j.find("negotiateVersion"); v != j.end() && v->is_number_integer()) version = v->get<int>();
    auto id = j.find("connectionId");
    auto token = j.find(version >= 1 ? "connectionToken" : "connectionId");
    if (token == j.end() || !token->is_string() || token->get_ref<const std::string&>().empty()) {
      AttemptFailed(std::string("Negotiation failed: the answer has no ") +
                    (version >= 1 ? "connectionToken." : "connectionId."));
      return;
    }
    {
      // The inner scope frees the mutex before OpenSocket, where a failure could lead to
      // EnterIdle, which takes the same mutex.
      std::lock_guard lock(owner_.idMutex_);
      owner_.connectionId_ = (id != j.end() && id->is_string()) ? id->get<std::string>() : std::string();
    }
    OpenSocket(QString::fromStdString(token->get<std::string>()));
  }

  // Looks for an entry named exactly "WebSockets" whose formats include "Text". Entries for other
  // transports are skipped, and a missing or malformed list counts as no offer.
  static bool OffersWebSockets(const Json& answer) {
    auto transports = answer.find("availableTransports");
    if (transports == answer.end() || !transports->is_array()) return false;
    for (const Json& t : *transports) {
      if (!t.is_object()) continue;
      auto name = t.find("transport");
      if (name == t.end() || !name->is_string() || name->get_ref<const std::string&>() != "WebSockets")
        continue;
      auto formats = t.find("transferFormats");
      if (formats == t.end() || !formats->is_array()) return false;
      for (const Json& f : *formats) {
        if (f.is_string() && f.get_ref<const std::string&>() == "Text") return true;
      }
    }
    return false;
  }

  void OpenSocket(const QString& token) {
    SetPhase(Phase::Opening);
    socket_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket_->setMaxAllowedIncomingMessageSize(options_.maxMessageBytes);
    connect(socket_, &QWebSocket::connected, this, [this] { OnSocketConnected(); });
    connect(socket_, &QWebSocket::disconnected, this, [this] { OnSocketDisconnected(); });
    // Text goes back to UTF-8 bytes so that both frame kinds feed the same record buffer.
    connect(socket_, &QWebSocket::textMessageReceived, this,
            [this](const QString& text) { OnData(text.toUtf8()); });
    connect(socket_, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray& data) { OnData(data); });
    connect(socket_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) { OnSocketError(); });
    QNetworkRequest request(WebSocketUrl(url_, token));
    for (const auto& [name, value] : headers_) request.setRawHeader(name, value);
    // Started before open(), so that a failure reported during open() finds it running and stops
    // it through TearDownSocket.
    handshakeTimer_.start();
    socket_->open(request);
  }

  void OnSocketConnected() {
    if (phase_ != Phase::Opening) return;
    // The handshake request must be the first record on the socket. Setting the phase before
    // sending also keeps SendText from arming the keep-alive yet.
    SetPhase(Phase::Handshaking);
    SendText(WriteHandshakeRequest());
  }

  void OnSocketError() {
    if (!socket_) return;
    // Kept because the disconnected signal often follows, and OnSocketDisconnected builds its
    // reason from this text.
    lastSocketError_ = Utf8(socket_->errorString());
    // Before the handshake is done an error ends the attempt. Later it is acted on only once the
    // socket is unconnected; otherwise the disconnected signal finishes the work.
    if (phase_ == Phase::Opening || phase_ == Phase::Handshaking) {
      AttemptFailed("WebSocket failed: " + lastSocketError_);
    } else if (socket_->state() == QAbstractSocket::UnconnectedState) {
      OnSocketDisconnected();
    }
  }

  void OnSocketDisconnected() {
    if (!socket_) return;
    switch (phase_) {
      case Phase::Opening:
      case Phase::Handshaking:
        AttemptFailed("WebSocket closed before the handshake completed" +
                      (lastSocketError_.empty() ? std::string(".") : ": " + lastSocketError_));
        return;
      case Phase::Connected: {
        // Stays empty for a close with code 1000 and no socket error, and Finalize then ends
        // without reconnecting. Code 1001, by contrast, gives an error text and so permits a
        // reconnect. The texts are read before TearDownSocket, which clears them.
        std::optional<std::string> error;
        const auto code = socket_->closeCode();
        if (!lastSocketError_.empty()) {
          error = "WebSocket connection lost: " + lastSocketError_;
        } else if (code != QWebSocketProtocol::CloseCodeNormal) {
          error =
              "WebSocket closed with status code " + std::to_string(static_cast<int>(code)) +
              (socket_->closeReason().isEmpty() ? std::string() : " (" + Utf8(socket_->closeReason()) + ")") +
              ".";
        }
        TearDownSocket();
        Finalize(error, true);
        return;
      }
      case Phase::Closing:
        TearDownSocket();
        Finalize(closeError_, closeAllowsReconnect_);
        return;
      default:
        TearDownSocket();
        return;
    }
  }

  // Common end of a successful start or reconnect. A start answers its own callback; a reconnect
  // raises the reconnected callback with the new connection id.
  void AttemptSucceeded() {
    handshakeTimer_.stop();
    SetPhase(Phase::Connected);
    keepAlive_.start();
    serverTimeout_.start();
    if (reconnecting_) {
      reconnecting_ = false;
      ReconnectedCallback callback;
      {
        std::lock_guard lock(callbacks_->mutex);
        // Copied under the lock and called outside it, so the callback may itself register
        // callbacks, which takes the same mutex.
        callback = callbacks_->reconnected;
      }
      if (callback) callback(owner_.ConnectionId());
    } else {
      StartCallback done = std::move(startCallback_);
      startCallback_ = nullptr;
      if (done) done(std::nullopt);
    }
  }

  // A failed start goes back to idle and is not retried, even with a policy. A failed reconnect
  // counts one more retry and asks the policy again.
  void AttemptFailed(const std::string& error) {
    AbortAttempt();
    if (reconnecting_) {
      reconnectReason_ = error;
      ++retryCount_;
      SetPhase(Phase::WaitingToReconnect);
      ScheduleReconnect();
      return;
    }
    EnterIdle();
    FailStart(error);
  }

  void AbortAttempt() {
    handshakeTimer_.stop();
    AbortNegotiate();
    TearDownSocket();
  }

  void AbortNegotiate() {
    if (!reply_) return;
    QNetworkReply* reply = reply_;
    // Cleared and disconnected before abort(), which emits finished; OnNegotiated would otherwise
    // take the cancellation for a timeout.
    reply_ = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }

  void FailStart(const std::string& error) {
    // Moved out and cleared before the call, so a start is answered once.
    StartCallback done = std::move(startCallback_);
    startCallback_ = nullptr;
    if (done) done(error);
  }

  // --- Reconnect (only with a policy)

  void StartReconnect(const std::string& reason) {
    // Set before SetPhase, and kept through all retries, because the reported state and the
    // handling of failures depend on it. The retry count and the clock restart with every new
    // loss.
    reconnecting_ = true;
    retryCount_ = 0;
    reconnectReason_ = reason;
    lostAt_.start();
    SetPhase(Phase::WaitingToReconnect);
    ErrorCallback callback;
    {
      std::lock_guard lock(callbacks_->mutex);
      callback = callbacks_->reconnecting;
    }
    if (callback) callback(reason);
    // The callback may destroy the connection, whose Shutdown sets Idle. The options are then
    // gone, so the policy must not be asked.
    if (phase_ == Phase::WaitingToReconnect) ScheduleReconnect();
  }

  void ScheduleReconnect() {
    // The policy sees the failed retries so far and the time since the loss: 0 retries at first, 1
    // after one failed attempt.
    const RetryContext context{retryCount_, std::chrono::milliseconds(lostAt_.elapsed()), reconnectReason_};
    std::optional<std::chrono::milliseconds> delay = options_.reconnectPolicy(context);
    // No delay means giving up: the closed callback gets the latest failure as its reason, which
    // may differ from the original loss.
    if (!delay) {
      reconnecting_ = false;
      EnterIdle();
      FireClosed(reconnectReason_);
      return;
    }
    // A negative delay counts as zero. Even zero goes through the event loop, so attempts never
    // nest.
    reconnectTimer_.start(std::max<std::chrono::milliseconds>(*delay, std::chrono::milliseconds(0)));
  }

  // --- Receiving

  void OnData(const QByteArray& data) {
    if (!socket_ || (phase_ != Phase::Handshaking && phase_ != Phase::Connected)) return;
    // Any data counts as a sign of life, even part of a record, which is why pings need no
    // handling of their own.
    if (phase_ == Phase::Connected) serverTimeout_.start();
    records_.clear();
    // Append splits the bytes into complete records. It fails when the limit is passed, and the
    // connection is then given up, since the rest of the stream cannot be split reliably.
    if (!buffer_.Append(std::string_view(data.constData(), static_cast<std::size_t>(data.size())),
                        records_)) {
      const std::string error =
          "A message from the server exceeded " + std::to_string(options_.maxMessageBytes) + " bytes.";
      if (phase_ == Phase::Handshaking) {
        AttemptFailed(error);
      } else {
        Abort(error);
      }
      return;
    }
    // Handling a record can tear down the socket, which clears records_; the loop therefore runs
    // over its own vector.
    std::vector<std::string> records = std::move(records_);
    for (const std::string& record : records) {
      // The phase is tested for each record because one frame can hold the handshake response
      // followed by messages: the first record completes the handshake and the next goes to
      // HandleMessage.
      if (phase_ == Phase::Handshaking) {
        if (std::optional<std::string> refused = ParseHandshakeResponse(record)) {
          AttemptFailed("Handshake failed: " + *refused);
          return;
        }
        AttemptSucceeded();
        continue;
      }
      if (phase_ != Phase::Connected) return;  // a close message ends the conversation
      HandleMessage(record);
    }
  }

  void HandleMessage(const std::string& record) {
    ParsedMessage parsed = ParseMessage(record);
    // A malformed record costs one log line, not the connection.
    if (!parsed.message) {
      Warn("malformed message dropped (" + parsed.error + "): " + Preview(record));
      return;
    }
    HubMessage& m = *parsed.message;
    switch (m.type) {
      case MessageType::Invocation:
        Dispatch(m);
        return;
      case MessageType::StreamInvocation:
        Warn("stream invocation of '" + m.target + "' refused: the client has no streams");
        // Answers with an error, so the server is not left waiting for a stream. The id is used
        // unchecked: ParseMessage has to supply it for this type, as for completions and stream
        // items.
        SendText(WriteCompletion(*m.invocationId, "The client does not support streaming methods."));
        return;
      case MessageType::Completion: {
        auto it = pending_.find(*m.invocationId);
        if (it == pending_.end()) {
          Warn("completion for unknown invocation id '" + *m.invocationId + "' dropped");
          return;
        }
        // Taken out of the map before the call, so a repeated completion is dropped as unknown. A
        // completion without a result passes a null Json.
        InvokeCallback callback = std::move(it->second);
        pending_.erase(it);
        callback(InvocationResult{m.error, m.result.value_or(Json())});
        return;
      }
      case MessageType::StreamItem:
        Warn("stream item for invocation id '" + *m.invocationId + "' dropped");
        return;
      case MessageType::Close:
        // Permission alone is not enough: a close without an error ends the connection even when
        // allowReconnect is true, because Finalize needs an error to reconnect.
        BeginClose(m.error
                       ? std::optional<std::string>("Server closed the connection with an error: " + *m.error)
                       : std::nullopt,
                   m.allowReconnect);
        return;
      case MessageType::Ping:
      case MessageType::CancelInvocation:
      case MessageType::Ack:
      case MessageType::Sequence:
        return;
    }
  }

  void Dispatch(const HubMessage& m) {
    std::vector<Handler> handlers;
    {
      // The handlers are copied so they run without the lock and may register others; a handler
      // added now first sees the next message.
      std::lock_guard lock(callbacks_->mutex);
      auto it = callbacks_->handlers.find(Lower(m.target));
      if (it != callbacks_->handlers.end()) handlers = it->second;
    }
    if (handlers.empty()) Warn("no handler for '" + m.target + "'; message dropped");
    for (const Handler& handler : handlers) {
      // An exception stays with the handler that threw it: the remaining handlers still run, and
      // nothing escapes into Qt's event loop.
      try {
        handler(m.arguments);
      } catch (const std::exception& e) {
        Warn("handler of '" + m.target + "' failed: " + e.what());
      } catch (...) {
        Warn("handler of '" + m.target + "' failed");
      }
    }
    // The server waits for a result this client never gives.
    if (m.invocationId) {
      SendText(WriteCompletion(*m.invocationId, "The client has no result for '" + m.target + "'."));
    }
  }

  // --- Closing

  // Waits for the WebSocket close handshake (bounded), then finalises with `error`.
  void BeginClose(std::optional<std::string> error, bool allowReconnect) {
    // Stored until the socket reports its end or the guard expires; both paths hand these two
    // values to Finalize.
    closeError_ = std::move(error);
    closeAllowsReconnect_ = allowReconnect;
    keepAlive_.stop();
    serverTimeout_.stop();
    SetPhase(Phase::Closing);
    // Started before close(), so that an immediate disconnect lets Finalize stop it and no guard
    // is left running.
    closeGuard_.start();
    if (socket_) socket_->close(QWebSocketProtocol::CloseCodeNormal);
  }

  // Drops the socket at once and finalises with `error`.
  void Abort(const std::string& error) {
    TearDownSocket();
    Finalize(error, true);
  }

  // Every end of an established connection comes through here. Pending calls fail first, since
  // they do not survive a reconnect. A retry then needs four things: an error, permission, no
  // waiting stop and a policy. Otherwise the closed callback runs, followed by the stop callbacks.
  void Finalize(const std::optional<std::string>& error, bool reconnectAllowed) {
    keepAlive_.stop();
    serverTimeout_.stop();
    closeGuard_.stop();
    buffer_.Clear();
    FailPending(error ? "Invocation canceled: the connection closed (" + *error + ")."
                      : std::string("Invocation canceled: the connection closed."));
    std::vector<std::function<void()>> stopDone = std::move(stopDone_);
    stopDone_.clear();
    if (error && reconnectAllowed && stopDone.empty() && options_.reconnectPolicy) {
      StartReconnect(*error);
      return;
    }
    EnterIdle();
    FireClosed(error);
    for (auto& done : stopDone) done();
  }

  void FailPending(const std::string& why) {
    // Moved to a local first, so the callbacks run while the member map is already empty.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& [id, callback] : pending) callback(InvocationResult{why, nullptr});
  }

  void FireClosed(const std::optional<std::string>& error) {
    ErrorCallback callback;
    {
      std::lock_guard lock(callbacks_->mutex);
      callback = callbacks_->closed;
    }
    if (callback) callback(error);
  }

  // Drops the socket without a close handshake and resets what belonged to it. A half-received
  // record must not be joined to the next socket's first bytes, nor an old error text explain a
  // later failure.
  void TearDownSocket() {
    handshakeTimer_.stop();
    records_.clear();
    buffer_.Clear();
    lastSocketError_.clear();
    if (!socket_) return;
    QWebSocket* socket = socket_;
    socket_ = nullptr;
    // abort() can emit disconnected, so the signals are cut first. Deletion is deferred because
    // the call may come from one of this socket's own signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
  }

  // --- Helpers

  bool SendText(const std::string& text) {
    // Refuses unless the socket is open, which callers see as false and turn into an error text.
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return false;
    const qint64 sent =
        socket_->sendTextMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Any text sent postpones the ping: with a 15-second interval, a message at second 10 moves
    // the ping to second 25.
    if (phase_ == Phase::Connected) keepAlive_.start();
    return sent > 0;
  }

  std::string SocketError() const {
    if (socket_ && !socket_->errorString().isEmpty()) return Utf8(socket_->errorString());
    return "the connection is not open";
  }

  // Clears the public id, but only here: while waiting to reconnect the previous id stays readable
  // until a negotiation replaces it.
  void EnterIdle() {
    SetPhase(Phase::Idle);
    std::lock_guard lock(owner_.idMutex_);
    owner_.connectionId_.clear();
  }

  // The single place in normal running that publishes the state to the owner. The three attempt
  // phases show as Connecting or Reconnecting according to reconnecting_, so that flag must be
  // right before the call.
  void SetPhase(Phase phase) {
    phase_ = phase;
    HubConnectionState state = HubConnectionState::Disconnected;
    switch (phase) {
      case Phase::Idle:
        state = HubConnectionState::Disconnected;
        break;
      case Phase::Negotiating:
      case Phase::Opening:
      case Phase::Handshaking:
        state = reconnecting_ ? HubConnectionState::Reconnecting : HubConnectionState::Connecting;
        break;
      case Phase::WaitingToReconnect:
        state = HubConnectionState::Reconnecting;
        break;
      case Phase::Connected:
        state = HubConnectionState::Connected;
        break;
      case Phase::Closing:
        state = HubConnectionState::Disconnecting;
        break;
    }
    owner_.state_ = state;
  }

  void Warn(const std::string& text) const {
    wire::Log(wire::LogLevel::NetworkWarning, "HubConnection [" + options_.logName + "]:: " + text);
  }

  HubConnection& owner_;
  // A reference into the owner, so it must not be used after the owner is destroyed.
  const HubConnectionOptions& options_;
  // Shared with the owner and guarded by its own mutex; the worker's share keeps the table alive
  // when a callback destroys the owner.
  std::shared_ptr<Callbacks> callbacks_;
  RecordBuffer buffer_;
  std::vector<std::string> records_;
  QNetworkAccessManager* network_;
  // Set only while a negotiation is in flight; OnNegotiated compares against it to spot stale
  // replies.
  QNetworkReply* reply_ = nullptr;
  QWebSocket* socket_ = nullptr;
  QTimer keepAlive_, serverTimeout_, handshakeTimer_, reconnectTimer_, closeGuard_;
  Phase phase_ = Phase::Idle;
  QUrl url_;
  std::vector<std::pair<QByteArray, QByteArray>> headers_;
  int redirects_ = 0;
  std::string lastSocketError_;
  // Held from Start until the first outcome, then cleared.
  StartCallback startCallback_;
  std::vector<std::function<void()>> stopDone_;
  std::unordered_map<std::string, InvokeCallback> pending_;
  // Not reset by a reconnect, so an id from an earlier socket cannot match a newer call.
  std::uint64_t nextInvocationId_ = 0;
  std::optional<std::string> closeError_;
  bool closeAllowsReconnect_ = false;
  // True from a loss until the connection is back, given up or stopped.
  bool reconnecting_ = false;
  int retryCount_ = 0;
  std::string reconnectReason_;
  QElapsedTimer lostAt_;
};

// ---------------------------------------------------------------------------------------------
// The worker thread: the worker is made, run and destroyed inside it.

namespace {

// Makes its object inside run(), so that the object belongs to the new thread, and deletes it
// there once the event loop ends. WaitForObject blocks until the factory has returned; the
// semaphore is released once, so it may be called once.
class HubThread : public QThread {
 public:
  using Factory = std::function<QObject*()>;
  explicit HubThread(Factory factory) : factory_(std::move(factory)) {}
  QObject* WaitForObject() {
    ready_.acquire();
    return object_;
  }

 protected:
  void run() override {
    object_ = factory_();
    ready_.release();
    exec();
    delete object_;
    object_ = nullptr;
  }

 private:
  Factory factory_;
  QObject* object_ = nullptr;
  QSemaphore ready_;
};

}  // namespace

HubConnection::HubConnection(HubConnectionOptions options)
    : options_(std::move(options)), callbacks_(std::make_shared<Callbacks>()) {
  // The factory reads this object from the new thread, so the options and callback table are
  // initialised before it starts. Waiting for the object means worker_ is set before any method
  // can post to it.
  auto* thread = new HubThread([this]() -> QObject* { return new Worker(*this); });
  thread->setObjectName(QStringLiteral("hub-") + QString::fromStdString(options_.logName));
  thread_ = thread;
  thread->start();
  worker_ = static_cast<Worker*>(thread->WaitForObject());
}

HubConnection::~HubConnection() {
  // A blocking call from the worker thread to itself would deadlock, so shutdown runs directly.
  // The event loop ends after the current callback returns, run() deletes the worker, and the
  // thread object deletes itself once finished.
  if (QThread::currentThread() == thread_) {
    // From one of its own callbacks: no waiting for itself; the thread ends on its own.
    worker_->Shutdown();
    QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    thread_->quit();
    return;
  }
  // Blocks until Shutdown has run, after any actions queued earlier. The worker cannot touch this
  // object once the destructor returns.
  QMetaObject::invokeMethod(
      worker_, [worker = worker_] { worker->Shutdown(); }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
  delete thread_;
}

// Queues even when called from the worker thread, so actions run in posting order and never inside
// the callback that posted them.
void HubConnection::Post(std::function<void(Worker&)> action) {
  QMetaObject::invokeMethod(
      worker_, [worker = worker_, action = std::move(action)] { action(*worker); }, Qt::QueuedConnection);
}

void HubConnection::On(const std::string& target, Handler handler) {
  // An empty handler would throw on every matching message, so it is not stored. Several handlers
  // for one target run in the order they were added.
  if (!handler) return;
  std::lock_guard lock(callbacks_->mutex);
  callbacks_->handlers[Lower(target)].push_back(std::move(handler));
}

void HubConnection::OnClosed(ErrorCallback callback) {
  // One slot, not a list: a new callback replaces the old one, and an empty one switches the
  // notice off.
  std::lock_guard lock(callbacks_->mutex);
  callbacks_->closed = std::move(callback);
}

void HubConnection::OnReconnecting(ErrorCallback callback) {
  std::lock_guard lock(callbacks_->mutex);
  callbacks_->reconnecting = std::move(callback);
}

void HubConnection::OnReconnected(ReconnectedCallback callback) {
  std::lock_guard lock(callbacks_->mutex);
  callbacks_->reconnected = std::move(callback);
}

void HubConnection::Start(StartCallback done) {
  // The lambda is mutable so that `done` can be moved on to the worker; without it the captured
  // copy would be const.
  Post([done = std::move(done)](Worker& worker) mutable { worker.Start(std::move(done)); });
}

void HubConnection::Stop(std::function<void()> done) {
  Post([done = std::move(done)](Worker& worker) mutable { worker.Stop(std::move(done)); });
}

void HubConnection::Invoke(const std::string& method, Json arguments, InvokeCallback done) {
  // Method and arguments are owned by the posted action, as the caller's values may be gone when
  // it runs.
  Post([method, arguments = std::move(arguments), done = std::move(done)](Worker& worker) mutable {
    worker.Invoke(method, arguments, std::move(done));
  });
}

void HubConnection::Send(const std::string& method, Json arguments, ErrorCallback done) {
  Post([method, arguments = std::move(arguments), done = std::move(done)](Worker& worker) {
    worker.Send(method, arguments, done);
  });
}

std::string HubConnection::ConnectionId() const {
  // Returns a copy made under the lock, since the worker may replace or clear the id at any
  // moment.
  std::lock_guard lock(idMutex_);
  return connectionId_;
}

}  // namespace dana::hubs
