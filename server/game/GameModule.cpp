/*
 * Assembles matches and solo search from the store up and takes them down again. The constructor
 * prepares the questions and settles interrupted matches, then builds the scheduler, the event
 * sender, the bots, the engine and the matchmaker. REST and hub calls are attached last, because
 * their handlers refer to the finished objects. Stop runs once and ends searches, then matches,
 * then timers.
 */
#include "game/GameModule.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "game/AsioScheduler.h"
#include "game/GameEndpoints.h"
#include "game/HubMatchEvents.h"
#include "matchmaking/SoloSearchEndpoints.h"
#include "wire/Log.h"

#ifndef DANA_SERVER_ASSETS_DIR
#define DANA_SERVER_ASSETS_DIR ""
#endif

namespace dana::server::game {
namespace {

// What players read when the server stops during their match.
constexpr const char* kServerStoppingReason =
    "سرور برای به‌روزرسانی متوقف شد؛ "
    "سکه‌های ورودی شما بازگردانده شد.";

}  // namespace

// The setting is used as it stands, while an assets root gets "questions" appended: /srv/assets
// gives /srv/assets/questions. An environment variable that is set but empty counts as unset.
std::string QuestionsFolder(const Settings& settings) {
  if (!settings.game.match.questionsDir.empty()) return settings.game.match.questionsDir;
  const char* assets = std::getenv("DANA_ASSETS_DIR");
  const std::string root = assets && *assets ? assets : DANA_SERVER_ASSETS_DIR;
  return (std::filesystem::path(root) / "questions").string();
}

GameModule::GameModule(ServerContext& context, Router& router, GameModuleOptions options) {
  ImportQuestionBank(QuestionsFolder(context.settings), context.store);
  // Must come before the engine exists: at this point every match the store calls running is a
  // leftover, while later the call would also end live ones.
  if (const int aborted = context.store.AbortRunningMatches(context.Now()); aborted > 0) {
    wire::Log(wire::LogLevel::Warning, "GameModule:: " + std::to_string(aborted) +
                                           " matches were still running; their entry fees were given back");
  }
  // Read after the import above, so the bank includes the files just imported.
  bank_ = std::make_shared<const QuestionBank>(context.store.LoadQuestionBank());
  if (bank_->Empty())
    wire::Log(wire::LogLevel::Warning, "GameModule:: the question bank is empty: no match can start");

  // A scheduler passed in is only borrowed and must outlive the module; otherwise the module owns
  // the one it makes. Stop stops either kind.
  scheduler_ = options.scheduler;
  if (!scheduler_) {
    ownScheduler_ = std::make_unique<AsioScheduler>(context.clock, context.settings.game.match.timerThreads);
    scheduler_ = ownScheduler_.get();
  }
  hubIds_ = std::make_unique<HubIdentities>(context.store);
  MatchBroadcaster* broadcaster = options.broadcaster;
  // Both hubs are needed to build a broadcaster, so a single hub without one ends in the exception
  // below.
  if (!broadcaster && options.mainHub && options.gameHub) {
    hubBroadcaster_ = std::make_unique<HubBroadcaster>(*options.mainHub, *options.gameHub, *hubIds_);
    broadcaster = hubBroadcaster_.get();
  }
  if (!broadcaster) throw std::invalid_argument("GameModule needs the hubs or a broadcaster");

  bots_ = std::make_unique<BotRoster>(context.store, context.settings);
  engine_ = std::make_unique<GameEngine>(context.store, context.settings, *scheduler_, *broadcaster, bank_);
  matchmaker_ = std::make_unique<matchmaking::SoloMatchmaker>(context.store, context.settings, *scheduler_,
                                                              *broadcaster, *engine_, *bots_);
  // Hands the bots of a closed match back to the roster; without this they would stay taken.
  // People need nothing here, as the engine has already released them.
  engine_->OnMatchClosed([bots = bots_.get()](const std::vector<MatchSeat>& seats) {
    std::vector<int64_t> ids;
    for (const MatchSeat& s : seats) {
      if (s.isBot) ids.push_back(s.userId);
    }
    bots->Release(ids);
  });

  AddGameEndpoints(router, context, *engine_);
  matchmaking::AddSoloSearchEndpoints(router, context, *matchmaker_);
  if (options.gameHub) AttachGameHub(*options.gameHub, *engine_, *hubIds_);
  if (options.mainHub) AttachMainHub(*options.mainHub, *matchmaker_, *engine_, *hubIds_);
}

GameModule::~GameModule() {
  Stop();
}

void GameModule::Stop() {
  if (stopped_) return;
  stopped_ = true;
  // Searches end first so that none can turn into a match while the engine closes. Timers stop
  // last, before the destructor frees the objects their tasks point to.
  matchmaker_->Shutdown();
  engine_->Shutdown(kServerStoppingReason);
  scheduler_->Stop();
}

}  // namespace dana::server::game
