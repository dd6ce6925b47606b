#pragma once

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "http/HttpTypes.h"

namespace dana::server {

// What a WebSocket upgrade handler takes over: the connection, any bytes already read past
// the request, and the upgrade request itself. The HTTP session is finished once it is handed on.
// (Apart from Router.h, so that endpoint files do not compile Beast's headers.)
struct UpgradeContext {
  boost::beast::tcp_stream stream;
  boost::beast::flat_buffer buffer;
  boost::beast::http::request<boost::beast::http::string_body> request;
  HttpRequest info;
};

}  // namespace dana::server
