/*
 * Registers the HTTP routes for the running game, live games, watching and finished matches. Each
 * handler calls RequireUser before anything else, then asks the engine about matches in progress
 * or the store about finished ones, and wraps the outcome in a success or failure response.
 */
#include "game/GameEndpoints.h"

#include "core/TimeFormat.h"
#include "game/SignedInUser.h"
#include "http/Envelope.h"
#include "http/JsonBody.h"
#include "match/GameHistoriesResponse.h"
#include "match/JoinAsViewerDto.h"

namespace dana::server::game {
namespace {

// How many finished matches the history list holds.
constexpr int kHistoryLength = 50;
// Compared with size(), so the limit is in bytes rather than characters.
constexpr std::size_t kMaxGameIdBytes = 64;

}  // namespace

// The handlers capture the context and the engine by reference, so both must outlive the router's
// use of them.
void AddGameEndpoints(Router& router, ServerContext& c, GameEngine& engine) {
  const std::string base = "/api/v1/Games/";

  router.Add("GET", base + "GetGame", [&c, &engine](const HttpRequest& request) {
    const int64_t userId = RequireUser(c, request);
    // Having no current game is an ordinary outcome here, answered with NotFound.
    if (auto game = engine.GameOf(userId)) return OkResponse(wire::ToJson(*game));
    return FailureResponse(ResultCode::NotFound, "شما در بازی در جریانی نیستید.");
  });

  router.Add("POST", base + "Leave", [&c, &engine](const HttpRequest& request) {
    const int64_t userId = RequireUser(c, request);
    return OkResponse(engine.Leave(userId));
  });

  router.Add("GET", base + "GetLiveGames", [&c, &engine](const HttpRequest& request) {
    // Called for its check alone; the list does not depend on who asks, so the id is dropped.
    RequireUser(c, request);
    matchmaking::LiveGamesModel model;
    model.LiveGames = engine.LiveGames();
    return OkResponse(wire::ToJson(model));
  });

  router.Add("POST", base + "JoinAsViewer", [&c, &engine](const HttpRequest& request) {
    const int64_t userId = RequireUser(c, request);
    const auto dto = ReadJsonBody<match::JoinAsViewerDto>(request);
    // The id is checked before the engine is asked, so an empty or overlong one never reaches it.
    if (dto.GameId.empty()) ThrowBadRequest("\"GameId\" is required");
    if (dto.GameId.size() > kMaxGameIdBytes) ThrowBadRequest("\"GameId\" is too long");
    switch (engine.JoinAsViewer(userId, dto.GameId)) {
      case GameEngine::ViewerJoin::Joined:
        return OkResponse(true);
      case GameEngine::ViewerJoin::AlreadyPlaying:
        return FailureResponse(
            ResultCode::TheUserAlreadyIsInGame,
            "شما هم‌اکنون در یک بازی هستید؛ نمی‌توانید تماشاگر "
            "شوید.");
      // Leaves the switch for the NotFound reply below, which also gives the lambda a return on
      // every path.
      case GameEngine::ViewerJoin::NoSuchGame:
        break;
    }
    return FailureResponse(ResultCode::NotFound, "این بازی دیگر در جریان نیست.");
  });

  router.Add("GET", base + "GetGameHistories", [&c](const HttpRequest& request) {
    const int64_t userId = RequireUser(c, request);
    match::GameHistoriesResponse response;
    for (const MatchHistoryRow& row : c.store.MatchHistories(userId, kHistoryLength)) {
      match::GameHistoryModel h;
      h.GameId = row.matchId;
      h.GameType = static_cast<match::GameType>(row.gameType);
      h.Win = row.won;
      // endedAt counts seconds since the epoch: 43200, noon UTC on the first day, goes out as
      // 15:30 with offset +03:30.
      h.EndDate = ToTehranDateTime(TimePoint(std::chrono::seconds(row.endedAt)));
      h.CoinPrize = row.coinPrize;
      h.GainedScore = row.gainedScore;
      for (const auto& [avatar, name] : row.teamPlayers) {
        // The braces fill the model by position, so avatar must stay ahead of name.
        h.Players.push_back(match::GameHistorySimplifiedPlayerModel{avatar, name});
      }
      response.GameHistories.push_back(std::move(h));
    }
    return OkResponse(wire::ToJson(response));
  });

  router.Add("GET", base + "GetGameHistory", [&c](const HttpRequest& request) {
    const int64_t userId = RequireUser(c, request);
    const auto id = request.Query("id");
    // The lines below dereference id, so they rely on ThrowBadRequest not returning.
    if (!id || id->empty()) ThrowBadRequest("The query value \"id\" (the game id) is missing");
    if (id->size() > kMaxGameIdBytes) ThrowBadRequest("The query value \"id\" is too long");
    // The lookup takes the caller's id along with the game id, so the answer can depend on who
    // asks.
    const std::string stored = c.store.MatchResultJson(*id, userId);
    const auto result = wire::ParseJsonText(stored);
    // An empty string and text that does not parse get the same NotFound reply.
    if (stored.empty() || !result)
      return FailureResponse(ResultCode::NotFound, "این بازی در سابقهٔ شما نیست.");
    // The saved JSON is sent as it was parsed, without passing through a model type, so its stored
    // shape is what clients receive.
    return OkResponse(*result);
  });
}

}  // namespace dana::server::game
