// Match load: many simultaneous solo matches, each of one simulated person and three bots, on
// one in-process server over loopback. Bounded in matches and in time. Reports the matches
// held at once, the fan-out latency of "GameUpdated" (from the moment the engine hands the
// update to the hubs until a client has read it), and the server's CPU and memory.
//
//   server_match_load [--matches N] [--seconds S] [--client-threads T]
//
// The simulated clients run in a child process, so the figures of the server process are the
// server's alone. Each client does what the app does: negotiate and open the main hub, start
// a solo search over REST, open the game hub when "GameStarted" comes, mark a category and an
// answer on its own turns after a human-like pause, and close both hubs at "GameResulted".
// Asio's awaitable.hpp uses std::exchange without including <utility>: it comes first.
// clang-format off
#include <utility>
// clang-format on
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Server.h"
#include "ServerContext.h"
#include "auth/CodeSender.h"
#include "auth/Tokens.h"
#include "game/GameModule.h"
#include "game/HubMatchEvents.h"
#include "wire/Log.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = nlohmann::json;

constexpr char kRecordSeparator = '\x1e';

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Options {
  int matches = 500;
  int seconds = 120;
  int clientThreads = 4;
};

struct Credentials {
  int64_t userId = 0;
  std::string token;
};

// ---------------------------------------------------------------------------------------------
// The simulated clients (child process)

// Blocking work (HTTP calls, opening sockets) away from the threads that read the hubs.
class SetupPool {
 public:
  explicit SetupPool(int threads) {
    for (int i = 0; i < threads; ++i) {
      threads_.emplace_back([this] {
        for (;;) {
          std::function<void()> job;
          {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
          }
          job();
        }
      });
    }
  }
  ~SetupPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void Post(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

std::pair<unsigned, std::string> HttpPost(uint16_t port, const std::string& target,
                                          const std::string& token) {
  asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
  http::request<http::string_body> request(http::verb::post, target, 11);
  request.set(http::field::host, "127.0.0.1");
  request.set(http::field::authorization, "Bearer " + token);
  request.set("UniqueId", "load-device");
  request.prepare_payload();
  stream.expires_after(std::chrono::seconds(30));
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  beast::error_code ec;
  stream.socket().shutdown(tcp::socket::shutdown_both, ec);
  return {response.result_int(), response.body()};
}

// One hub connection: opened blocking, then read and written asynchronously on its strand.
class HubSocket : public std::enable_shared_from_this<HubSocket> {
 public:
  using OnRecords = std::function<void(const std::vector<Json>&, int64_t readAtNs)>;

  explicit HubSocket(asio::io_context& io) : strand_(asio::make_strand(io)), ws_(strand_) {}

  bool Open(uint16_t port, const std::string& hub, const std::string& token) {
    try {
      const auto [status, body] = HttpPost(port, "/signalr/" + hub + "/negotiate?negotiateVersion=1", token);
      if (status != 200) return false;
      const std::string id = Json::parse(body).value("connectionToken", "");
      beast::get_lowest_layer(ws_).connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
      ws_.set_option(websocket::stream_base::decorator([token](websocket::request_type& r) {
        r.set(http::field::authorization, "Bearer " + token);
        r.set("UniqueId", "load-device");
      }));
      ws_.handshake("127.0.0.1", "/signalr/" + hub + "?id=" + id);
      ws_.text(true);
      ws_.write(asio::buffer(std::string(R"({"protocol":"json","version":1})") + kRecordSeparator));
      beast::flat_buffer buffer;
      ws_.read(buffer);  // the handshake answer
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  void Start(OnRecords onRecords) {
    onRecords_ = std::move(onRecords);
    asio::dispatch(strand_, [self = shared_from_this()] { self->Read(); });
  }

  void Send(std::string record) {
    asio::post(strand_, [self = shared_from_this(), record = std::move(record)]() mutable {
      if (self->closed_) return;
      self->writes_.push_back(std::move(record));
      if (self->writes_.size() == 1) self->Write();
    });
  }

  void Close() {
    asio::post(strand_, [self = shared_from_this()] {
      if (self->closed_) return;
      self->closed_ = true;
      self->ws_.async_close(websocket::close_code::normal, [self](beast::error_code) {});
    });
  }

 private:
  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
      if (ec) return;
      const int64_t at = NowNs();
      const std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      std::vector<Json> records;
      std::size_t start = 0;
      for (std::size_t end; (end = text.find(kRecordSeparator, start)) != std::string::npos;
           start = end + 1) {
        Json record = Json::parse(text.substr(start, end - start), nullptr, false);
        if (!record.is_discarded()) records.push_back(std::move(record));
      }
      self->onRecords_(records, at);
      if (!self->closed_) self->Read();
    });
  }

  void Write() {
    ws_.async_write(asio::buffer(writes_.front()),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                      self->writes_.pop_front();
                      if (!ec && !self->writes_.empty()) self->Write();
                    });
  }

  asio::strand<asio::io_context::executor_type> strand_;
  websocket::stream<beast::tcp_stream> ws_;
  beast::flat_buffer buffer_;
  std::deque<std::string> writes_;
  OnRecords onRecords_;
  bool closed_ = false;
};

struct Arrival {
  int64_t userId;
  int64_t n;
  int64_t atNs;
};

struct ClientTotals {
  std::mutex mutex;
  std::vector<Arrival> arrivals;
  std::atomic<int> searching{0}, started{0}, resulted{0}, failed{0};
};

std::string Invocation(const std::string& target, const Json& arguments) {
  return Json{{"type", 1}, {"target", target}, {"arguments", arguments}}.dump() + kRecordSeparator;
}

// One simulated person.
class SimClient : public std::enable_shared_from_this<SimClient> {
 public:
  SimClient(asio::io_context& io, SetupPool& setup, uint16_t port, Credentials who, ClientTotals& totals)
      : setup_(setup),
        port_(port),
        who_(std::move(who)),
        totals_(totals),
        main_(std::make_shared<HubSocket>(io)),
        game_(std::make_shared<HubSocket>(io)),
        strand_(asio::make_strand(io)),
        rng_(std::random_device{}()) {}

  void Begin() {
    setup_.Post([self = shared_from_this()] {
      if (!self->main_->Open(self->port_, "main", self->who_.token)) return self->Fail();
      self->main_->Start([self](const std::vector<Json>& records, int64_t) { self->OnMain(records); });
      const auto [status, body] =
          HttpPost(self->port_, "/api/v1/SoloRankedGames/StartSearching", self->who_.token);
      if (status != 200 || Json::parse(body, nullptr, false).value("Code", -1) != 0) return self->Fail();
      ++self->totals_.searching;
      self->KeepAlive();
    });
  }

 private:
  void Fail() {
    ++totals_.failed;
    main_->Close();
    game_->Close();
  }

  void KeepAlive() {
    auto timer = std::make_shared<asio::steady_timer>(strand_, std::chrono::seconds(10));
    timer->async_wait([self = shared_from_this(), timer](beast::error_code ec) {
      if (ec || self->finished_) return;
      const std::string ping = std::string(R"({"type":6})") + kRecordSeparator;
      self->main_->Send(ping);
      if (self->inGame_) self->game_->Send(ping);
      self->KeepAlive();
    });
  }

  void OnMain(const std::vector<Json>& records) {
    for (const Json& r : records) {
      if (r.value("type", 0) != 1 || r.value("target", "") != "GameStarted") continue;
      for (const Json& p : r["arguments"][1]) {
        if (p.value("id", int64_t{0}) == who_.userId) team_ = p.value("teamNumber", 0);
      }
      ++totals_.started;
      setup_.Post([self = shared_from_this()] {
        if (!self->game_->Open(self->port_, "game", self->who_.token)) return self->Fail();
        self->inGame_ = true;
        self->game_->Start(
            [self](const std::vector<Json>& records, int64_t at) { self->OnGame(records, at); });
      });
    }
  }

  void OnGame(const std::vector<Json>& records, int64_t at) {
    for (const Json& r : records) {
      if (r.value("type", 0) != 1) continue;
      const std::string target = r.value("target", "");
      if (target == "GameUpdated") {
        {
          std::lock_guard lock(totals_.mutex);
          totals_.arrivals.push_back(Arrival{who_.userId, updates_++, at});
        }
        React(r["arguments"][0]);
      } else if (target == "GameResulted") {
        ++totals_.resulted;
        finished_ = true;
        main_->Close();
        game_->Close();
      }
    }
  }

  // On its own turn, a mark after a pause of a person thinking.
  void React(const Json& game) {
    const Json& e = game["lastEvent"];
    const std::string type = e.value("type", "");
    std::string method;
    Json arguments;
    if (type == "ShowingCategories" && e["showingCategoriesEvent"].value("teamNumber", 0) == team_) {
      const Json& ids = e["showingCategoriesEvent"]["availableCategoryIds"];
      if (ids.empty()) return;
      method = "MarkCategory";
      arguments = Json::array({ids[std::uniform_int_distribution<std::size_t>(0, ids.size() - 1)(rng_)]});
    } else if (type == "ShowingQuestion" && e["showingQuestionEvent"].value("teamNumber", 0) == team_) {
      method = "MarkAsAnswer";
      arguments = Json::array({std::uniform_int_distribution<int>(0, 3)(rng_)});
    } else {
      return;
    }
    if (type == lastActed_) return;  // once per phase
    lastActed_ = type;
    auto timer = std::make_shared<asio::steady_timer>(
        strand_, std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 1500)(rng_)));
    timer->async_wait([self = shared_from_this(), timer, method, arguments](beast::error_code ec) {
      if (!ec && !self->finished_) self->game_->Send(Invocation(method, arguments));
    });
  }

  SetupPool& setup_;
  uint16_t port_;
  Credentials who_;
  ClientTotals& totals_;
  std::shared_ptr<HubSocket> main_;
  std::shared_ptr<HubSocket> game_;
  asio::strand<asio::io_context::executor_type> strand_;
  std::mt19937 rng_;
  std::atomic<bool> inGame_{false};
  std::atomic<bool> finished_{false};
  int32_t team_ = 0;
  int64_t updates_ = 0;
  std::string lastActed_;
};

// The child: reads the port and the accounts, plays, writes every arrival to `arrivalsPath`.
int RunClients(int readFd, const std::string& arrivalsPath, const Options& options) {
  std::string input;
  char chunk[65536];
  for (ssize_t n; (n = read(readFd, chunk, sizeof chunk)) > 0;)
    input.append(chunk, static_cast<std::size_t>(n));
  const Json config = Json::parse(input);
  const auto port = config["port"].get<uint16_t>();

  asio::io_context io;
  auto work = asio::make_work_guard(io);
  std::vector<std::thread> threads;
  for (int i = 0; i < options.clientThreads; ++i) threads.emplace_back([&io] { io.run(); });
  ClientTotals totals;
  {
    SetupPool setup(8);
    std::vector<std::shared_ptr<SimClient>> clients;
    for (const Json& c : config["clients"]) {
      clients.push_back(std::make_shared<SimClient>(
          io, setup, port, Credentials{c["userId"].get<int64_t>(), c["token"].get<std::string>()}, totals));
      clients.back()->Begin();
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(options.seconds);
    while (std::chrono::steady_clock::now() < end &&
           totals.resulted + totals.failed < static_cast<int>(clients.size())) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  work.reset();
  io.stop();
  for (auto& t : threads) t.join();
  std::ofstream out(arrivalsPath);
  out << totals.searching << ' ' << totals.started << ' ' << totals.resulted << ' ' << totals.failed << '\n';
  for (const Arrival& a : totals.arrivals) out << a.userId << ' ' << a.n << ' ' << a.atNs << '\n';
  return 0;
}

// ---------------------------------------------------------------------------------------------
// The server (parent process)

// Notes when each user's n-th "GameUpdated" was handed to the hubs, then sends it on. Only
// updates for users with an open game-hub connection count: the others reach nobody.
class TimingBroadcaster final : public dana::server::game::MatchBroadcaster {
 public:
  TimingBroadcaster(dana::server::game::MatchBroadcaster& inner, dana::server::signalr::Hub& gameHub,
                    dana::server::game::HubIdentities& ids)
      : inner_(inner), gameHub_(gameHub), ids_(ids) {}
  void Send(dana::server::game::HubChannel channel, const std::vector<int64_t>& userIds,
            const dana::server::game::HubEvent& event) override {
    if (channel == dana::server::game::HubChannel::Game && event.target == "GameUpdated") {
      const int64_t at = NowNs();
      std::lock_guard lock(mutex_);
      for (int64_t id : userIds) {
        if (gameHub_.IsUserConnected(ids_.HubIdOf(id))) sent_[{id, counts_[id]++}] = at;
      }
    }
    inner_.Send(channel, userIds, event);
  }
  std::map<std::pair<int64_t, int64_t>, int64_t> Sent() {
    std::lock_guard lock(mutex_);
    return sent_;
  }

 private:
  dana::server::game::MatchBroadcaster& inner_;
  dana::server::signalr::Hub& gameHub_;
  dana::server::game::HubIdentities& ids_;
  std::mutex mutex_;
  std::unordered_map<int64_t, int64_t> counts_;
  std::map<std::pair<int64_t, int64_t>, int64_t> sent_;
};

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  const auto k = static_cast<std::size_t>(std::min<double>(values.size() - 1, p * (values.size() - 1) + 0.5));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const int value = std::max(1, std::atoi(argv[i + 1]));
    if (name == "--matches")
      o.matches = std::min(value, 5000);
    else if (name == "--seconds")
      o.seconds = std::min(value, 1800);
    else if (name == "--client-threads")
      o.clientThreads = std::min(value, 64);
    else {
      std::cerr << "unknown option " << name << "\n";
      std::exit(2);
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dana::server;
  const Options options = ParseOptions(argc, argv);
  const auto dataDir =
      std::filesystem::temp_directory_path() / ("dana-match-load-" + std::to_string(getpid()));
  const std::string arrivalsPath = dataDir.string() + "-arrivals.txt";

  // The clients get their own process before any thread is started.
  int toChild[2];
  if (pipe(toChild) != 0) return 1;
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    close(toChild[1]);
    _exit(RunClients(toChild[0], arrivalsPath, options));
  }
  close(toChild[0]);

  dana::wire::SetLogSink([](dana::wire::LogLevel level, std::string_view line) {
    if (level == dana::wire::LogLevel::Warning || level == dana::wire::LogLevel::Error) {
      std::cerr << line << '\n';
    }
  });

  Settings settings = ProfileSettings("fast");
  settings.rateLimit.requestsPerSecond = 100000;
  settings.rateLimit.burst = 100000;
  settings.prices.rankedGameCoins = 100;
  auto& m = settings.game.match;
  m.cycles = 1;
  m.turnDirectionSeconds = 1;
  m.teamTurnStartSeconds = 1;
  m.categoriesSeconds = 4;
  m.selectedCategorySeconds = 1;
  m.questionSeconds = 6;
  m.answerResultSeconds = 1.5;
  m.settleDelaySeconds = 0.3;
  settings.game.matchmaking.botFillSeconds = 0;  // every person gets a table of their own

  ServerOptions serverOptions;
  serverOptions.port = 0;
  serverOptions.dataDir = dataDir.string();
  serverOptions.settings = settings;
  serverOptions.enableGame = false;  // the module below, with the timing broadcaster
  auto server = std::make_unique<Server>(serverOptions);
  TokenService tokens(server->GetStore(), server->GetSettings().auth, SystemClock());
  LogCodeSender codes;
  ServerContext context{server->GetSettings(), server->GetStore(), SystemClock(), tokens, codes};
  game::HubIdentities ids(server->GetStore());
  game::HubBroadcaster hubs(server->MainHub(), server->GameHub(), ids);
  TimingBroadcaster timing(hubs, server->GameHub(), ids);
  game::GameModuleOptions moduleOptions;
  moduleOptions.broadcaster = &timing;
  moduleOptions.mainHub = &server->MainHub();
  moduleOptions.gameHub = &server->GameHub();
  auto module = std::make_unique<game::GameModule>(context, server->Routes(), moduleOptions);
  const uint16_t port = server->Start();

  Json config{{"port", port}, {"clients", Json::array()}};
  for (int i = 0; i < options.matches; ++i) {
    NewAccount fresh;
    fresh.displayName = "بار " + std::to_string(i);
    fresh.avatar = "1";
    fresh.coins = 100000;
    fresh.experienceCapacity = 100;
    bool created = false;
    const Account a =
        server->GetStore().FindOrCreateGuestAccount("load-" + std::to_string(i), fresh, created);
    config["clients"].push_back({{"userId", a.userId}, {"token", tokens.Issue(a.id, "").accessToken}});
  }
  const double cpuBefore = CpuSeconds();
  const auto wallStart = std::chrono::steady_clock::now();
  const std::string text = config.dump();
  for (std::size_t off = 0; off < text.size();) {
    const ssize_t n = write(toChild[1], text.data() + off, text.size() - off);
    if (n <= 0) break;
    off += static_cast<std::size_t>(n);
  }
  close(toChild[1]);

  std::size_t peakMatches = 0;
  double rssAtPeak = 0, peakRss = 0;
  int status = 0;
  const auto deadline = wallStart + std::chrono::seconds(options.seconds + 30);
  while (waitpid(child, &status, WNOHANG) == 0) {
    const std::size_t running = module->Engine().RunningMatches();
    const double rss = ResidentMegabytes();
    peakRss = std::max(peakRss, rss);
    if (running > peakMatches) {
      peakMatches = running;
      rssAtPeak = rss;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double cpu = CpuSeconds() - cpuBefore;
  module->Stop();
  server->Stop();
  module.reset();
  server.reset();

  std::ifstream in(arrivalsPath);
  int searching = 0, started = 0, resulted = 0, failed = 0;
  in >> searching >> started >> resulted >> failed;
  const auto sent = timing.Sent();
  std::vector<double> latencies;
  int64_t userId = 0, n = 0, at = 0;
  while (in >> userId >> n >> at) {
    const auto it = sent.find({userId, n});
    if (it != sent.end()) latencies.push_back(static_cast<double>(at - it->second) / 1e6);
  }
  std::vector<double> sorted = latencies;
  const double median = Percentile(sorted, 0.5);
  const double p99 = Percentile(sorted, 0.99);
  const double worst = sorted.empty() ? 0 : *std::max_element(sorted.begin(), sorted.end());

  std::printf("matches: %d clients searched, %d started, %d resulted, %d failed\n", searching, started,
              resulted, failed);
  std::printf("matches held at once: %zu (goal 500)\n", peakMatches);
  std::printf(
      "GameUpdated fan-out: %zu updates, median %.2f ms, p99 %.2f ms, max %.2f ms (goal p99 < 20 ms)\n",
      latencies.size(), median, p99, worst);
  std::printf("server CPU: %.1f s over %.1f s (%.2f cores on average of %u)\n", cpu, wall, cpu / wall,
              std::thread::hardware_concurrency());
  std::printf("server memory: %.0f MB resident with the most matches, %.0f MB at most\n", rssAtPeak, peakRss);

  std::error_code ec;
  std::filesystem::remove_all(dataDir, ec);
  std::filesystem::remove(arrivalsPath, ec);
  return peakMatches > 0 && !latencies.empty() ? 0 : 1;
}
