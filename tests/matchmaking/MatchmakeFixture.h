/*
 * Lets matchmaking code run without a server by putting fakes into matchmaking::Overrides() during
 * SetUp and emptying it in TearDown. A request is recorded and, where an Answer method exists for
 * it, its callback is kept; the test then calls that method, which moves the callback out and runs
 * it, so a request has to come first. Hub events go the other way: the test raises them on the
 * feed object and the code under test receives them through pointers to it. Scenes are small QML
 * files written to a temporary folder and opened by name.
 */
#pragma once

// Matchmaking against stand-in services: a matchmaking and a game service that record their
// calls and answer when the test says, hub events the test raises, tiny scenes for the scene
// loader, and the shell's popups and restarts recorded (rest/RestTestSupport.h).

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "match/GameService.h"
#include "matchmaking/MatchmakeService.h"
#include "matchmaking/MatchmakeShell.h"
#include "rest/RestTestSupport.h"
#include "wallet/WalletFixture.h"

namespace dana::test {

// Records each call by name in one shared list, so a test can check order as well as presence.
// Just StartSearchingSolo keeps its callback; the other requests drop theirs and stay unanswered.
class FakeMatchmakeService : public matchmaking::IMatchmakeService {
 public:
  std::vector<std::string> calls;
  rest::ResultCallback<matchmaking::GuidesResponse> startAnswer;

  void AcceptTeamMatchInvite(std::int64_t, rest::ResultCallback<matchmaking::GuidesResponse>) override {
    calls.push_back("AcceptTeamMatchInvite");
  }
  void CancelTeamMatchInvite(rest::ResultCallback<bool>) override {
    calls.push_back("CancelTeamMatchInvite");
  }
  void InviteToTeamMatch(std::int64_t, rest::ResultCallback<bool>) override {
    calls.push_back("InviteToTeamMatch");
  }
  void RejectTeamMatchInvite(std::int64_t, rest::ResultCallback<bool>) override {
    calls.push_back("RejectTeamMatchInvite");
  }
  void StopSearchingTeamMatch(rest::ResultCallback<bool>) override {
    calls.push_back("StopSearchingTeamMatch");
  }
  void StartSearchingSolo(rest::ResultCallback<matchmaking::GuidesResponse> callback) override {
    calls.push_back("StartSearchingSolo");
    startAnswer = std::move(callback);
  }
  void StopSearchingSolo(rest::ResultCallback<bool>) override { calls.push_back("StopSearchingSolo"); }

  void AnswerStart(rest::ResultCode code, std::vector<std::string> guides = {}) {
    rest::RequestResult<matchmaking::GuidesResponse> result;
    result.Result = code;
    result.Data.Guides = std::move(guides);
    // Moved to a local first, so a callback that starts another search can store its new answer
    // without overwriting the function that is running.
    auto answer = std::move(startAnswer);
    answer(result);
  }
};

// Holds one callback per kind of request, so a second request of a kind replaces an unanswered
// first one. The counters run on until a test sets them back.
class FakeGameService : public match::IGameService {
 public:
  int gameRequests = 0;
  rest::ResultCallback<match::GameModel> gameAnswer;
  int liveRequests = 0;
  rest::ResultCallback<matchmaking::LiveGamesModel> liveAnswer;
  std::vector<std::string> joined;  // the game ids of JoinAsViewer, in order
  rest::ResultCallback<bool> joinAnswer;

  void GetGame(rest::ResultCallback<match::GameModel> result) override {
    ++gameRequests;
    gameAnswer = std::move(result);
  }
  // The histories and Leave do nothing and never answer, so code that waits for their callback
  // would go on waiting.
  void GetGameHistories(rest::ResultCallback<match::GameHistoriesResponse>) override {}
  void GetGameHistory(const std::string&, rest::ResultCallback<match::GameResultModel>) override {}
  void GetLiveGames(rest::ResultCallback<matchmaking::LiveGamesModel> result) override {
    ++liveRequests;
    liveAnswer = std::move(result);
  }
  void JoinAsViewer(const std::string& gameId, rest::ResultCallback<bool> result) override {
    joined.push_back(gameId);
    joinAnswer = std::move(result);
  }
  void Leave(rest::ResultCallback<bool>) override {}

  // The default empty game serves refusals, where the code is what matters.
  void AnswerGame(rest::ResultCode code, match::GameModel game = {}) {
    rest::RequestResult<match::GameModel> result;
    result.Result = code;
    result.Data = std::move(game);
    auto answer = std::move(gameAnswer);
    answer(result);
  }
  void AnswerLive(rest::ResultCode code, matchmaking::LiveGamesModel games = {},
                  std::optional<std::string> message = std::nullopt) {
    rest::RequestResult<matchmaking::LiveGamesModel> result;
    result.Result = code;
    result.Data = std::move(games);
    // An absent message stays absent, so a test can tell a refusal without text from one that
    // brings its own.
    result.Message = std::move(message);
    auto answer = std::move(liveAnswer);
    answer(result);
  }
  void AnswerJoin(rest::ResultCode code, std::optional<std::string> message = std::nullopt) {
    rest::RequestResult<bool> result;
    result.Result = code;
    // The payload agrees with the code: true with Ok and false with any refusal.
    result.Data = code == rest::ResultCode::Ok;
    result.Message = std::move(message);
    auto answer = std::move(joinAnswer);
    answer(result);
  }
};

// The five main-hub events and the two counters of the searching screen, and the live-games
// events with the "WatchingLiveGames" calls made.
struct FakeHubFeed {
  engine::Event<match::GameType, std::vector<match::PlayerModel>> gameStarted;
  engine::Event<std::int32_t> playerCount;
  engine::Event<std::int32_t> teamCount;
  engine::Event<> searchStopped;
  engine::Event<std::string> teamSearchStopped;
  engine::Event<matchmaking::LiveGame> liveGameAddedOrUpdated;
  engine::Event<std::string> liveGameRemoved;
  // Read through the feed's functions at the moment of asking, so a test sets these before it
  // opens the screen; changing them raises no event.
  std::int32_t players = 0;
  std::int32_t teams = 0;
  std::vector<bool> watching;

  // The feed points at this object's events and its functions capture `this`, so the object must
  // stay in place and outlive every use of the feed.
  matchmaking::MatchmakeFeed Feed() {
    matchmaking::MatchmakeFeed feed;
    feed.gameStarted = &gameStarted;
    feed.playerCountUpdated = &playerCount;
    feed.teamCountUpdated = &teamCount;
    feed.searchStopped = &searchStopped;
    feed.teamSearchStopped = &teamSearchStopped;
    feed.playersCount = [this] { return players; };
    feed.teamsCount = [this] { return teams; };
    feed.liveGameAddedOrUpdated = &liveGameAddedOrUpdated;
    feed.liveGameRemoved = &liveGameRemoved;
    feed.watchingLiveGames = [this](bool value) { watching.push_back(value); };
    return feed;
  }
};

// Base of the matchmaking tests. The fakes are members, so each test starts with empty records and
// counters at zero.
class MatchmakeFixture : public WalletFixture {
 protected:
  void SetUp() override {
    UseNoProxy();
    WalletFixture::SetUp();
    // A fatal assertion in the base set-up returns only from that function, so it is checked here
    // before anything is built on a half-made fixture.
    if (HasFatalFailure()) return;
    // Done before this set-up registers its scenes, so that objects created in them find the
    // fakes.
    matchmaking::Overrides() = {&matchmake, &games, hub.Feed()};
    // Tiny stand-ins for the scenes this part only opens.
    for (const char* name : {"Loading", "Match"}) Scene(name, "import QtQuick\nItem {}\n");
    Scene("Menu", "import QtQuick\nimport Dana\nItem { ReturnToMatchController {} }\n");
    Wallet().LoadFromAccountDetails();
    RunFor(0.2);
  }
  void TearDown() override {
    // Cleared first, because the overrides point at members that are destroyed with the fixture.
    matchmaking::Overrides() = {};
    WalletFixture::TearDown();
  }

  // A new file each time: the QML engine keeps what it compiled from a file name.
  void Scene(const QString& name, const QByteArray& qml) {
    // The counter gives every file its own name: SetUp writes Loading1.qml, Match2.qml and
    // Menu3.qml, so a test's own menu starts at Menu4.qml.
    QFile file(scenes_.filePath(name + QString::number(++sceneFiles_) + ".qml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(qml);
    file.close();
    // Points the scene name at the new file; a scene that is already open stays as it is until it
    // is opened again.
    loader()->SetSceneUrl(name, QUrl::fromLocalFile(file.fileName()));
  }
  // Opens `name` anew even when it is the active scene (by way of the stand-in "Loading").
  void OpenAnew(const QString& name) {
    // Passing through another scene destroys the active one, so its objects are created afresh and
    // their start code runs again.
    if (loader()->IsInScene(name)) Open("Loading");
    Open(name);
  }
  // Being in the scene is not enough: the cover has to finish its animation as well, so the change
  // of scene is complete when this returns true.
  bool Reaches(const QString& scene) {
    return RunUntil([&] { return loader()->IsInScene(scene) && !loader()->IsCoverAnimating(); });
  }

  // Makes a connected player, or one who has left and is therefore not connected. The avatar stays
  // within 1 to 20 for ids from zero up: 501 gives 501 % 20 + 1 = 2.
  static match::PlayerModel Player(std::int64_t id, std::int32_t team, bool left = false) {
    match::PlayerModel p;
    p.Id = id;
    p.TeamNumber = team;
    p.Avatar = std::to_string(id % 20 + 1);
    p.DisplayName = "p" + std::to_string(id);
    p.HasLeftTheGame = left;
    p.IsConnected = !left;
    return p;
  }

  FakeShell shell;
  FakeMatchmakeService matchmake;
  FakeGameService games;
  FakeHubFeed hub;

 private:
  // The folder and the files in it are removed when the fixture is destroyed.
  QTemporaryDir scenes_;
  int sceneFiles_ = 0;
};

}  // namespace dana::test
