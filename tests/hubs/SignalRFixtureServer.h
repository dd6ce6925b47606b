#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hubs/HubProtocol.h"
#include "wire/Record.h"

class QTcpServer;
class QTcpSocket;
class QWebSocket;
class QWebSocketServer;

namespace dana::hubs::test {

// One HTTP request as the fixture saw it (the negotiate POST or the WebSocket upgrade GET).
struct SeenRequest {
  QByteArray method;
  QByteArray path;   // without the query
  QByteArray query;  // raw, after "?"
  QList<QPair<QByteArray, QByteArray>> headers;

  QByteArray Header(const QByteArray& name) const;  // first of that name, any case; null if none
  QString QueryValue(const QString& key) const;     // decoded
};

// A SignalR hub server for tests, on 127.0.0.1: the negotiate POST and the WebSocket upgrade
// on the same port (QTcpServer, the upgrade handed to QWebSocketServer::handleConnection), the
// JSON protocol's handshake, completions for the client's invocations, and whatever a test wants
// to push: invocations, raw (even malformed) frames, pings, close messages, a dropped socket.
// It runs on the test thread's event loop, so a test pumps events while it waits.
class SignalRFixtureServer : public QObject {
 public:
  enum class NegotiateMode {
    Accept,        // version 1 answer with a connection token
    Unauthorized,  // HTTP 401
    ErrorAnswer,   // 200 with {"error": ...}
    NoWebSockets,  // only long polling offered
    Drop,          // the TCP connection is closed without an answer
  };

  explicit SignalRFixtureServer(QObject* parent = nullptr);
  ~SignalRFixtureServer() override;

  // Listens on 127.0.0.1 (port 0: a free one). Returns false when that fails.
  bool Start(quint16 port = 0);
  // Stops listening and drops every connection.
  void Stop();
  quint16 Port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  QString Url(const QString& path) const;

  // --- Behaviour
  void SetNegotiateMode(NegotiateMode mode) { negotiateMode_ = mode; }
  // A handshake answered with this error (and the socket then closed).
  void SetHandshakeError(std::optional<std::string> error) { handshakeError_ = std::move(error); }
  // The upgrade answered with this HTTP status instead of 101 (0: accepted).
  void SetUpgradeStatus(int status) { upgradeStatus_ = status; }
  // Invocations of `method` (with an id) are completed with this error.
  void SetCompletionError(const std::string& method, const std::string& error) {
    completionErrors_[method] = error;
  }
  // Completes the client's invocations at all (default true).
  void SetAnswerInvocations(bool answer) { answerInvocations_ = answer; }

  // --- What was seen
  const std::vector<SeenRequest>& NegotiateRequests() const { return negotiates_; }
  const std::vector<SeenRequest>& UpgradeRequests() const { return upgrades_; }
  std::vector<std::string> HandshakeRequests() const { return handshakes_; }
  // Connections whose handshake succeeded, ever / still open.
  int HandshakeCount() const { return handshakeCount_; }
  int OpenConnectionCount() const;
  // Every hub message the clients sent after their handshakes, in arrival order.
  const std::vector<wire::Json>& Received() const { return received_; }
  std::vector<wire::Json> ReceivedOfType(MessageType type) const;
  // The connection id and token of the last negotiate answer.
  std::string LastConnectionId() const { return lastConnectionId_; }

  // --- Pushing, to the newest open connection (false when there is none)
  bool Push(const std::string& target, const wire::Json& arguments);
  bool PushWithId(const std::string& invocationId, const std::string& target, const wire::Json& arguments);
  bool SendRaw(const std::string& text);  // one WebSocket text message, as is
  bool SendPing();
  bool CloseWithError(const std::string& error, bool allowReconnect = false);
  bool CloseClean();  // a close message without error, then the WebSocket close
  bool Drop();        // the TCP connection is cut (no close frame)

 private:
  struct HttpPeer;
  struct HubPeer;
  void OnNewTcpConnection();
  void OnHttpData(QTcpSocket* socket);
  void OnWebSocket();
  void OnHubText(HubPeer* peer, const QByteArray& data);
  HubPeer* Newest();
  void Reply(QTcpSocket* socket, int status, const QByteArray& body, bool close = false);

  QTcpServer* tcp_ = nullptr;
  QWebSocketServer* ws_ = nullptr;
  quint16 port_ = 0;
  NegotiateMode negotiateMode_ = NegotiateMode::Accept;
  std::optional<std::string> handshakeError_;
  int upgradeStatus_ = 0;
  bool answerInvocations_ = true;
  std::map<std::string, std::string> completionErrors_;
  std::vector<SeenRequest> negotiates_;
  std::vector<SeenRequest> upgrades_;
  std::vector<std::string> handshakes_;
  std::vector<std::unique_ptr<HubPeer>> peers_;
  std::vector<wire::Json> received_;
  std::map<std::string, std::string> tokens_;  // connection token -> connection id
  std::string lastConnectionId_;
  int handshakeCount_ = 0;
  int nextConnection_ = 0;
};

}  // namespace dana::hubs::test
