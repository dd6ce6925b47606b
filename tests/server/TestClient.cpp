/*
 * Sends one HTTP request over a new loopback connection, waits for the answer and returns it as
 * plain data. Get, Head and Post only fill in the arguments of Send, which builds the request,
 * reads the response and copies it into a TestResponse. Raw goes round the HTTP layer and writes
 * the given bytes unchanged, for requests that Beast wouldn't build. Nothing is kept between calls
 * except the port.
 */
#include "TestClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>

namespace dana::server::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

rest::ResponsePacket TestResponse::Envelope() const {
  return wire::FromJsonText<rest::ResponsePacket>(body).value;
}

// With exceptions turned off, text that isn't JSON gives a discarded value, which the caller can
// test with is_discarded().
nlohmann::json TestResponse::Json() const {
  return nlohmann::json::parse(body, nullptr, false);
}

TestResponse TestClient::Get(const std::string& target, const Headers& headers) const {
  return Send("GET", target, "", headers);
}

TestResponse TestClient::Head(const std::string& target) const {
  return Send("HEAD", target, "", {});
}

TestResponse TestClient::Post(const std::string& target, const std::string& body,
                              const Headers& headers) const {
  return Send("POST", target, body, headers);
}

TestResponse TestClient::Send(const std::string& method, const std::string& target, const std::string& body,
                              const Headers& headers) const {
  asio::io_context ioc;
  beast::tcp_stream stream(ioc);
  stream.expires_after(std::chrono::seconds(30));
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));

  http::request<http::string_body> request(http::string_to_verb(method), target, 11);
  request.set(http::field::host, "127.0.0.1");
  if (method != "GET" && method != "HEAD") {
    request.set(http::field::content_type, "application/json; charset=UTF-8");
  }
  // Set after the defaults, so a caller can replace the host or the content type; set() overwrites
  // a field of the same name.
  for (const auto& [name, value] : headers) request.set(name, value);
  request.body() = body;
  // Derives Content-Length from the body, so the body has to be in place first.
  request.prepare_payload();
  http::write(stream, request);

  beast::flat_buffer buffer;
  http::response_parser<http::string_body> parser;
  // A body above 16 MiB makes the read fail with an exception.
  parser.body_limit(16 * 1024 * 1024);
  // An answer to HEAD may announce a Content-Length but carries no body; without this the parser
  // would wait for bytes that never come.
  if (method == "HEAD") parser.skip(true);
  http::read(stream, buffer, parser);
  auto& message = parser.get();

  TestResponse response;
  response.status = message.result_int();
  for (const auto& field : message) {
    std::string name(field.name_string());
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Of several headers with the same name only the last is kept.
    response.headers[name] = std::string(field.value());
  }
  response.body = message.body();
  beast::error_code ec;
  // The server may have closed the connection already, so an error here is ignored.
  stream.socket().shutdown(tcp::socket::shutdown_both, ec);
  return response;
}

std::string TestClient::Raw(const std::string& bytes, std::chrono::milliseconds wait) const {
  asio::io_context ioc;
  beast::tcp_stream stream(ioc);
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port_));
  asio::write(stream, asio::buffer(bytes));
  std::string received;
  char chunk[4096];
  stream.expires_after(wait);
  for (;;) {
    beast::error_code ec;
    const std::size_t n = stream.read_some(asio::buffer(chunk), ec);
    received.append(chunk, n);
    if (ec) break;
  }
  return received;
}

}  // namespace dana::server::testing
