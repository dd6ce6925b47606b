// Sign-in load: many concurrent clients sign in against an in-process server on 127.0.0.1.
// Bounded in clients, requests and time; prints sign-ins per second and latency percentiles.
//
//   server_signin_load [--clients N] [--requests N] [--seconds S]
//                      [--mode startup|new-guest|guest|mobile|all]
//
// startup:   the public start-up call, the HTTP layer without store or crypto (a baseline);
// new-guest: each sign-in creates a guest account (a new device each time);
// guest:     returning guests sign in again (one device per client, existing accounts);
// mobile:    number and password with the default profile's password hashing.
#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Server.h"
#include "account/DeviceIdCipher.h"
#include "auth/PasswordHasher.h"
#include "wire/Log.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

struct Options {
  int clients = 64;
  int requests = 20000;
  int seconds = 20;
  std::string mode = "all";
};

// One keep-alive connection doing blocking requests.
class Connection {
 public:
  explicit Connection(uint16_t port) : stream_(ioc_) {
    stream_.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  }
  // Status and body of one request: a POST with the body, or a GET when the body is empty.
  std::pair<unsigned, std::string> Send(const std::string& target, const std::string& body) {
    http::request<http::string_body> request(body.empty() ? http::verb::get : http::verb::post, target, 11);
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::content_type, "application/json; charset=UTF-8");
    request.keep_alive(true);
    request.body() = body;
    request.prepare_payload();
    stream_.expires_after(std::chrono::seconds(30));
    http::write(stream_, request);
    http::response<http::string_body> response;
    http::read(stream_, buffer_, response);
    return {response.result_int(), std::move(response.body())};
  }

 private:
  asio::io_context ioc_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
};

struct Result {
  int ok = 0;
  int failed = 0;
  double seconds = 0;
  std::vector<double> latenciesMs;
};

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(std::min<double>(values.size() - 1, p * values.size()));
  return values[index];
}

const dana::account::CipherSettings& Cipher() {
  static const dana::account::CipherSettings cipher = [] {
    const auto s = dana::server::ProfileSettings("default").deviceCipher;
    return dana::account::CipherSettings{s.passphrase, s.salt, s.vector};
  }();
  return cipher;
}

std::string LoginBody(const std::string& device, const std::string& phone = "",
                      const std::string& password = "") {
  nlohmann::json body = {{"EncryptedDeviceId", dana::account::EncryptDeviceId(device, Cipher())},
                         {"Platform", 1},
                         {"PlatformVersion", "0.1.0"}};
  if (!phone.empty()) {
    body["MobileNumber"] = phone;
    body["Password"] = password;
  }
  return body.dump();
}

// Runs `clients` threads that each send `make(client, i)` to `target` until `requests` are
// done in total or `seconds` pass.
template <class Make>
Result Run(uint16_t port, const Options& options, const std::string& target, Make make,
           const std::string& expect = "\"AccessToken\"") {
  std::atomic<int> next{0};
  std::mutex mutex;
  Result result;
  const auto started = Clock::now();
  const auto deadline = started + std::chrono::seconds(options.seconds);
  std::vector<std::thread> threads;
  for (int c = 0; c < options.clients; ++c) {
    threads.emplace_back([&, c] {
      std::vector<double> latencies;
      int ok = 0, failed = 0;
      try {
        Connection connection(port);
        for (int i; (i = next++) < options.requests && Clock::now() < deadline;) {
          const std::string body = make(c, i);
          const auto t0 = Clock::now();
          const auto [status, text] = connection.Send(target, body);
          latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
          const bool success = status == 200 && text.find(expect) != std::string::npos;
          success ? ++ok : ++failed;
        }
      } catch (const std::exception& e) {
        std::lock_guard lock(mutex);
        std::cerr << "client " << c << ": " << e.what() << '\n';
        ++failed;
      }
      std::lock_guard lock(mutex);
      result.ok += ok;
      result.failed += failed;
      result.latenciesMs.insert(result.latenciesMs.end(), latencies.begin(), latencies.end());
    });
  }
  for (auto& t : threads) t.join();
  result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  return result;
}

void Report(const std::string& name, Result r, int clients) {
  std::printf(
      "%-28s clients %4d  sign-ins %6d  failed %4d  %8.1f s  %9.1f sign-ins/s  p50 %7.2f ms  p99 %7.2f ms\n",
      name.c_str(), clients, r.ok, r.failed, r.seconds, r.ok / r.seconds, Percentile(r.latenciesMs, 0.50),
      Percentile(r.latenciesMs, 0.99));
  std::fflush(stdout);
}

std::unique_ptr<dana::server::Server> StartServer(const std::string& profile,
                                                  const std::filesystem::path& dir) {
  dana::server::ServerOptions options;
  options.port = 0;
  options.dataDir = dir.string();
  options.settings = dana::server::ProfileSettings(profile);
  // Every client comes from 127.0.0.1; the load is the point, not the limit.
  options.settings.rateLimit.requestsPerSecond = 1e9;
  options.settings.rateLimit.burst = 1'000'000'000;
  auto server = std::make_unique<dana::server::Server>(std::move(options));
  server->Start();
  return server;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--clients")
      options.clients = std::clamp(std::stoi(value), 1, 512);
    else if (name == "--requests")
      options.requests = std::clamp(std::stoi(value), 1, 200000);
    else if (name == "--seconds")
      options.seconds = std::clamp(std::stoi(value), 1, 120);
    else if (name == "--mode")
      options.mode = value;
    else {
      std::cerr << "unknown option " << name << '\n';
      return 2;
    }
  }
  dana::wire::SetLogSink(nullptr);  // a log line per request would measure the terminal
  std::random_device random;
  const auto dir = std::filesystem::temp_directory_path() / ("dana-signin-load-" + std::to_string(random()));
  const bool all = options.mode == "all";

  if (all || options.mode == "new-guest" || options.mode == "guest" || options.mode == "startup") {
    auto server = StartServer("fast", dir / "guest");
    const uint16_t port = server->Port();
    if (all || options.mode == "startup") {
      // The HTTP layer alone (no store, no crypto), as a baseline for the sign-ins.
      Report("start-up data (baseline)",
             Run(
                 port, options, "/api/v1/Startup/GetStartupData?platform=1",
                 [](int, int) { return std::string(); }, "\"MinVersion\""),
             options.clients);
    }
    if (all || options.mode == "new-guest") {
      Report("new guest (creates account)",
             Run(port, options, "/api/v1/Auth/LoginAsNewGuest",
                 [](int, int i) { return LoginBody("load-device-" + std::to_string(i)); }),
             options.clients);
    }
    if (all || options.mode == "guest") {
      Options warm = options;
      warm.requests = options.clients;
      // One account per client, whichever thread creates it.
      Run(port, warm, "/api/v1/Auth/LoginAsNewGuest",
          [](int, int i) { return LoginBody("returning-" + std::to_string(i)); });
      Report("returning guest",
             Run(port, options, "/api/v1/Auth/LoginAsGuest",
                 [](int c, int) { return LoginBody("returning-" + std::to_string(c)); }),
             options.clients);
    }
  }
  if (all || options.mode == "mobile") {
    // Default-profile hashing is the cost being measured: a few hundred sign-ins are enough.
    auto server = StartServer("default", dir / "mobile");
    const uint16_t port = server->Port();
    auto& store = server->GetStore();
    bool created = false;
    dana::server::NewAccount fresh;
    fresh.displayName = "load";
    fresh.avatar = "0";
    const auto account = store.FindOrCreateMobileAccount("09120000000", fresh, created);
    store.SetPasswordHash(account.id, dana::server::HashPassword(
                                          "load-password", server->GetSettings().auth.passwordIterations));
    Options mobile = options;
    mobile.requests = std::min(options.requests, 400);
    Report("mobile password (default)",
           Run(port, mobile, "/api/v1/Auth/Login",
               [](int c, int) {
                 return LoginBody("mobile-" + std::to_string(c), "09120000000", "load-password");
               }),
           options.clients);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
