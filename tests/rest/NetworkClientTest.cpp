// The network client: reachability probe against the loopback fixture, address switching, hub
// seams, the server-time estimate and the build configuration.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "HttpFixtureServer.h"
#include "RestTestSupport.h"
#include "app/NetworkClient.h"
#include "engine/Assets.h"
#include "rest/ServiceHandler.h"

namespace dana::app {
namespace {

using test::FixtureReply;

// Each test gets its own loopback server, hand-driven clock and recorded shell. The client's
// instance, console starter, time source and clock are reached through static functions, so they
// outlast a test unless they are reset.
class NetworkClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseNoProxy();
    ASSERT_TRUE(server.Start());
    NetworkClient::ResetTimeOffset();
  }
  // Runs while the fixture's members still exist, so the client is destroyed before the server,
  // shell and clock. The console starter and the time functions are cleared because tests install
  // lambdas that capture their own locals by reference; left in place, they would refer to dead
  // variables in the next test.
  void TearDown() override {
    NetworkClient::DestroyInstance();
    NetworkClient::ConsoleStarter() = {};
    NetworkClient::SetServerTimeSource({});
    NetworkClient::SetLocalClock({});
    NetworkClient::ResetTimeOffset();
  }

  // The returned reference is good only until DestroyInstance, which TearDown calls.
  NetworkClient& Create(NetworkClientSettings settings) {
    return *NetworkClient::Register(new NetworkClient(std::move(settings)));
  }
  // The two addresses differ so that a test can tell which one is in use. `isDevelop` is left at
  // its default, and the client then starts on `domain`, the fixture server.
  NetworkClient& CreateForFixture() {
    NetworkClientSettings settings;
    settings.domain = server.BaseUrl();
    settings.developDomain = QStringLiteral("http://127.0.0.1:1");
    settings.platform = Platform::AndroidCafeBazaar;
    return Create(settings);
  }

  // An empty result means that no answer came within PumpUntil's default limit of 5 s real time.
  // Comparing the optional with true or false therefore also fails when the callback never ran.
  std::optional<bool> Probe(NetworkClient& client) {
    std::optional<bool> reachable;
    client.IsConnectedToWeb([&reachable](bool r) { reachable = r; });
    test::PumpUntil(clock, [&] { return reachable.has_value(); });
    return reachable;
  }

  // Members are destroyed in reverse order, so `scopedClock` is gone before the `clock` it was
  // given. The shell likewise puts the saved hooks back only after the server has been destroyed.
  engine::FrameClock clock{engine::FrameClock::Mode::Manual};
  engine::ScopedMainClock scopedClock{clock};
  test::LogLines log;
  test::FakeShell shell;
  test::HttpFixtureServer server;
};

TEST_F(NetworkClientTest, ProbeCountsAnyHttpStatusAsReachable) {
  NetworkClient& client = CreateForFixture();
  // One reply is queued for each probe. Even a redirect or a server error proves that something
  // answered, so 301 and 503 count just like 200.
  for (int status : {200, 204, 301, 404, 429, 500, 503}) {
    SCOPED_TRACE(status);
    server.Enqueue(FixtureReply::Text(status, "body"));
    EXPECT_EQ(Probe(client), true);
    EXPECT_EQ(server.LastRequest().method, "HEAD");
    EXPECT_EQ(server.LastRequest().Path(), "/");
  }
}

TEST_F(NetworkClientTest, ProbeCountsTimeOutsAndBrokenConnectionsAsUnreachable) {
  NetworkClient& client = CreateForFixture();

  server.Enqueue(FixtureReply::Hang());
  std::optional<bool> reachable;
  client.IsConnectedToWeb([&reachable](bool r) { reachable = r; });
  // Waits until the request has arrived, so the server is really holding it when the clock is
  // moved on. The ticks spent here already count toward the time-out.
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return server.RequestCount() == 1; }));
  // Moves the frame clock in small steps without waiting for real seconds. The wait above plus 4.9
  // s must stay under 5 s, which leaves 0.1 s of slack; the further 0.2 s brings the total to at
  // least 5.1 s.
  test::AdvanceWithEvents(clock, 4.9);
  EXPECT_FALSE(reachable.has_value()) << "no time-out before 5 s";
  test::AdvanceWithEvents(clock, 0.2);
  EXPECT_EQ(reachable, false);

  server.SetDefaultReply(FixtureReply::Dropped());  // every attempt
  EXPECT_EQ(Probe(client), false);

  server.Stop();  // nobody listens on the port any more
  EXPECT_EQ(Probe(client), false);
}

TEST_F(NetworkClientTest, CheckConnectionShowsTheConnectionFailedPopupWhenUnreachable) {
  NetworkClient& client = CreateForFixture();
  bool ok = false;
  client.CheckConnection([&ok] { ok = true; });
  // Nothing was queued, so the server's default reply answers this check.
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return ok; }));
  EXPECT_TRUE(shell.popups.empty());

  server.Stop();
  ok = false;
  client.CheckConnection([&ok] { ok = true; });
  // Waits for the popup because the callback is not expected in this case; `ok` still being false
  // afterwards shows that it did not run.
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return !shell.popups.empty(); }));
  EXPECT_FALSE(ok);
  ASSERT_EQ(shell.popups.size(), 1u);
  EXPECT_EQ(shell.popups[0].text, QStringLiteral("Errors/CONNECTION_FAILED"));
  // The recorded value is optional, so this asks for an explicit false and would fail if the
  // caller had left the choice open.
  EXPECT_EQ(shell.popups[0].showInfoClosable, false);
  // The shell counts the two kinds of restart apart, so the click must lead to the one without a
  // fade and not to the other.
  shell.popups[0].onClick();
  EXPECT_EQ(shell.restartsWithoutFade, 1);
  EXPECT_EQ(shell.restarts, 0);
  EXPECT_FALSE(log.Find(wire::LogLevel::NetworkError, "NetworkClient:: Connect:: could not connect to server")
                   .empty());
}

TEST_F(NetworkClientTest, SetIpSwitchesAddressesAndPipelineAndClearsTheSignInWhenAsked) {
  NetworkClient& client = CreateForFixture();
  rest::ServiceHandler* first = client.ServiceHandler();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Domain(), server.BaseUrl());
  EXPECT_EQ(client.DomainMainHub(), server.BaseUrl() + QStringLiteral("/signalr/main"));
  EXPECT_EQ(first->CurrentPlatform(), Platform::AndroidCafeBazaar);

  shell.SignIn(QStringLiteral("a"));
  // These keys go straight into the map that the shell's readSetting hook serves, so they must
  // match the keys ServiceHandler reads.
  shell.settings.insert(QStringLiteral("user-refresh-token"), QStringLiteral("r"));
  shell.settings.insert(QStringLiteral("is registered"), QStringLiteral("1"));

  // With false as the second argument only the address changes and the stored sign-in stays. The
  // handler is fetched from the client again, so the check does not depend on `first` outliving
  // the switch.
  client.SetIp(QStringLiteral("http://127.0.0.1:2"), false);
  EXPECT_EQ(client.ServiceHandler()->Domain(), QStringLiteral("http://127.0.0.1:2"));
  EXPECT_EQ(shell.Token(), QStringLiteral("a"));

  // With true the access token, the refresh token and the registration mark are all dropped, along
  // with the change of address.
  client.SetIp(QStringLiteral("http://127.0.0.1:3"), true);
  EXPECT_EQ(client.Domain(), QStringLiteral("http://127.0.0.1:3"));
  EXPECT_EQ(client.DomainMainHub(), QStringLiteral("http://127.0.0.1:3/signalr/main"));
  EXPECT_EQ(client.DomainGameHub(), QStringLiteral("http://127.0.0.1:3/signalr/game"));
  EXPECT_EQ(client.ServiceHandler()->Domain(), QStringLiteral("http://127.0.0.1:3"));
  EXPECT_TRUE(shell.Token().isEmpty());
  EXPECT_TRUE(rest::ServiceHandler::RefreshToken().isEmpty());
  EXPECT_FALSE(rest::ServiceHandler::IsRegistered());
  EXPECT_FALSE(client.ServiceHandler()->IsValidAuth());  // the next boot goes to sign-in

  // The argument does not turn development mode off: with false passed, the address still becomes
  // `developDomain`, port 1 from CreateForFixture.
  client.SetToDevelop(false);
  EXPECT_EQ(client.Domain(), QStringLiteral("http://127.0.0.1:1"));
}

TEST_F(NetworkClientTest, CreationUsesTheDevelopmentAddressAndStartsTheConsoleWhenAsked) {
  int consoles = 0;
  // Has to be installed before Create, since the count is expected to be 1 as soon as the client
  // has been made.
  NetworkClient::ConsoleStarter() = [&consoles](NetworkClient&) { ++consoles; };
  NetworkClientSettings settings;
  settings.domain = QStringLiteral("http://127.0.0.1:4");
  settings.developDomain = server.BaseUrl();
  // Makes `developDomain` win over `domain`. Port 4 would show up in the checks below if the
  // choice went the other way.
  settings.isDevelop = true;
  settings.activeConsole = true;
  NetworkClient& client = Create(settings);
  EXPECT_EQ(client.Domain(), server.BaseUrl());
  EXPECT_EQ(client.ServiceHandler()->Domain(), server.BaseUrl());
  EXPECT_EQ(consoles, 1);

  // The console's options: the address field shows the current one; "SetIP" clears and restarts.
  EXPECT_EQ(client.ConsoleIp(), server.BaseUrl());
  shell.SignIn();
  // The address is entered first and then applied by ConsoleSetIP, in the order in which the
  // console is used.
  client.SetConsoleIp(QStringLiteral("http://127.0.0.1:5"));
  client.ConsoleSetIP();
  EXPECT_EQ(client.Domain(), QStringLiteral("http://127.0.0.1:5"));
  EXPECT_TRUE(shell.Token().isEmpty());
  // This is the counter of the ordinary restart, unlike the connection popup, which restarts
  // without a fade.
  EXPECT_EQ(shell.restarts, 1);
}

TEST_F(NetworkClientTest, TooManyRequestsOfItsPipelineShowAnInformationPopup) {
  NetworkClient& client = CreateForFixture();
  shell.SignIn();
  server.Enqueue(FixtureReply::Text(429, ""));
  bool done = false;
  client.ServiceHandler()->GetRequest<bool>(QStringLiteral("/api/v1/Any"),
                                            [&done](const rest::RequestResult<bool>&) { done = true; });
  ASSERT_TRUE(test::PumpUntil(clock, [&] { return done; }));
  ASSERT_EQ(shell.popups.size(), 1u);
  EXPECT_EQ(shell.popups[0].text, QStringLiteral("Errors/TOO_MANY_REQUESTS"));
  // FakeShell records false only for popups opened through showInfo, so this tells which hook was
  // used.
  EXPECT_FALSE(shell.popups[0].suppressionApplies);
  EXPECT_FALSE(shell.popups[0].showInfoClosable.has_value());  // the template's own setting
}

// --- Hub seams

struct FakeHub : INetworkHub {
  QString address, token;
  // A count and not a flag, because some hubs below are closed twice and the test checks both
  // times.
  int closes = 0;
  void Close() override { ++closes; }
};

TEST_F(NetworkClientTest, HubClientsAreMadeOnlyWithAStoredToken) {
  // Shares ownership of each hub, so its fields can still be read after the client has let go of
  // it.
  std::vector<std::shared_ptr<FakeHub>> made;
  // One factory serves both kinds, so the position in `made` follows the order of the connect
  // calls: 0 is the first main hub, 1 the game hub and 2 the main hub made by the reload.
  auto factory = [&made](const QString& address, const QString& token) {
    auto hub = std::make_shared<FakeHub>();
    hub->address = address;
    hub->token = token;
    made.push_back(hub);
    return hub;
  };
  NetworkClient& client = CreateForFixture();
  client.SetMainHubFactory(factory);
  client.SetGameHubFactory(factory);

  // SignOut stores an empty string under the token's key, and that must count as having no token.
  shell.SignOut();
  client.ConnectToMainSocket();
  client.ConnectToGameSocket();
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(client.MainHubSignalR(), nullptr);

  shell.SignIn(QStringLiteral("tok-h"));
  client.ConnectToMainSocket();
  client.ConnectToGameSocket();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->address, server.BaseUrl() + QStringLiteral("/signalr/main"));
  EXPECT_EQ(made[0]->token, QStringLiteral("tok-h"));
  EXPECT_EQ(made[1]->address, server.BaseUrl() + QStringLiteral("/signalr/game"));
  EXPECT_EQ(client.MainHubAs<FakeHub>(), made[0].get());

  // Reload: the old main hub is closed and a new one carries the current token.
  shell.SignIn(QStringLiteral("tok-new"));
  client.ReloadSocket();
  // Three and not four: the reload replaces the main hub and leaves the game hub alone.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0]->closes, 1);
  EXPECT_EQ(made[2]->token, QStringLiteral("tok-new"));

  // Reload while signed out closes the main hub and creates none.
  shell.SignOut();
  client.ReloadSocket();
  EXPECT_EQ(made.size(), 3u);
  EXPECT_EQ(made[2]->closes, 1);

  client.DisconnectGameSocket();
  EXPECT_EQ(made[1]->closes, 1);
  EXPECT_EQ(client.GameHubSignalR().get(), made[1].get());  // the reference stays

  // Shutdown closes both hub clients.
  NetworkClient::DestroyInstance();
  // One close came from the reload while signed out and one from the shutdown, so 1 + 1 = 2. The
  // game hub gets there through DisconnectGameSocket and the shutdown, which shows that a hub must
  // bear being closed again.
  EXPECT_EQ(made[2]->closes, 2);
  EXPECT_EQ(made[1]->closes, 2);
}

// --- Server time

TEST_F(NetworkClientTest, TimeNowKeepsTheFirstOffsetAndTheServersZone) {
  using namespace std::chrono;
  auto server0 = wire::DateTime::Parse("2024-03-01T10:00:00+03:30");
  auto local0 = wire::DateTime::Parse("2024-03-01T06:00:00");
  ASSERT_TRUE(server0 && local0);
  wire::DateTime::ClockPoint local = local0->clock;
  // The device clock is the variable `local`, captured by reference, so adding to it moves the
  // time that the client reads.
  NetworkClient::SetLocalClock([&local] { return local; });
  std::optional<wire::DateTime> serverTime;
  // An empty optional stands for start-up data that has not arrived yet.
  NetworkClient::SetServerTimeSource([&serverTime] { return serverTime; });

  // Before any start-up data: the local time, and no offset is fixed yet.
  EXPECT_EQ(NetworkClient::TimeNow().clock, local);

  serverTime = server0;
  local += seconds(5);  // the first read comes 5 s after the answer: counted as clock difference
  // This read fixes the offset. Taking the clock readings as written, it is 10:00:00 - 06:00:05 =
  // 3:59:55.
  const wire::DateTime first = NetworkClient::TimeNow();
  EXPECT_EQ(first.ToString(), "2024-03-01T10:00:00+03:30");

  local += seconds(90);
  // The source still says 10:00:00, so the result must come from the kept offset: 06:01:35 +
  // 3:59:55 = 10:01:30.
  EXPECT_EQ(NetworkClient::TimeNow().ToString(), "2024-03-01T10:01:30+03:30");

  // New start-up data does not change the offset; a device-clock change shifts every later read.
  serverTime = wire::DateTime::Parse("2024-03-01T12:00:00+03:30");
  local += hours(1);
  // 07:01:35 + 3:59:55 = 11:01:30. Had the new data been used, the result would be 12:00:00.
  EXPECT_EQ(NetworkClient::TimeNow().ToString(), "2024-03-01T11:01:30+03:30");
}

// --- Build configuration

TEST_F(NetworkClientTest, SettingsComeFromTheBuildConfigurationAndTheCommandLine) {
  QString error;
  // Reads the configuration among the program's own assets, so a mistake in that file fails this
  // test.
  NetworkClientSettings shipped =
      NetworkClientSettings::FromBuildConfig(engine::AssetPath(QStringLiteral("config/build.json")), &error);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_FALSE(shipped.developDomain.isEmpty());

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("build.json"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The content is uneven on purpose: `domain` ends in a slash, `platform` is a number and
  // `activeConsole` is a string where a boolean belongs.
  file.write(R"({"domain":"https://game.example/","developDomain":"http://127.0.0.1:5080","isDevelop":true,
                 "platform":2,"activeConsole":"yes"})");
  // Closing flushes the buffered text, so the reader finds the complete file.
  file.close();
  NetworkClientSettings settings = NetworkClientSettings::FromBuildConfig(path, &error);
  // The trailing slash is removed, so a path such as "/signalr/main" can be appended without
  // doubling it.
  EXPECT_EQ(settings.domain, QStringLiteral("https://game.example"));
  EXPECT_EQ(settings.developDomain, QStringLiteral("http://127.0.0.1:5080"));
  EXPECT_TRUE(settings.isDevelop);
  EXPECT_EQ(settings.platform, Platform::AndroidMyket);
  // A value of the wrong type leaves the option off and is named in the error text, while the
  // other fields are still taken over.
  EXPECT_FALSE(settings.activeConsole);
  EXPECT_TRUE(error.contains(QStringLiteral("activeConsole"))) << error.toStdString();

  struct Case {
    QStringList arguments;
    QString domain;
    bool isDevelop;
  };
  // The address may follow `--server` as its own argument or after an equals sign. Giving one
  // turns development mode off unless `--develop` is present too; without either option the file's
  // values stand, here true.
  const Case cases[] = {
      {{QStringLiteral("dana")}, QStringLiteral("https://game.example"), true},
      {{QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:9000/")},
       QStringLiteral("http://127.0.0.1:9000"),
       false},
      {{QStringLiteral("--server=http://127.0.0.1:9001")}, QStringLiteral("http://127.0.0.1:9001"), false},
      {{QStringLiteral("--server=http://127.0.0.1:9001"), QStringLiteral("--develop")},
       QStringLiteral("http://127.0.0.1:9001"),
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // Works on a copy, so what one case changes does not reach the next.
    NetworkClientSettings s = settings;
    s.ApplyCommandLine(c.arguments);
    EXPECT_EQ(s.domain, c.domain);
    EXPECT_EQ(s.isDevelop, c.isDevelop);
  }

  NetworkClientSettings missing =
      NetworkClientSettings::FromBuildConfig(dir.filePath(QStringLiteral("none.json")), &error);
  EXPECT_TRUE(missing.domain.isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace dana::app
