/*
 * Sets up the in-process server's hubs and gives tests a way in as a real client. A connection is
 * made in three steps: negotiate, the WebSocket upgrade with the token from that answer, then the
 * JSON handshake. NewAccount runs all three for a fresh guest, takes only the token from the login
 * and learns the user id through the "WhoAmI" method that SetUp adds to both hubs.
 */
#include "HubFixture.h"

#include <thread>

#include "signalr/HubArguments.h"

namespace dana::server::testing {

// The condition is tested before the deadline, so it runs at least once, even with a zero wait,
// and success during the last sleep still counts.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void HubTest::Configure(Settings& settings) {
  settings.hubs.workerThreads = 2;
  // Runs last, so a test can override the worker count set above.
  ConfigureHubs(settings.hubs);
}

void HubTest::SetUp() {
  // The hubs are reached through server_, so the base set-up comes first.
  ServerTest::SetUp();
  for (signalr::Hub* hub : {&MainHub(), &GameHub()}) {
    hub->RegisterMethod("WhoAmI", [](const signalr::CallContext& caller, const signalr::Json&) {
      return signalr::HubResult::Ok(
          {{"userId", caller.userId}, {"connectionId", caller.connectionId}, {"uniqueId", caller.uniqueId}});
    });
  }
}

Headers HubTest::Bearer(const std::string& token, const std::string& uniqueId) {
  Headers headers{{"Authorization", "Bearer " + token}};
  if (!uniqueId.empty()) headers.emplace_back("UniqueId", uniqueId);
  return headers;
}

HubTest::Account HubTest::NewAccount() {
  Account account;
  account.token = LoginAsNewGuest("hub-guest-" + std::to_string(++guests_)).accessToken;
  auto client = Connect("main", account.token);
  if (client) account.userId = WhoAmI(*client).value("userId", int64_t{0});
  // 0 stands for a missing "userId" or a failed call.
  EXPECT_NE(account.userId, 0);
  return account;
}

TestResponse HubTest::Negotiate(const std::string& hub, const std::string& token, const std::string& query,
                                const Headers& extra) {
  Headers headers = extra;
  if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
  return Client().Post("/signalr/" + hub + "/negotiate" + query, "", headers);
}

std::unique_ptr<HubTestClient> HubTest::Connect(const std::string& hub, const std::string& token,
                                                const std::string& uniqueId, bool read) {
  auto client = std::make_unique<HubTestClient>(server_->Port());
  const auto negotiated = Negotiate(hub, token, "?negotiateVersion=1", {{"UniqueId", uniqueId}});
  EXPECT_EQ(negotiated.status, 200u) << negotiated.body;
  const std::string id = negotiated.Json().value("connectionToken", "");
  const unsigned status = client->Open("/signalr/" + hub + "?id=" + id, Bearer(token, uniqueId), read);
  EXPECT_EQ(status, 101u) << client->RefusalBody();
  if (status != 101) return client;
  if (!read) {
    // Nothing reads the handshake answer in this mode, so the request is written by hand, ended by
    // the record separator.
    client->SendFrame(Json{{"protocol", "json"}, {"version", 1}}.dump() + "\x1e");
    return client;
  }
  EXPECT_EQ(client->Handshake(), Json::object());
  return client;
}

HubTest::Json HubTest::WhoAmI(HubTestClient& client, const std::string& id) {
  client.Invoke("WhoAmI", Json::array(), id);
  auto completion = client.NextOfType(3);
  EXPECT_TRUE(completion.has_value());
  if (!completion) return Json::object();
  EXPECT_EQ(completion->value("invocationId", ""), id);
  return completion->value("result", Json::object());
}

}  // namespace dana::server::testing
