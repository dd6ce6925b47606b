#include "SignalRFixtureServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

namespace dana::hubs::test {

using wire::Json;

QByteArray SeenRequest::Header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

QString SeenRequest::QueryValue(const QString& key) const {
  return QUrlQuery(QString::fromUtf8(query)).queryItemValue(key, QUrl::FullyDecoded);
}

struct SignalRFixtureServer::HubPeer {
  QWebSocket* socket = nullptr;
  bool open = true;
  bool handshaken = false;
  RecordBuffer buffer;
};

SignalRFixtureServer::SignalRFixtureServer(QObject* parent) : QObject(parent) {}

SignalRFixtureServer::~SignalRFixtureServer() {
  Stop();
}

bool SignalRFixtureServer::Start(quint16 port) {
  Stop();
  tcp_ = new QTcpServer(this);
  ws_ = new QWebSocketServer(QStringLiteral("fixture"), QWebSocketServer::NonSecureMode, this);
  connect(ws_, &QWebSocketServer::newConnection, this, [this] { OnWebSocket(); });
  connect(tcp_, &QTcpServer::newConnection, this, [this] { OnNewTcpConnection(); });
  if (!tcp_->listen(QHostAddress::LocalHost, port)) return false;
  port_ = tcp_->serverPort();
  return true;
}

void SignalRFixtureServer::Stop() {
  for (auto& peer : peers_) {
    if (peer->socket && peer->open) {
      peer->socket->disconnect(this);
      peer->socket->abort();
    }
    peer->open = false;
  }
  if (tcp_) {
    tcp_->close();
    for (QTcpSocket* socket : tcp_->findChildren<QTcpSocket*>()) socket->abort();
    delete tcp_;
    tcp_ = nullptr;
  }
  if (ws_) {
    ws_->close();
    delete ws_;
    ws_ = nullptr;
  }
}

QString SignalRFixtureServer::Url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1").arg(port_) + path;
}

int SignalRFixtureServer::OpenConnectionCount() const {
  int count = 0;
  for (const auto& peer : peers_) count += (peer->open && peer->handshaken) ? 1 : 0;
  return count;
}

std::vector<Json> SignalRFixtureServer::ReceivedOfType(MessageType type) const {
  std::vector<Json> out;
  for (const Json& m : received_) {
    if (m.is_object() && m.value("type", 0) == static_cast<int>(type)) out.push_back(m);
  }
  return out;
}

void SignalRFixtureServer::OnNewTcpConnection() {
  while (tcp_ && tcp_->hasPendingConnections()) {
    QTcpSocket* socket = tcp_->nextPendingConnection();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnHttpData(socket); });
  }
}

void SignalRFixtureServer::Reply(QTcpSocket* socket, int status, const QByteArray& body, bool close) {
  QByteArray reason = status == 200   ? "OK"
                      : status == 401 ? "Unauthorized"
                      : status == 404 ? "Not Found"
                                      : "Error";
  QByteArray response =
      "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
      "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n" +
      (close ? QByteArray("Connection: close\r\n") : QByteArray()) + "\r\n" + body;
  socket->write(response);
  socket->flush();
  if (close) socket->disconnectFromHost();
}

void SignalRFixtureServer::OnHttpData(QTcpSocket* socket) {
  for (;;) {
    // Peek first: an upgrade request must stay unread for QWebSocketServer.
    const QByteArray data = socket->peek(socket->bytesAvailable());
    const int headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) {
      if (data.size() > 64 * 1024) socket->abort();
      return;
    }
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    SeenRequest request;
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const int q = target.indexOf('?');
    request.path = q < 0 ? target : target.left(q);
    request.query = q < 0 ? QByteArray() : target.mid(q + 1);
    qsizetype contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      const int colon = line.indexOf(':');
      if (colon <= 0) continue;
      const QByteArray name = line.left(colon).trimmed();
      const QByteArray value = line.mid(colon + 1).trimmed();
      request.headers.append({name, value});
      if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) contentLength = value.toLongLong();
    }

    if (request.method == "GET" && request.Header("Upgrade").toLower().contains("websocket")) {
      upgrades_.push_back(request);
      if (upgradeStatus_ != 0) {
        socket->readAll();
        Reply(socket, upgradeStatus_, "{}", true);
        return;
      }
      if (tokens_.count(request.QueryValue(QStringLiteral("id")).toStdString()) == 0) {
        socket->readAll();
        Reply(socket, 404, "{}", true);
        return;
      }
      socket->disconnect(this);
      ws_->handleConnection(socket);
      return;
    }

    if (data.size() < headEnd + 4 + contentLength) return;  // the body is still on its way
    socket->read(headEnd + 4 + contentLength);
    if (request.method == "POST" && request.path.endsWith("/negotiate")) {
      negotiates_.push_back(request);
      switch (negotiateMode_) {
        case NegotiateMode::Accept: {
          const int n = ++nextConnection_;
          const std::string id = "connection-" + std::to_string(n);
          const std::string token = "token-" + std::to_string(n) + "+/=";  // needs escaping in a URL
          tokens_[token] = id;
          lastConnectionId_ = id;
          Json answer = {
              {"connectionId", id},
              {"connectionToken", token},
              {"negotiateVersion", 1},
              {"availableTransports",
               Json::array({{{"transport", "WebSockets"}, {"transferFormats", {"Text", "Binary"}}}})}};
          Reply(socket, 200, QByteArray::fromStdString(answer.dump()));
          break;
        }
        case NegotiateMode::Unauthorized:
          Reply(socket, 401, "");
          break;
        case NegotiateMode::ErrorAnswer:
          Reply(socket, 200, R"({"error":"This connection is not allowed."})");
          break;
        case NegotiateMode::NoWebSockets:
          Reply(socket, 200,
                R"({"connectionId":"x","connectionToken":"y","negotiateVersion":1,)"
                R"("availableTransports":[{"transport":"LongPolling","transferFormats":["Text"]}]})");
          break;
        case NegotiateMode::Drop:
          socket->abort();
          return;
      }
    } else {
      Reply(socket, 404, "{}");
    }
    if (socket->bytesAvailable() == 0) return;
  }
}

void SignalRFixtureServer::OnWebSocket() {
  while (ws_ && ws_->hasPendingConnections()) {
    QWebSocket* socket = ws_->nextPendingConnection();
    socket->setParent(this);
    peers_.push_back(std::make_unique<HubPeer>());
    HubPeer* peer = peers_.back().get();
    peer->socket = socket;
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, peer](const QString& text) { OnHubText(peer, text.toUtf8()); });
    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this, peer](const QByteArray& data) { OnHubText(peer, data); });
    connect(socket, &QWebSocket::disconnected, this, [peer] { peer->open = false; });
  }
}

void SignalRFixtureServer::OnHubText(HubPeer* peer, const QByteArray& data) {
  std::vector<std::string> records;
  peer->buffer.Append(std::string_view(data.constData(), static_cast<std::size_t>(data.size())), records);
  for (const std::string& record : records) {
    if (!peer->handshaken) {
      handshakes_.push_back(record);
      if (handshakeError_) {
        peer->socket->sendTextMessage(QString::fromStdString(WriteHandshakeResponse(handshakeError_)));
        peer->socket->close();
        return;
      }
      peer->socket->sendTextMessage(QString::fromStdString(WriteHandshakeResponse()));
      peer->handshaken = true;
      ++handshakeCount_;
      continue;
    }
    std::optional<Json> message = wire::ParseJsonText(record);
    if (!message) continue;
    received_.push_back(*message);
    if (!answerInvocations_ || message->value("type", 0) != static_cast<int>(MessageType::Invocation))
      continue;
    auto id = message->find("invocationId");
    if (id == message->end() || !id->is_string()) continue;
    const std::string target = message->value("target", "");
    auto error = completionErrors_.find(target);
    peer->socket->sendTextMessage(QString::fromStdString(WriteCompletion(
        id->get<std::string>(),
        error == completionErrors_.end() ? std::nullopt : std::optional<std::string>(error->second))));
  }
}

SignalRFixtureServer::HubPeer* SignalRFixtureServer::Newest() {
  for (auto it = peers_.rbegin(); it != peers_.rend(); ++it) {
    if ((*it)->open && (*it)->handshaken) return it->get();
  }
  return nullptr;
}

bool SignalRFixtureServer::Push(const std::string& target, const Json& arguments) {
  return SendRaw(WriteInvocation(std::nullopt, target, arguments));
}

bool SignalRFixtureServer::PushWithId(const std::string& invocationId, const std::string& target,
                                      const Json& arguments) {
  return SendRaw(WriteInvocation(invocationId, target, arguments));
}

bool SignalRFixtureServer::SendRaw(const std::string& text) {
  HubPeer* peer = Newest();
  if (!peer) return false;
  peer->socket->sendTextMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  peer->socket->flush();
  return true;
}

bool SignalRFixtureServer::SendPing() {
  return SendRaw(WritePing());
}

bool SignalRFixtureServer::CloseWithError(const std::string& error, bool allowReconnect) {
  HubPeer* peer = Newest();
  if (!peer || !SendRaw(WriteClose(error, allowReconnect))) return false;
  peer->socket->close();
  return true;
}

bool SignalRFixtureServer::CloseClean() {
  HubPeer* peer = Newest();
  if (!peer || !SendRaw(WriteClose())) return false;
  peer->socket->close();
  return true;
}

bool SignalRFixtureServer::Drop() {
  HubPeer* peer = Newest();
  if (!peer) return false;
  peer->socket->abort();
  peer->open = false;
  return true;
}

}  // namespace dana::hubs::test
