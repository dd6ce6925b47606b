#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rest/ResponsePacket.h"

namespace dana::server::testing {

struct TestResponse {
  unsigned status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;

  // The body read as the client reads it: the envelope record.
  rest::ResponsePacket Envelope() const;
  // The body as a JSON document (discarded when it is not JSON).
  nlohmann::json Json() const;
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// A small blocking HTTP/1.1 client on 127.0.0.1 (Boost.Beast), one connection per request.
class TestClient {
 public:
  explicit TestClient(uint16_t port) : port_(port) {}

  TestResponse Get(const std::string& target, const Headers& headers = {}) const;
  TestResponse Head(const std::string& target) const;
  TestResponse Post(const std::string& target, const std::string& body, const Headers& headers = {}) const;
  TestResponse Send(const std::string& method, const std::string& target, const std::string& body,
                    const Headers& headers) const;

  // Writes raw bytes, then reads until the server closes the connection or `wait` passes;
  // returns what came back (empty when the server closed without answering).
  std::string Raw(const std::string& bytes, std::chrono::milliseconds wait) const;

 private:
  uint16_t port_;
};

}  // namespace dana::server::testing
