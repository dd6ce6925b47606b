/*
 * Runs the two realtime hubs on one worker pool and brings clients into them. A client normally
 * negotiates first, which stores a short-lived token, and then opens a WebSocket that presents it;
 * Upgrade has Admit check the caller on a worker and returns to the stream's executor to start a
 * session or refuse. Tokens live in two maps under one mutex, and the running flag gates both
 * entry points. Routes can be added at any time, but they answer 503 until Start has finished and
 * again once Stop begins.
 */
#include "signalr/HubServer.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/beast/http/write.hpp>
#include <charconv>
#include <thread>

#include "core/Crypto.h"
#include "http/Envelope.h"
#include "signalr/GameHubMethods.h"
#include "signalr/MainHubMethods.h"
#include "wire/Log.h"

namespace dana::server::signalr {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr std::size_t kMaxUniqueIdLength = 256;
// Connection tokens one account may hold unused at a time; older ones are forgotten.
constexpr std::size_t kMaxTokensPerUser = 32;
constexpr std::chrono::milliseconds kStopWait(3000);

constexpr const char* kUnknownConnection = "No connection with that ID.";
constexpr const char* kStopping = "The server is shutting down.";

// `bytes` counts random bytes, not characters; the base64 text is about a third longer.
std::string NewId(std::size_t bytes) {
  return Base64UrlEncode(RandomBytes(bytes));
}

HttpResponse Unauthorized() {
  HttpResponse response = EnvelopeResponse(401, ResultCode::InvalidToken, kInvalidSessionMessage);
  response.headers.emplace_back("WWW-Authenticate", "Bearer");
  return response;
}

// Statuses without a case of their own, such as the 400 and 503 used here, become GeneralError.
ResultCode CodeFor(unsigned status) {
  switch (status) {
    case 401:
      return ResultCode::InvalidToken;
    case 404:
      return ResultCode::NotFound;
    default:
      return ResultCode::GeneralError;
  }
}

// Answers an upgrade request with an HTTP error and closes the connection.
void Refuse(const std::shared_ptr<UpgradeContext>& upgrade, unsigned status, const std::string& message) {
  // Held by shared pointer because the write finishes after this function returns; the completion
  // lambda keeps both the response and the connection alive until then.
  auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(status),
                                                                      upgrade->request.version());
  response->set(http::field::server, "dana-server");
  response->set(http::field::content_type, "application/json; charset=utf-8");
  if (status == 401) response->set(http::field::www_authenticate, "Bearer");
  response->body() = EnvelopeJson(CodeFor(status), message);
  response->keep_alive(false);
  response->prepare_payload();
  // Bounds the write for a client that does not read. On a timeout the completion still runs and
  // closes the socket.
  upgrade->stream.expires_after(std::chrono::seconds(5));
  http::async_write(upgrade->stream, *response, [upgrade, response](beast::error_code, std::size_t) {
    beast::error_code ignored;
    upgrade->stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    upgrade->stream.socket().close(ignored);
  });
}

}  // namespace

HubServer::HubServer(const HubSettings& settings, TokenService& tokens)
    : settings_(settings),
      tokens_(tokens),
      main_("main", settings, workers_),
      game_("game", settings, workers_) {
  // Registered in the constructor, so the names are taken before features register; a later
  // registration under the same name replaces the handler.
  RegisterMainHubMethods(main_);
  RegisterGameHubMethods(game_);
}

HubServer::~HubServer() {
  Stop();
}

void HubServer::AddRoutes(Router& router) {
  // The routes keep `this` and a pointer to a member hub, so the server must outlive the router's
  // use of them.
  for (LocalHub* hub : {&main_, &game_}) {
    const std::string path = "/signalr/" + hub->Name();
    router.Add("POST", path + "/negotiate",
               [this, hub](const HttpRequest& request) { return Negotiate(*hub, request); });
    router.AddUpgrade(path, [this, hub](UpgradeContext&& upgrade) { Upgrade(*hub, std::move(upgrade)); });
  }
}

void HubServer::Start() {
  if (running_) return;
  int threads = settings_.workerThreads;
  // The core count is held between 2 and 8: 16 cores give 8 threads, and an unknown count,
  // reported as 0, gives 2.
  if (threads <= 0) threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
  workers_.Start(threads);
  main_.Resume();
  game_.Resume();
  // Set last, so requests are turned away until the workers and both hubs are ready.
  running_ = true;
}

void HubServer::Stop() {
  // The exchange lets one caller through, which makes the destructor's call harmless after an
  // explicit Stop. Clearing the flag first also turns new clients away while the hubs close.
  if (!running_.exchange(false)) return;
  main_.Stop(kStopWait);
  game_.Stop(kStopWait);
  // The disconnection callbacks of the closed connections run before the workers end.
  workers_.Stop();
  std::lock_guard lock(negotiatedMutex_);
  negotiated_.clear();
  tokensOf_.clear();
}

Hub* HubServer::Find(std::string_view name) {
  if (EqualsIgnoreCase(name, main_.Name())) return &main_;
  if (EqualsIgnoreCase(name, game_.Name())) return &game_;
  return nullptr;
}

std::optional<int64_t> HubServer::Authenticate(const HttpRequest& request) {
  // A present header decides alone: if it fails, the query token is not tried.
  if (request.Header("Authorization")) return tokens_.AuthenticatedAccount(request);
  // WebSocket clients in browsers cannot set headers and send the token in the query.
  const auto queryToken = request.Query("access_token");
  if (!queryToken || queryToken->empty()) return std::nullopt;
  // A bare request carrying just this header sends the query token through the same check as a
  // real one.
  HttpRequest withHeader;
  withHeader.headers.emplace_back("Authorization", "Bearer " + *queryToken);
  return tokens_.AuthenticatedAccount(withHeader);
}

void HubServer::Remember(const std::string& token, Negotiated negotiated) {
  const auto now = std::chrono::steady_clock::now();
  // `negotiated_` maps a token to its details and `tokensOf_` lists each user's tokens, oldest
  // first. The two must change together under this lock, or the limit per user would count tokens
  // that are gone.
  std::lock_guard lock(negotiatedMutex_);
  // Expired tokens are swept on each call, so abandoned negotiations need no timer.
  for (auto it = negotiated_.begin(); it != negotiated_.end();) {
    if (it->second.expires <= now) {
      // The user's list is updated before the map entry is erased, because `it` still supplies the
      // token and the user id.
      auto& tokens = tokensOf_[it->second.userId];
      tokens.erase(std::remove(tokens.begin(), tokens.end(), it->first), tokens.end());
      if (tokens.empty()) tokensOf_.erase(it->second.userId);
      it = negotiated_.erase(it);
    } else {
      ++it;
    }
  }
  // Looked up only after the sweep, which may have erased this user's list.
  auto& tokens = tokensOf_[negotiated.userId];
  tokens.push_back(token);
  // The new token sits at the back, so it survives: with 32 held, a 33rd pushes out the oldest.
  while (tokens.size() > kMaxTokensPerUser) {
    negotiated_.erase(tokens.front());
    tokens.pop_front();
  }
  negotiated_[token] = std::move(negotiated);
}

std::optional<HubServer::Negotiated> HubServer::TakeNegotiated(const std::string& token) {
  std::lock_guard lock(negotiatedMutex_);
  auto it = negotiated_.find(token);
  if (it == negotiated_.end()) return std::nullopt;
  Negotiated found = std::move(it->second);
  negotiated_.erase(it);
  if (auto user = tokensOf_.find(found.userId); user != tokensOf_.end()) {
    user->second.erase(std::remove(user->second.begin(), user->second.end(), token), user->second.end());
    if (user->second.empty()) tokensOf_.erase(user);
  }
  // Tested after the removal, so an expired token is used up as well.
  if (found.expires <= std::chrono::steady_clock::now()) return std::nullopt;
  return found;
}

HttpResponse HubServer::Negotiate(LocalHub& hub, const HttpRequest& request) {
  if (!running_) return EnvelopeResponse(503, ResultCode::GeneralError, kStopping);
  const auto user = Authenticate(request);
  if (!user) return Unauthorized();

  int version = 0;
  // A missing or empty parameter means version 0.
  if (const auto asked = request.Query("negotiateVersion"); asked && !asked->empty()) {
    const auto [end, ec] = std::from_chars(asked->data(), asked->data() + asked->size(), version);
    // The whole text must be a number: "1x" stops early and is rejected, and "-1" parses but is
    // negative.
    if (ec != std::errc{} || end != asked->data() + asked->size() || version < 0) {
      ThrowBadRequest("negotiateVersion must be a whole number");
    }
  }
  // Version 1 is the highest offered, so a client asking for 5 is answered with 1.
  version = std::min(version, 1);
  const std::string uniqueId = request.Header("UniqueId").value_or("");
  if (uniqueId.size() > kMaxUniqueIdLength) {
    ThrowBadRequest("The UniqueId header is longer than " + std::to_string(kMaxUniqueIdLength) +
                    " characters");
  }

  Negotiated negotiated;
  negotiated.hub = hub.Name();
  negotiated.userId = *user;
  negotiated.connectionId = NewId(16);
  negotiated.uniqueId = uniqueId;
  negotiated.expires =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.negotiateTimeoutMs);
  // Version 0 clients connect with the connection id itself.
  const std::string token = version >= 1 ? NewId(32) : negotiated.connectionId;

  Json body = Json::object();
  if (version >= 1) body["connectionToken"] = token;
  body["connectionId"] = negotiated.connectionId;
  body["negotiateVersion"] = version;
  body["availableTransports"] =
      Json::array({Json{{"transport", "WebSockets"}, {"transferFormats", Json::array({"Text", "Binary"})}}});
  // Comes after the body is filled, since the move empties `negotiated`, and before the answer is
  // returned, so the token is known by the time the client presents it.
  Remember(token, std::move(negotiated));

  HttpResponse response;
  // Sent without the envelope, because SignalR clients expect these fields at the top level.
  response.body = body.dump();
  // The answer holds a one-use token, so a cached copy would be useless to a later connection.
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

// A refusal sets a status and a message; success leaves the status alone, and Upgrade reads 0 as
// admitted.
HubServer::Admission HubServer::Admit(LocalHub& hub, const HttpRequest& request) {
  Admission admission;
  const auto user = Authenticate(request);
  if (!user) {
    admission.status = 401;
    admission.message = kInvalidSessionMessage;
    return admission;
  }
  std::string uniqueId = request.Header("UniqueId").value_or("");
  if (uniqueId.size() > kMaxUniqueIdLength) {
    admission.status = 400;
    admission.message =
        "The UniqueId header is longer than " + std::to_string(kMaxUniqueIdLength) + " characters";
    return admission;
  }
  CallContext& context = admission.context;
  context.userId = *user;
  // Without an "id" the client has skipped negotiation and gets a fresh connection id.
  if (const auto id = request.Query("id")) {
    // A token is used once, whatever the outcome, so a leaked one cannot be tried again.
    const auto negotiated = TakeNegotiated(*id);
    // A token counts only for the hub and the account it was issued to. The three failures share
    // one answer, so the client cannot tell which applied.
    if (!negotiated || negotiated->hub != hub.Name() || negotiated->userId != *user) {
      admission.status = 404;
      admission.message = kUnknownConnection;
      return admission;
    }
    context.connectionId = negotiated->connectionId;
    // The upgrade's own header wins; the negotiated value covers clients that cannot set headers
    // on a WebSocket.
    context.uniqueId = uniqueId.empty() ? negotiated->uniqueId : uniqueId;
  } else {
    context.connectionId = NewId(16);
    context.uniqueId = uniqueId;
  }
  return admission;
}

void HubServer::Upgrade(LocalHub& hub, UpgradeContext&& context) {
  // Shared because the worker job, the posted continuation and a refusal may each need the
  // connection after this function returns.
  auto upgrade = std::make_shared<UpgradeContext>(std::move(context));
  if (!running_) return Refuse(upgrade, 503, kStopping);
  // The token check reads the store: off the network thread.
  const bool queued = workers_.Post([this, &hub, upgrade] {
    Admission admission = Admit(hub, upgrade->info);
    // Back to the stream's own executor before the socket is touched again.
    asio::post(upgrade->stream.get_executor(),
               [this, &hub, upgrade, admission = std::move(admission)]() mutable {
                 if (admission.status != 0) {
                   wire::Log(wire::LogLevel::NetworkWarning,
                             "HubServer [" + hub.Name() + "]:: Upgrade:: refused with " +
                                 std::to_string(admission.status) + " from " + upgrade->info.remoteAddress);
                   return Refuse(upgrade, admission.status, admission.message);
                 }
                 // Asked again because Stop may have begun while the token was being checked.
                 if (!running_) return Refuse(upgrade, 503, kStopping);
                 auto session = std::make_shared<HubSession>(hub, hub.Name(), std::move(admission.context),
                                                             settings_, workers_, std::move(upgrade->stream));
                 if (!hub.AddSession(session)) return;  // stopping: the socket closes with the session
                 session->Start(std::move(upgrade->request), std::move(upgrade->buffer));
               });
  });
  // The job held only a copy of the pointer, so the connection is still here to be refused when
  // the pool does not take the job.
  if (!queued) Refuse(upgrade, 503, kStopping);
}

}  // namespace dana::server::signalr
