/*
 * Runs a whole server inside the test process on a hand-moved clock, and gives tests accounts,
 * REST calls and helpers that drive a match. SetUp settles the settings and starts the server;
 * StartServer hands it time_ as clock and scheduler and, unless the hubs are in use, events_ as
 * the receiver of match events. RunUntil then moves time_ in small steps and checks between them
 * whether the test's condition holds. The token service is built on the server's store, so it is
 * made after the server and dropped before it.
 */
#include "GameFixture.h"

#include <random>

#include "auth/CodeSender.h"
#include "store/Sqlite.h"

namespace dana::server::testing {

void RecordingBroadcaster::Send(game::HubChannel channel, const std::vector<int64_t>& userIds,
                                const game::HubEvent& event) {
  std::lock_guard lock(mutex_);
  sent_.push_back(Sent{channel, userIds, event});
}

std::vector<RecordingBroadcaster::Sent> RecordingBroadcaster::All() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::size_t RecordingBroadcaster::Count() const {
  std::lock_guard lock(mutex_);
  return sent_.size();
}

std::vector<game::HubEvent> RecordingBroadcaster::For(int64_t userId, game::HubChannel channel,
                                                      const std::string& target) const {
  std::lock_guard lock(mutex_);
  std::vector<game::HubEvent> out;
  for (const Sent& s : sent_) {
    if (s.channel != channel || (!target.empty() && s.event.target != target)) continue;
    if (std::find(s.to.begin(), s.to.end(), userId) != s.to.end()) out.push_back(s.event);
  }
  return out;
}

// For takes mutex_ itself and returns copies. Locking here as well would deadlock, since
// std::mutex is not recursive.
std::optional<match::GameModel> RecordingBroadcaster::LastGame(int64_t userId) const {
  const auto updates = For(userId, game::HubChannel::Game, "GameUpdated");
  if (updates.empty()) return std::nullopt;
  return wire::ReadRecord<match::GameModel>(updates.back().arguments.at(0)).value;
}

std::optional<match::GameResultModel> RecordingBroadcaster::Result(int64_t userId) const {
  const auto results = For(userId, game::HubChannel::Game, "GameResulted");
  if (results.empty()) return std::nullopt;
  return wire::ReadRecord<match::GameResultModel>(results.back().arguments.at(0)).value;
}

void GameTest::SetUp() {
  std::random_device random;
  dataDir_ = std::filesystem::temp_directory_path() /
             ("dana-game-test-" + std::to_string(random()) + "-" + std::to_string(random()));
  settings_ = ProfileSettings("fast");
  settings_.auth.accessTokenSeconds = 7 * 24 * 3600;  // the clock runs through whole matches
  settings_.game.match.questionsDir = std::string(DANA_TEST_ASSETS_DIR) + "/questions";
  // Runs after the defaults above, so a subclass can override any of them, and before StartServer
  // copies the settings.
  Configure(settings_);
  StartServer();
}

void GameTest::TearDown() {
  // A test may have stopped the server itself; server_ is then null and StopServer must not run
  // again.
  if (server_) StopServer();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
  std::filesystem::remove_all(dataDir_.string() + "-crash", ec);
}

void GameTest::StartServer() {
  ServerOptions options;
  options.port = 0;
  options.dataDir = dataDir_.string();
  options.settings = settings_;
  options.clock = time_.GetClock();
  options.gameScheduler = &time_;
  // events_ is not cleared on a restart, so it still holds what the earlier server sent.
  if (!UseHubs()) options.gameBroadcaster = &events_;
  server_ = std::make_unique<Server>(std::move(options));
  tokens_ =
      std::make_unique<TokenService>(server_->GetStore(), server_->GetSettings().auth, time_.GetClock());
  server_->Start();
}

void GameTest::StopServer() {
  server_->Stop();
  tokens_.reset();
  server_.reset();
  time_.Resume();
}

void GameTest::CrashServer() {
  const std::filesystem::path copy = dataDir_.string() + "-crash";
  std::filesystem::create_directories(copy);
  // Has to come before StopServer, which gives back the fees of running matches; the copy must
  // show them still running.
  ExecSql("VACUUM INTO '" + (copy / "dana.sqlite3").string() + "'");
  StopServer();
  std::error_code ec;
  // The old directory goes first because a rename does not replace a directory that has files in
  // it.
  std::filesystem::remove_all(dataDir_, ec);
  std::filesystem::rename(copy, dataDir_);
  StartServer();
}

GameTest::Player GameTest::NewPlayer(int32_t coins) {
  NewAccount fresh;
  // The counter outlives restarts, so a new player does not pick up an earlier guest's device id.
  ++guests_;
  fresh.displayName = "بازیکن " + std::to_string(guests_);
  fresh.avatar = "3";
  fresh.coins = coins;
  fresh.experienceCapacity = 100;
  fresh.createdAt = ToUnixSeconds(time_.Now());
  bool created = false;
  const Account account =
      server_->GetStore().FindOrCreateGuestAccount("test-device-" + std::to_string(guests_), fresh, created);
  return Player{account.userId, account.id, tokens_->Issue(account.id, "").accessToken};
}

Account GameTest::AccountOf(const Player& p) const {
  return *server_->GetStore().FindAccount(p.accountId);
}

void GameTest::ExecSql(const std::string& sql) const {
  sqlite::Database db((dataDir_ / "dana.sqlite3").string());
  db.Exec(sql);
}

TestResponse GameTest::Post(const std::string& path, const std::string& token,
                            const std::string& body) const {
  Headers headers;
  // An empty token sends no Authorization header at all, which is how tests call as a signed-out
  // client.
  if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
  return TestClient(server_->Port()).Post(path, body, headers);
}

TestResponse GameTest::Get(const std::string& path, const std::string& token) const {
  Headers headers;
  if (!token.empty()) headers.emplace_back("Authorization", "Bearer " + token);
  return TestClient(server_->Port()).Get(path, headers);
}

GameTest::Player GameTest::StartSoloMatch(int32_t coins) {
  const Player p = NewPlayer(coins);
  const auto search = Post("/api/v1/SoloRankedGames/StartSearching", p.token).Envelope();
  EXPECT_EQ(search.Result, rest::ResultCode::Ok) << search.Message.value_or("");
  EXPECT_TRUE(RunUntil([&] { return Engine().IsInMatch(p.userId); }, 60));
  Engine().Connected(p.userId);
  return p;
}

int32_t GameTest::TeamOf(const Player& p) const {
  const auto game = Engine().GameOf(p.userId);
  if (!game) return 0;
  for (const auto& player : game->Players) {
    if (player.Id == p.userId) return player.TeamNumber;
  }
  return 0;
}

match::GameEventType GameTest::PhaseOf(const Player& p) const {
  const auto game = Engine().GameOf(p.userId);
  // Without a match this still names a phase, so a caller waiting for ShowingTurnDirection must
  // check IsInMatch too, as RunToPhase does.
  return game ? game->LastEvent->Type : match::GameEventType::ShowingTurnDirection;
}

int32_t GameTest::TeamOnTurn(const Player& p) const {
  const auto game = Engine().GameOf(p.userId);
  if (!game) return 0;
  const match::EventModel& e = *game->LastEvent;
  if (e.ShowingTeamTurnStartEvent) return e.ShowingTeamTurnStartEvent->TeamNumber;
  if (e.ShowingCategoriesEvent) return e.ShowingCategoriesEvent->TeamNumber;
  if (e.ShowingSelectedCategoryEvent) return e.ShowingSelectedCategoryEvent->TeamNumber;
  if (e.ShowingQuestionEvent) return e.ShowingQuestionEvent->TeamNumber;
  if (e.ShowingAnswerResultEvent) return e.ShowingAnswerResultEvent->TeamNumber;
  return 0;
}

bool GameTest::RunToPhase(const Player& p, match::GameEventType phase, int32_t team) {
  return RunUntil([&] {
           // The end of the match also stops the wait; the IsInMatch check after RunUntil turns
           // that case into false.
           if (!Engine().IsInMatch(p.userId)) return true;
           return PhaseOf(p) == phase && (team == 0 || TeamOnTurn(p) == team);
         }) &&
         Engine().IsInMatch(p.userId);
}

bool GameTest::RunUntil(const std::function<bool()>& done, double limitSeconds, double step) {
  const TimePoint end = time_.Now() + std::chrono::duration_cast<TimePoint::duration>(
                                          std::chrono::duration<double>(limitSeconds));
  while (!done()) {
    // Checked after done(), so the condition gets a last look at or just past the limit. With a
    // limit of 60 and steps of 0.05 that is about 1200 steps.
    if (time_.Now() >= end) return false;
    time_.Advance(std::chrono::duration<double>(step));
  }
  return true;
}

}  // namespace dana::server::testing
