/*
 * Looks a request up in a two-level table, by path key and then by method, and turns failures into
 * envelope responses. Registration and lookup both pass the path through Key, so they agree on
 * case and trailing slashes. The tables have no lock, so registration must be finished before
 * requests are handled on other threads.
 */
#include "http/Router.h"

#include <cctype>

#include "http/Envelope.h"
#include "wire/Log.h"

namespace dana::server {

// The root "/" keeps its slash, because at least one character is left.
std::string Router::Key(const std::string& path) {
  std::string key;
  key.reserve(path.size());
  for (char c : path) key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // "/api/v1/Auth/Login/" and "/api/v1/Auth/Login" are the same path.
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key;
}

void Router::Add(const std::string& method, const std::string& path, Handler handler) {
  // Adding the same method and path again replaces the earlier handler.
  routes_[Key(path)][method] = std::move(handler);
}

void Router::AddUpgrade(const std::string& path, UpgradeHandler handler) {
  upgrades_[Key(path)] = std::move(handler);
}

// The pointer leads into the map: adding other paths leaves it valid, but AddUpgrade for the same
// path replaces the handler behind it.
const Router::UpgradeHandler* Router::FindUpgrade(const std::string& path) const {
  auto it = upgrades_.find(Key(path));
  return it == upgrades_.end() ? nullptr : &it->second;
}

HttpResponse Router::Handle(const HttpRequest& request) const {
  auto path = routes_.find(Key(request.path));
  if (path == routes_.end()) {
    return EnvelopeResponse(404, ResultCode::NotFound, "No endpoint at " + request.path);
  }
  // The conditional yields a temporary string, which this reference keeps alive to the end of the
  // function.
  const std::string& method = request.method == "HEAD" ? std::string("GET") : request.method;
  auto handler = path->second.find(method);
  if (handler == path->second.end()) {
    std::string allowed;
    for (const auto& [name, _] : path->second) allowed += (allowed.empty() ? "" : ", ") + name;
    HttpResponse response =
        EnvelopeResponse(405, ResultCode::GeneralError, request.path + " does not accept " + request.method);
    response.headers.emplace_back("Allow", allowed);
    return response;
  }
  try {
    return handler->second(request);
  } catch (const ApiError& e) {
    return EnvelopeResponse(e.status, e.code, std::string(e.what()));
  } catch (const std::exception& e) {
    wire::Log(wire::LogLevel::Error,
              "Router:: Handle:: " + request.method + " " + request.path + " failed: " + e.what());
  } catch (...) {
    wire::Log(wire::LogLevel::Error, "Router:: Handle:: " + request.method + " " + request.path + " failed");
  }
  return EnvelopeResponse(500, ResultCode::GeneralError, "Internal server error");
}

}  // namespace dana::server
