#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "HubTestSupport.h"
#include "Server.h"
#include "engine/FrameClock.h"
#include "hubs/SignalRHandler.h"
#include "signalr/HubHost.h"

namespace dana::e2e {

using wire::Json;

// A connection one of the server's hubs accepted, or a call it received.
struct ServerSaw {
  std::string hub;     // "main" or "game"
  std::string method;  // empty for a connection
  server::signalr::CallContext caller;
  Json arguments;
};

// The reference server in-process on a free 127.0.0.1 port (fast profile, a temporary data
// folder, matches off) and the client's hubs on the manual frame clock. Every hub method the
// client may call is answered by a handler that records it; every accepted and ended
// connection is recorded too. The client's restart of the start-up flow is only counted.
class ServerHubTest : public ::testing::Test {
 protected:
  ServerHubTest();
  ~ServerHubTest() override;
  void SetUp() override;
  void TearDown() override;

  // Starts the server (again) on the same data folder; port 0 takes a free one.
  void StartServer(std::uint16_t port = 0);
  // Stops it: its hubs close every connection asking clients to come back.
  void StopServer();
  std::uint16_t Port() const { return port_; }

  // A new guest account of the server and a valid access token for it.
  struct Account {
    std::int64_t hubUserId = 0;  // the id the hubs know the account by
    std::string token;
  };
  Account NewAccount();

  // "http://127.0.0.1:PORT/signalr/<hub>"
  QString Url(const std::string& hub) const;
  hubs::HubSettings Settings() const;

  // A hub object for `account`, once the server has accepted its connection.
  template <class Hub>
  std::unique_ptr<Hub> Connected(const std::string& hub, const Account& account) {
    const std::size_t before = Connections(hub).size();
    auto object = std::make_unique<Hub>(Url(hub), QString::fromStdString(account.token), Settings());
    const std::string line = "SignalRHandler [" + hub + "]:: Connect:: Connected!";
    const std::size_t lines = static_cast<std::size_t>(log.Count(line));
    EXPECT_TRUE(hubs::test::WaitFrames(clock, [&] {
      return static_cast<std::size_t>(log.Count(line)) > lines && Connections(hub).size() > before;
    })) << hub;
    return object;
  }

  server::signalr::Hub& ServerHub(const std::string& hub);

  // What the server's hubs saw, in order.
  std::vector<ServerSaw> Connections(const std::string& hub) const { return OfHub(connections_, hub); }
  std::vector<ServerSaw> Disconnections(const std::string& hub) const { return OfHub(disconnections_, hub); }
  std::vector<ServerSaw> Calls(const std::string& hub) const { return OfHub(calls_, hub); }

  // The client's own log lines (the hubs and their connections), in order.
  std::vector<std::string> ClientLines() const;

  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  hubs::test::LogLines log;  // before the server: it logs into it as well
  int restarts = 0;

 private:
  void Record(std::vector<ServerSaw>& into, ServerSaw saw);
  std::vector<ServerSaw> OfHub(const std::vector<ServerSaw>& all, const std::string& hub) const;
  void InstallRecorders();

  engine::ScopedMainClock scoped_{clock};
  std::filesystem::path dataDir_;
  std::unique_ptr<server::Server> server_;
  std::uint16_t port_ = 0;
  int accounts_ = 0;
  mutable std::mutex mutex_;
  std::vector<ServerSaw> connections_, disconnections_, calls_;
};

// The methods the client's hubs invoke, by hub.
const std::vector<std::string>& MainHubMethods();
const std::vector<std::string>& GameHubMethods();

}  // namespace dana::e2e
