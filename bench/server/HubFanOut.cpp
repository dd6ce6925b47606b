// Hub fan-out: one "GameUpdated" with a full 8-player match state sent to a group of N
// connected WebSocket clients of an in-process server on 127.0.0.1. Prints, per N, the
// latency from the send call to each client's receipt of the whole frame (median, p99),
// the time until the last client has it, and the cost of the send call itself; then how many
// messages per second one connection takes. Bounded in clients, rounds and time.
//
//   server_hub_fanout [--clients 1,8,64,256] [--rounds 200] [--throughput 20000] [--seconds 60]
#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Server.h"
#include "account/DeviceIdCipher.h"
#include "match/GameModel.h"
#include "signalr/HubHost.h"
#include "wire/Log.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

struct Options {
  std::vector<int> clients = {1, 8, 64, 256};
  int rounds = 200;
  int throughput = 20000;
  int seconds = 60;
};

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(std::min<double>(values.size() - 1, p * values.size()));
  return values[index];
}

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// A blocking HTTP request on a fresh connection.
std::string Post(uint16_t port, const std::string& target, const std::string& body,
                 const std::string& bearer) {
  asio::io_context ioc;
  beast::tcp_stream stream(ioc);
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> request(http::verb::post, target, 11);
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::content_type, "application/json; charset=UTF-8");
  if (!bearer.empty()) request.set(http::field::authorization, "Bearer " + bearer);
  request.body() = body;
  request.prepare_payload();
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  if (response.result_int() != 200) throw std::runtime_error(target + " answered " + response.body());
  return response.body();
}

std::string NewGuestToken(uint16_t port, int n) {
  const auto cipher = dana::server::ProfileSettings("fast").deviceCipher;
  const Json body = {
      {"EncryptedDeviceId", dana::account::EncryptDeviceId("bench-device-" + std::to_string(n),
                                                           {cipher.passphrase, cipher.salt, cipher.vector})},
      {"Platform", 1},
      {"PlatformVersion", "0.1.0"}};
  return Json::parse(Post(port, "/api/v1/Auth/LoginAsNewGuest", body.dump(), ""))["Model"]["AccessToken"];
}

// The clients' side: N WebSockets read on a few threads; each receipt of a record notes the
// time since the current round's send.
class Clients {
 public:
  explicit Clients(int threads) : guard_(ioc_.get_executor()) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { ioc_.run(); });
  }
  ~Clients() {
    for (auto& c : connections_) {
      asio::post(c->ws.get_executor(), [c] {
        beast::error_code ignored;
        beast::get_lowest_layer(c->ws).socket().close(ignored);
      });
    }
    guard_.reset();
    for (auto& t : threads_) t.join();
  }

  // Negotiates, opens and handshakes one connection to the game hub; returns its user's token.
  void Connect(uint16_t port, const std::string& token) {
    const Json negotiated = Json::parse(Post(port, "/signalr/game/negotiate?negotiateVersion=1", "", token));
    auto c = std::make_shared<Connection>(asio::make_strand(ioc_));
    beast::get_lowest_layer(c->ws).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
    c->ws.set_option(websocket::stream_base::decorator([token](websocket::request_type& r) {
      r.set(http::field::authorization, "Bearer " + token);
      r.set("UniqueId", "bench");
    }));
    c->ws.handshake("127.0.0.1", "/signalr/game?id=" + negotiated["connectionToken"].get<std::string>());
    c->ws.read_message_max(16 * 1024 * 1024);
    c->ws.write(asio::buffer(std::string(R"({"protocol":"json","version":1})"
                                         "\x1e")));
    beast::flat_buffer answer;
    c->ws.read(answer);  // {} and the separator
    connections_.push_back(c);
    Read(c);
  }

  void BeginRound(std::size_t expected) {
    std::lock_guard lock(mutex_);
    expected_ = expected;
    received_ = 0;
    latencies_.clear();
    sentAt_ = Clock::now();
  }
  // Waits until every expected record came or `wait` passed; the latencies of the round.
  std::vector<double> EndRound(std::chrono::seconds wait, double& lastMs) {
    std::unique_lock lock(mutex_);
    done_.wait_for(lock, wait, [this] { return received_ >= expected_; });
    lastMs = latencies_.empty() ? 0 : *std::max_element(latencies_.begin(), latencies_.end());
    return latencies_;
  }
  std::size_t Count() const { return connections_.size(); }
  std::size_t Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  struct Connection {
    explicit Connection(asio::strand<asio::io_context::executor_type> strand) : ws(strand) {}
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
  };

  void Read(const std::shared_ptr<Connection>& c) {
    c->ws.async_read(c->buffer, [this, c](beast::error_code ec, std::size_t) {
      if (ec) return;
      const auto now = Clock::now();
      // Count the invocations (the server may put several records in one message); pings are
      // skipped.
      const std::string_view text(static_cast<const char*>(c->buffer.data().data()), c->buffer.size());
      std::size_t invocations = 0;
      for (auto at = text.find(R"({"type":1,)"); at != std::string_view::npos;
           at = text.find(R"({"type":1,)", at + 1)) {
        ++invocations;
      }
      c->buffer.consume(c->buffer.size());
      if (invocations > 0) {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < invocations; ++i) latencies_.push_back(Ms(now - sentAt_));
        received_ += invocations;
        if (received_ >= expected_) done_.notify_all();
      }
      Read(c);
    });
  }

  asio::io_context ioc_;
  asio::executor_work_guard<asio::io_context::executor_type> guard_;
  std::vector<std::thread> threads_;
  std::vector<std::shared_ptr<Connection>> connections_;

  std::mutex mutex_;
  std::condition_variable done_;
  std::size_t expected_ = 0;
  std::size_t received_ = 0;
  std::vector<double> latencies_;
  Clock::time_point sentAt_;
};

// A full state of a running 8-player match in the question phase, with a chat history.
dana::match::GameModel FullGame() {
  using namespace dana::match;
  GameModel game;
  game.Id = "5f0c8a2e-3b7d-4c1a-9e6f-2d4b8a7c1e30";
  for (int i = 0; i < 8; ++i) {
    PlayerModel p;
    p.Avatar = std::to_string(10 + i);
    p.DisplayName = "بازیکن شمارهٔ " + std::to_string(i + 1);
    p.Id = 100000 + i;
    p.IsConnected = true;
    p.Seat = i;
    p.TeamNumber = i / 2 + 1;
    p.RemainingHintCount = 2;
    game.Players.push_back(p);
  }
  for (int t = 1; t <= 4; ++t) game.TeamPoints.push_back({t * 40, t});
  EventModel event;
  event.Type = GameEventType::ShowingQuestion;
  event.RemainingSeconds = 14.5f;
  event.TotalSeconds = 20;
  ShowingQuestion question;
  question.TeamNumber = 2;
  question.GameQuestion.Id = 4711;
  question.GameQuestion.CategoryId = 3;
  question.GameQuestion.CategoryName = "تاریخ و جغرافیا";
  question.GameQuestion.QuestionText =
      "پایتخت کدام کشور در کنار رود دانوب نیست و در کرانهٔ دریا ساخته شده است؟";
  question.GameQuestion.ChoiceA = "وین";
  question.GameQuestion.ChoiceB = "بوداپست";
  question.GameQuestion.ChoiceC = "بلگراد";
  question.GameQuestion.ChoiceD = "لیسبون";
  question.UsersSelectedIndexes = {{100002, 3}, {100003, 1}};
  event.ShowingQuestionEvent = question;
  game.LastEvent = event;
  game.HostAddress = "127.0.0.1";
  game.Port = 5090;
  std::vector<InGameChatMessageDto> chat;
  for (int i = 0; i < 20; ++i) {
    chat.push_back({"2024-05-01T10:00:" + std::to_string(10 + i) + "+03:30",
                    "پیام شمارهٔ " + std::to_string(i), 100000 + i % 8});
  }
  game.ChatMessages = chat;
  game.ViewerCount = 3;
  return game;
}

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--clients") {
      o.clients.clear();
      std::stringstream list(value);
      for (std::string item; std::getline(list, item, ',');)
        o.clients.push_back(std::clamp(std::stoi(item), 1, 1000));
    } else if (name == "--rounds") {
      o.rounds = std::clamp(std::stoi(value), 1, 100000);
    } else if (name == "--throughput") {
      o.throughput = std::clamp(std::stoi(value), 0, 1000000);
    } else if (name == "--seconds") {
      o.seconds = std::clamp(std::stoi(value), 1, 3600);
    } else {
      throw std::runtime_error("unknown option " + name);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = Parse(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "server_hub_fanout: " << e.what() << "\n";
    return 2;
  }
  dana::wire::SetLogSink(nullptr);
  std::random_device random;
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("dana-hub-bench-" + std::to_string(random()));
  int status = 0;
  {
    auto serverOptions = dana::server::LocalServerOptions(dataDir.string(), "fast");
    serverOptions.settings.rateLimit.requestsPerSecond = 100000;
    serverOptions.settings.rateLimit.burst = 100000;
    serverOptions.settings.hubs.maxConnectionsPerUser = 1000;
    dana::server::Server server(std::move(serverOptions));
    const uint16_t port = server.Start();
    auto& hub = server.GameHub();
    const auto deadline = Clock::now() + std::chrono::seconds(options.seconds);

    const std::string token = NewGuestToken(port, 1);
    const Json state = dana::wire::ToJson(FullGame(), {.camelCase = true});
    const std::size_t frameBytes = state.dump().size();
    // What one send costs at least: writing the state once as text.
    std::vector<double> dumps;
    for (int i = 0; i < 200; ++i) {
      const auto before = Clock::now();
      const std::string text = state.dump(-1, ' ', false, Json::error_handler_t::replace);
      dumps.push_back(Ms(Clock::now() - before) * 1000);
    }
    std::printf(
        "GameUpdated payload: %zu bytes (8 players, question phase, 20 chat lines); written in %.1f us\n",
        frameBytes, Percentile(dumps, 0.5));
    std::printf("%8s %8s %12s %12s %12s %12s %12s\n", "clients", "rounds", "median ms", "p99 ms", "last med",
                "last p99", "send us");

    Clients clients(2);
    std::vector<int> wanted = options.clients;
    std::sort(wanted.begin(), wanted.end());
    int64_t benchUser = 0;
    for (int n : wanted) {
      while (static_cast<int>(clients.Count()) < n) clients.Connect(port, token);
      if (benchUser == 0) {
        benchUser = hub.ConnectedUsers().at(0);
        // Every connection of the bench user, as the players and viewers of one match.
        hub.AddUserToGroup(benchUser, "match:bench");
      }
      std::vector<double> all, last, send;
      int rounds = 0;
      for (; rounds < options.rounds && Clock::now() < deadline; ++rounds) {
        clients.BeginRound(static_cast<std::size_t>(n));
        // The engine moves a freshly written state in; the copy stays out of the timing.
        std::vector<Json> arguments;
        arguments.push_back(state);
        const auto before = Clock::now();
        hub.SendToGroup("match:bench", "GameUpdated", std::move(arguments));
        send.push_back(Ms(Clock::now() - before) * 1000);
        double lastMs = 0;
        auto latencies = clients.EndRound(std::chrono::seconds(10), lastMs);
        if (latencies.size() < static_cast<std::size_t>(n)) {
          std::fprintf(stderr, "round %d: %zu of %d clients received\n", rounds, latencies.size(), n);
          status = 1;
          break;
        }
        all.insert(all.end(), latencies.begin(), latencies.end());
        last.push_back(lastMs);
      }
      std::printf("%8d %8d %12.3f %12.3f %12.3f %12.3f %12.1f\n", n, rounds, Percentile(all, 0.5),
                  Percentile(all, 0.99), Percentile(last, 0.5), Percentile(last, 0.99),
                  Percentile(send, 0.5));
      if (status) break;
    }

    if (options.throughput > 0 && status == 0) {
      // One connection of another user: how many full states per second it takes.
      Clients one(1);
      one.Connect(port, NewGuestToken(port, 2));
      int64_t single = 0;
      for (int64_t user : hub.ConnectedUsers()) {
        if (user != benchUser) single = user;
      }
      one.BeginRound(static_cast<std::size_t>(options.throughput));
      const auto start = Clock::now();
      // Four senders, so that copying and writing the state is not what is measured; at most
      // 256 states in flight, under the connection's queue bound.
      std::atomic<int> next{0};
      std::vector<std::thread> senders;
      for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&] {
          while (Clock::now() < deadline) {
            const int i = next.fetch_add(1);
            if (i >= options.throughput) return;
            while (i - static_cast<int>(one.Received()) > 256) std::this_thread::yield();
            std::vector<Json> arguments;
            arguments.push_back(state);
            hub.SendToUser(single, "GameUpdated", std::move(arguments));
          }
        });
      }
      for (auto& t : senders) t.join();
      const int sent = std::min(next.load(), options.throughput);
      const auto waitUntil = Clock::now() + std::chrono::seconds(30);
      while (one.Received() < static_cast<std::size_t>(sent) && Clock::now() < waitUntil) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      const std::size_t got = one.Received();
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      std::printf("one connection: %d states sent, %zu received in %.2f s = %.0f messages/s (%.1f MB/s)\n",
                  sent, got, seconds, got / seconds, got * frameBytes / seconds / 1e6);
    }
    server.Stop();
  }
  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  return status;
}
