/*
 * Plays an HTTP server on loopback for tests: it records each request and answers with replies
 * prepared beforehand. A new socket gets a Connection record, OnReadyRead gathers its bytes and
 * cuts complete requests out of them, NextReply chooses the answer, and Respond writes it at once
 * or after a delay. The list connections_ owns the records and decides which are still alive.
 * Everything runs on Qt signals and timers, so the thread needs a running event loop.
 */
#include "HttpFixtureServer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace dana::test {

namespace {

QByteArray ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "Status";
  }
}

// Statuses that never carry a body (RFC 9110).
bool StatusHasNoBody(int status) {
  return status == 204 || status == 304 || (status >= 100 && status < 200);
}

}  // namespace

// The target is split at the first '?': "/a?b=1" gives the path "/a" and the query "b=1".
QByteArray RecordedRequest::Path() const {
  const int q = target.indexOf('?');
  return q < 0 ? target : target.left(q);
}

QByteArray RecordedRequest::Query() const {
  const int q = target.indexOf('?');
  return q < 0 ? QByteArray() : target.mid(q + 1);
}

// Returns the first match, ignoring case. A missing header and an empty one both give an empty
// value; HasHeader tells them apart.
QByteArray RecordedRequest::Header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

bool RecordedRequest::HasHeader(const QByteArray& name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// Names keep the order and spelling in which they arrived, repeats included.
QList<QByteArray> RecordedRequest::HeaderNames() const {
  QList<QByteArray> names;
  for (const auto& h : headers) names.push_back(h.first);
  return names;
}

FixtureReply FixtureReply::Json(int status, const QByteArray& body, int delayMs) {
  FixtureReply reply;
  reply.status = status;
  reply.headers = {{"Content-Type", "application/json; charset=utf-8"}};
  reply.body = body;
  reply.delayMs = delayMs;
  return reply;
}

FixtureReply FixtureReply::Text(int status, const QByteArray& body, const QByteArray& contentType) {
  FixtureReply reply;
  reply.status = status;
  reply.headers = {{"Content-Type", contentType}};
  reply.body = body;
  return reply;
}

FixtureReply FixtureReply::Dropped() {
  FixtureReply reply;
  reply.drop = true;
  return reply;
}

// The reply is due after 600000 ms, ten minutes, so in practice a client runs into its own timeout
// first. Once the connection is closed, nothing is sent.
FixtureReply FixtureReply::Hang() {
  FixtureReply reply;
  reply.delayMs = 10 * 60 * 1000;
  return reply;
}

// The signal handlers and timers hold plain pointers to this record, so it stays at one address in
// a unique_ptr until Forget or Stop removes it. The QPointer turns null when Qt deletes the
// socket.
struct HttpFixtureServer::Connection {
  QPointer<QTcpSocket> socket;
  QByteArray buffer;
  bool busy = false;  // a reply is being delayed; later requests wait in the buffer
};

HttpFixtureServer::HttpFixtureServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
  connect(server_, &QTcpServer::newConnection, this, &HttpFixtureServer::OnNewConnection);
}

HttpFixtureServer::~HttpFixtureServer() {
  Stop();
}

bool HttpFixtureServer::Start() {
  // Port 0 lets the system choose a free port, so Port and BaseUrl are useful only after this has
  // succeeded.
  return server_->listen(QHostAddress::LocalHost, 0);
}

void HttpFixtureServer::Stop() {
  server_->close();
  // The records are moved out first, so a call to Alive from now on finds none of them and a
  // delayed reply that comes due does nothing.
  auto connections = std::move(connections_);
  connections_.clear();
  for (auto& c : connections) {
    if (c->socket) {
      // Without this, abort() would emit disconnected and call Forget in the middle of the loop.
      c->socket->disconnect(this);
      c->socket->abort();
      c->socket->deleteLater();
    }
  }
}

quint16 HttpFixtureServer::Port() const {
  return server_->serverPort();
}

QString HttpFixtureServer::BaseUrl() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

void HttpFixtureServer::Enqueue(FixtureReply reply) {
  queue_.push_back(std::move(reply));
}

void HttpFixtureServer::SetHandler(Handler handler) {
  handler_ = std::move(handler);
}

void HttpFixtureServer::SetDefaultReply(FixtureReply reply) {
  default_ = std::move(reply);
}

// Queued replies come first and are used up in order, whichever connection asks. Then comes the
// handler, if one is set, and last the default reply, which can be given any number of times.
FixtureReply HttpFixtureServer::NextReply(const RecordedRequest& request) {
  if (!queue_.empty()) {
    FixtureReply reply = std::move(queue_.front());
    queue_.pop_front();
    return reply;
  }
  if (handler_) return handler_(request);
  return default_;
}

void HttpFixtureServer::OnNewConnection() {
  // One signal may stand for several waiting connections, so all of them are taken.
  while (QTcpSocket* socket = server_->nextPendingConnection()) {
    auto connection = std::make_unique<Connection>();
    connection->socket = socket;
    Connection* raw = connection.get();
    connections_.push_back(std::move(connection));
    connect(socket, &QTcpSocket::readyRead, this, [this, raw] { OnReadyRead(raw); });
    connect(socket, &QTcpSocket::disconnected, this, [this, raw] { Forget(raw); });
  }
}

// Only compares the pointer and never follows it, so it can be asked about a record that has
// already been removed.
bool HttpFixtureServer::Alive(const Connection* connection) const {
  return std::any_of(connections_.begin(), connections_.end(),
                     [connection](const auto& c) { return c.get() == connection; });
}

// May be called twice for one connection: the second call finds nothing and returns.
void HttpFixtureServer::Forget(Connection* connection) {
  auto it = std::find_if(connections_.begin(), connections_.end(),
                         [connection](const auto& c) { return c.get() == connection; });
  if (it == connections_.end()) return;
  // Deleted later, not at once, because this usually runs inside a signal of that very socket.
  if ((*it)->socket) (*it)->socket->deleteLater();
  connections_.erase(it);
}

void HttpFixtureServer::OnReadyRead(Connection* connection) {
  if (!connection->socket) return;
  connection->buffer += connection->socket->readAll();
  // One read may bring part of a request or several at once. The loop answers complete ones in
  // order and stops when the rest is incomplete or a reply is being delayed.
  while (!connection->busy) {
    QByteArray& buffer = connection->buffer;
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    RecordedRequest request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
      const int colon = line.indexOf(':');
      // Skips lines without a colon or with nothing before it.
      if (colon <= 0) continue;
      QByteArray name = line.left(colon);
      // Leading blanks are syntax; trailing ones are kept so a test sees the value as sent.
      QByteArray value = line.mid(colon + 1);
      while (value.startsWith(' ') || value.startsWith('\t')) value.remove(0, 1);
      // The value is trimmed only for the number; the recorded header keeps its trailing blanks.
      // Without this header, or with unreadable text, the length is 0 and the request has no body.
      if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
        contentLength = value.trimmed().toLongLong();
      request.headers.push_back({std::move(name), std::move(value)});
    }
    // The 4 is the blank line "\r\n\r\n". With headerEnd at 60 and a length of 5, the request
    // takes 69 bytes.
    const qsizetype total = headerEnd + 4 + contentLength;
    // Nothing has been removed yet, so the next read parses the headers again from the start.
    if (buffer.size() < total) return;  // the body is still arriving
    request.body = buffer.mid(headerEnd + 4, contentLength);
    // Bytes past this request belong to the next one and stay in the buffer.
    buffer.remove(0, total);

    requests_.push_back(request);
    // The reply is chosen before the signal goes out, so one that a slot enqueues serves the next
    // request, not this one.
    FixtureReply reply = NextReply(request);
    emit RequestReceived();
    if (!connection->socket) return;  // a slot stopped the server

    if (reply.drop) {
      // abort() can emit disconnected right away and remove the record through Forget, so the
      // record isn't used after this; the call below then only compares the pointer.
      connection->socket->abort();
      Forget(connection);
      return;
    }
    if (reply.delayMs > 0) {
      // Holds back later requests on this connection, so replies keep the order of the requests.
      connection->busy = true;
      QPointer<QTcpSocket> socket = connection->socket;
      QTimer::singleShot(reply.delayMs, this, [this, socket, connection, request, reply] {
        // Closed meanwhile: the connection record is gone too.
        if (!socket || !Alive(connection)) return;
        connection->busy = false;
        Respond(connection, request, reply);
        // Requests that came in during the delay are already in the buffer and may cause no
        // further readyRead, so they are picked up here.
        OnReadyRead(connection);
      });
      return;
    }
    Respond(connection, request, reply);
  }
}

void HttpFixtureServer::Respond(Connection* connection, const RecordedRequest& request,
                                const FixtureReply& reply) {
  if (!connection->socket) return;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' +
                   (reply.reason.isEmpty() ? ReasonPhrase(reply.status) : reply.reason) + "\r\n";
  for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
  const bool noBody = StatusHasNoBody(reply.status);
  // Added here for each status that may have a body, so a reply's own headers shouldn't contain
  // it.
  if (!noBody) out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
  out += "\r\n";
  // HEAD gets the same headers as GET, including the length of the body, but not the body itself.
  if (!noBody && request.method != "HEAD") out += reply.body;
  connection->socket->write(out);
  connection->socket->flush();
}

}  // namespace dana::test
