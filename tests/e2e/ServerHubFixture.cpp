/*
 * Runs a server inside the test process and records what its two hubs see, so a test can compare
 * the client's actions with the server's view. StartServer builds the server, installs the
 * recorders and only then opens the port. The hub callbacks append to three lists guarded by one
 * mutex, and OfHub hands back copies filtered by hub name. The data folder outlasts StopServer and
 * goes away in the destructor, so a server restarted within a test uses the same folder.
 */
#include "ServerHubFixture.h"

#include <random>

#include "auth/NewAccounts.h"
#include "auth/Tokens.h"
#include "config/Settings.h"
#include "core/Clock.h"
#include "store/Store.h"

namespace dana::e2e {

using server::signalr::CallContext;
using server::signalr::HubResult;

const std::vector<std::string>& MainHubMethods() {
  static const std::vector<std::string> methods = {"SetVoiceId", "WatchingLiveGames", "MarkMessagesAsSeen",
                                                   "GetVoiceConnectionDetails"};
  return methods;
}

const std::vector<std::string>& GameHubMethods() {
  static const std::vector<std::string> methods = {"MarkCategory",     "MarkAsAnswer", "AddExtraTime",
                                                   "RemoveTwoChoices", "Like",         "Dislike",
                                                   "SendGift",         "SendMessage"};
  return methods;
}

ServerHubTest::ServerHubTest() {
  // Two random numbers in the name keep test processes running side by side out of each other's
  // folders.
  std::random_device random;
  dataDir_ = std::filesystem::temp_directory_path() /
             ("dana-e2e-" + std::to_string(random()) + "-" + std::to_string(random()));
}

ServerHubTest::~ServerHubTest() {
  // The server goes first because it works in the folder deleted below. The error_code overload
  // keeps a failed delete from throwing out of a destructor.
  server_.reset();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void ServerHubTest::SetUp() {
  // The handler is static and captures this fixture, so TearDown must replace it with an empty one
  // before the fixture dies.
  hubs::SignalRHandler::SetRestartGame([this] { ++restarts; });
  StartServer();
}

void ServerHubTest::TearDown() {
  StopServer();
  hubs::SignalRHandler::SetRestartGame({});
}

void ServerHubTest::StartServer(std::uint16_t port) {
  server::ServerOptions options;
  options.port = port;
  options.dataDir = dataDir_.string();
  options.settings = server::ProfileSettings("fast");
  options.settings.hubs.workerThreads = 2;
  // The recording handlers below answer the game hub's methods, not the match engine.
  options.enableGame = false;
  server_ = std::make_unique<server::Server>(std::move(options));
  // Recorders go in before Start, otherwise an early connection or call could arrive with nothing
  // to record it.
  InstallRecorders();
  port_ = server_->Start();
}

void ServerHubTest::StopServer() {
  // Lets a test stop the server itself: the second call from TearDown then does nothing.
  if (!server_) return;
  server_->Stop();
  server_.reset();
}

void ServerHubTest::InstallRecorders() {
  const auto install = [this](const std::string& name, const std::vector<std::string>& methods) {
    server::signalr::Hub& hub = ServerHub(name);
    for (const std::string& method : methods) {
      // The callbacks outlive this loop and the temporary hub name, so both strings are captured
      // by value.
      hub.RegisterMethod(method, [this, name, method](const CallContext& caller, const Json& arguments) {
        Record(calls_, {name, method, caller, arguments});
        return HubResult::Ok();
      });
    }
    hub.OnConnected([this, name](const CallContext& caller, bool) {
      Record(connections_, {name, {}, caller, {}});
    });
    hub.OnDisconnected([this, name](const CallContext& caller, bool) {
      Record(disconnections_, {name, {}, caller, {}});
    });
  };
  install("main", MainHubMethods());
  install("game", GameHubMethods());
}

void ServerHubTest::Record(std::vector<ServerSaw>& into, ServerSaw saw) {
  std::lock_guard lock(mutex_);
  into.push_back(std::move(saw));
}

ServerHubTest::Account ServerHubTest::NewAccount() {
  server::Store& store = server_->GetStore();
  const server::Settings& settings = server_->GetSettings();
  // The counter is not reset by a server restart, so each call within a test uses a new device id
  // and cannot get back an earlier account.
  const std::string device = "e2e-device-" + std::to_string(++accounts_);
  bool created = false;
  const server::Account account = store.FindOrCreateGuestAccount(
      device, server::NewGuestAccount(settings.newAccount, server::ToUnixSeconds(server::SystemClock()())),
      created);
  server::TokenService tokens(store, settings.auth, server::SystemClock());
  return Account{account.id, tokens.Issue(account.id, device).accessToken};
}

QString ServerHubTest::Url(const std::string& hub) const {
  return QStringLiteral("http://127.0.0.1:%1/signalr/%2").arg(port_).arg(QString::fromStdString(hub));
}

hubs::HubSettings ServerHubTest::Settings() const {
  hubs::HubSettings settings;
  settings.deviceId = QStringLiteral("phone-7");
  return settings;
}

server::signalr::Hub& ServerHubTest::ServerHub(const std::string& hub) {
  // Any name other than "main" selects the game hub, so a misspelt name is not reported.
  return hub == "main" ? server_->MainHub() : server_->GameHub();
}

std::vector<ServerSaw> ServerHubTest::OfHub(const std::vector<ServerSaw>& all, const std::string& hub) const {
  // The list comes in by reference and is first read under the lock; the caller gets a copy that
  // later callbacks cannot change.
  std::lock_guard lock(mutex_);
  std::vector<ServerSaw> out;
  for (const ServerSaw& s : all)
    if (s.hub == hub) out.push_back(s);
  return out;
}

std::vector<std::string> ServerHubTest::ClientLines() const {
  std::vector<std::string> out;
  for (const std::string& line : log.Network()) {
    for (const char* prefix :
         {"SignalRHandler [", "SignalR [", "MainHub:: ", "GameHub:: ", "HubConnection ["}) {
      // rfind with position 0 tests only the start of the line, so a prefix found further in does
      // not count.
      if (line.rfind(prefix, 0) == 0) {
        out.push_back(line);
        break;
      }
    }
  }
  return out;
}

}  // namespace dana::e2e
