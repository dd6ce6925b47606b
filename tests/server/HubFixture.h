#pragma once

#include <memory>
#include <string>

#include "HubTestClient.h"
#include "ServerFixture.h"
#include "signalr/HubHost.h"

namespace dana::server::testing {

// The in-process server with its hubs, signed-in guests and connected hub clients. Both hubs
// get a test method "WhoAmI" that answers the caller's CallContext.
class HubTest : public ServerTest {
 protected:
  using Json = nlohmann::ordered_json;

  struct Account {
    std::string token;
    int64_t userId = 0;
  };

  void SetUp() override;
  void Configure(Settings& settings) override;
  // Hub settings of the test (called by Configure).
  virtual void ConfigureHubs(HubSettings&) {}
  // The hub plumbing alone: the hub methods answer without a match behind them.
  bool EnableGame() const override { return false; }

  // A new guest account and its user id.
  Account NewAccount();
  // POST <hub>/negotiate with the bearer token (when not empty) and a "UniqueId" header.
  TestResponse Negotiate(const std::string& hub, const std::string& token,
                         const std::string& query = "?negotiateVersion=1",
                         const Headers& extra = {{"UniqueId", "device-1"}});
  // Negotiates, opens the WebSocket with both headers and completes the handshake; fails the
  // test (and returns an unopened client) when any step fails.
  std::unique_ptr<HubTestClient> Connect(const std::string& hub, const std::string& token,
                                         const std::string& uniqueId = "device-1", bool read = true);
  // The connection's CallContext as the server sees it, through "WhoAmI".
  Json WhoAmI(HubTestClient& client, const std::string& id = "who");

  static Headers Bearer(const std::string& token, const std::string& uniqueId = "device-1");

  signalr::Hub& MainHub() { return server_->MainHub(); }
  signalr::Hub& GameHub() { return server_->GameHub(); }

 private:
  int guests_ = 0;
};

// Polls `condition` until it holds or `wait` passes.
bool Eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds wait = std::chrono::seconds(5));

}  // namespace dana::server::testing
