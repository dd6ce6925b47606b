#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace dana::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the fixture received it.
struct RecordedRequest {
  QByteArray method;   // "GET", "POST", "HEAD", ...
  QByteArray target;   // path with its query, exactly as sent ("/api/v1/X?a=%2B")
  HeaderList headers;  // in the order they arrived, names and values as sent
  QByteArray body;

  // The path without its query.
  QByteArray Path() const;
  // The raw query (after "?"), empty when there is none.
  QByteArray Query() const;
  // The first header of that name (compared without regard to case), or a null array.
  QByteArray Header(const QByteArray& name) const;
  bool HasHeader(const QByteArray& name) const;
  // The header names in arrival order.
  QList<QByteArray> HeaderNames() const;
};

// What the fixture answers to one request.
struct FixtureReply {
  int status = 200;
  QByteArray reason;   // empty: a standard phrase for the status
  HeaderList headers;  // extra headers; Content-Length is always added
  QByteArray body;
  int delayMs = 0;    // wait this long (real time) before answering
  bool drop = false;  // close the connection instead of answering

  static FixtureReply Json(int status, const QByteArray& body, int delayMs = 0);
  static FixtureReply Text(int status, const QByteArray& body, const QByteArray& contentType = "text/plain");
  static FixtureReply Dropped();
  // Never answers while the test runs (the connection stays open until the server stops).
  static FixtureReply Hang();
};

// A small real HTTP/1.1 server on 127.0.0.1 for tests: answers each request with the next
// queued reply (or the handler's, or the default), records every request it got, and keeps
// connections alive the way a real server does. Single-threaded: it runs on the thread's event
// loop, so a test pumps events while it waits.
class HttpFixtureServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<FixtureReply(const RecordedRequest&)>;

  explicit HttpFixtureServer(QObject* parent = nullptr);
  ~HttpFixtureServer() override;

  // Listens on 127.0.0.1 at a free port. Returns false when that fails.
  bool Start();
  void Stop();
  quint16 Port() const;
  // "http://127.0.0.1:PORT", no trailing slash.
  QString BaseUrl() const;

  // Replies are taken from the queue first, then from the handler, then the default.
  void Enqueue(FixtureReply reply);
  void SetHandler(Handler handler);
  void SetDefaultReply(FixtureReply reply);

  const std::vector<RecordedRequest>& Requests() const { return requests_; }
  std::size_t RequestCount() const { return requests_.size(); }
  const RecordedRequest& LastRequest() const { return requests_.back(); }
  void ClearRequests() { requests_.clear(); }

 signals:
  void RequestReceived();

 private:
  struct Connection;
  void OnNewConnection();
  void OnReadyRead(Connection* connection);
  void Respond(Connection* connection, const RecordedRequest& request, const FixtureReply& reply);
  void Forget(Connection* connection);
  bool Alive(const Connection* connection) const;
  FixtureReply NextReply(const RecordedRequest& request);

  QTcpServer* server_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::deque<FixtureReply> queue_;
  Handler handler_;
  FixtureReply default_ = FixtureReply::Json(200, R"({"Message":null,"Code":0,"Model":null})");
  std::vector<RecordedRequest> requests_;
};

}  // namespace dana::test
