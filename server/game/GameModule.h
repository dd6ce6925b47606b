#pragma once

#include <memory>
#include <string>

#include "ServerContext.h"
#include "game/BotRoster.h"
#include "game/GameEngine.h"
#include "game/HubMatchEvents.h"
#include "game/MatchBroadcaster.h"
#include "game/QuestionBank.h"
#include "game/Scheduler.h"
#include "http/Router.h"
#include "matchmaking/SoloMatchmaker.h"
#include "signalr/HubHost.h"

namespace dana::server::game {

struct GameModuleOptions {
  // Runs the match timers; an AsioScheduler on the context's clock when null.
  Scheduler* scheduler = nullptr;
  // Where match and search events go; a HubBroadcaster over the hubs when null. (Tests and
  // the load bench put their own here, one that records or wraps the hubs' sending.)
  MatchBroadcaster* broadcaster = nullptr;
  // The hubs: their match methods and connection callbacks are taken over.
  signalr::Hub* mainHub = nullptr;
  signalr::Hub* gameHub = nullptr;
};

// The folder the question bank is read from: the setting, else the "questions" folder of the
// assets ($DANA_ASSETS_DIR, else the source tree's).
std::string QuestionsFolder(const Settings& settings);

// Matches, solo search and their endpoints, made ready at server start:
//  1. the question bank's files are imported into the store (again on every start, which
//     changes nothing when the files did not change);
//  2. matches the store still records as running (the server stopped mid-match) are ended
//     and their entry fees given back;
//  3. the engine, the bots and the matchmaker start; the REST endpoints and the hub methods
//     are added.
// Throws std::runtime_error when the question folder cannot be read.
class GameModule {
 public:
  GameModule(ServerContext& context, Router& router, GameModuleOptions options = {});
  ~GameModule();
  GameModule(const GameModule&) = delete;
  GameModule& operator=(const GameModule&) = delete;

  // Ends every search and every running match (fees back) and stops the timers. Call while
  // the hubs still run (a stop handler of the server). Final; safe to call twice.
  void Stop();

  GameEngine& Engine() { return *engine_; }
  matchmaking::SoloMatchmaker& Matchmaker() { return *matchmaker_; }
  const QuestionBank& Bank() const { return *bank_; }

 private:
  std::unique_ptr<Scheduler> ownScheduler_;
  Scheduler* scheduler_ = nullptr;
  std::unique_ptr<HubIdentities> hubIds_;
  std::unique_ptr<MatchBroadcaster> hubBroadcaster_;
  std::shared_ptr<const QuestionBank> bank_;
  std::unique_ptr<BotRoster> bots_;
  std::unique_ptr<GameEngine> engine_;
  std::unique_ptr<matchmaking::SoloMatchmaker> matchmaker_;
  bool stopped_ = false;
};

}  // namespace dana::server::game
