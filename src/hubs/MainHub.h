#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "hubs/SignalRHandler.h"
#include "hubs/TeamMatchInviteUserModel.h"
#include "hubs/UserVoiceDataModel.h"
#include "match/GameEnums.h"
#include "match/PlayerModel.h"
#include "matchmaking/LiveGamesModel.h"
#include "wire/DateTime.h"

namespace dana::hubs {

// The client of the server's main hub ("/signalr/main"): private-chat notifications,
// friendship news, the start of a matchmade game, matchmaking counters and team invitations,
// the live-games feed, the inbox notice and the voice-relay hand-over. Every server event is
// logged, queued onto the main thread and raised there as a typed event, in arrival order.
class MainHub : public SignalRHandler {
 public:
  MainHub(const QString& domain, const QString& accessToken, HubSettings settings = {});
  ~MainHub() override;

  // --- Typed events (raised on the main thread)
  engine::Event<std::int64_t> OnChatDeleted;  // partner user id
  std::function<void()> OnDisconnect;         // a plain slot; nothing sets it
  engine::Event<match::GameType, std::vector<match::PlayerModel>> OnGameStarted;
  engine::Event<matchmaking::LiveGame> OnLiveGameAddedOrUpdated;
  engine::Event<std::string> OnLiveGameRemoved;                            // game id
  engine::Event<std::int64_t, std::int64_t> OnMessageDeleted;              // sender id, message id
  engine::Event<std::int64_t, std::int64_t, std::string> OnMessageEdited;  // sender, message id, text
  // Sender id, message id, text and the clock time the server wrote, its offset dropped.
  engine::Event<std::int64_t, std::int64_t, std::string, wire::DateTime> OnMessageReceived;
  engine::Event<std::int64_t> OnMessagesSeen;  // viewer user id
  engine::Event<> OnNewInboxMessageNotified;
  engine::Event<> OnRankedGameSearchStopped;
  engine::Event<std::int32_t> OnRankedGameSearchingPlayerCountUpdated;
  engine::Event<std::int64_t> OnFriendshipAccepted;
  engine::Event<std::string, std::int32_t> OnVoiceConnectionNeeded;  // address, port
  engine::Event<std::vector<UserVoiceDataModel>> OnUsersVoiceDataReceived;
  engine::Event<std::int64_t> OnTeamMatchInviteCanceled;
  engine::Event<std::string> OnTeamMatchInviteRejected;
  engine::Event<std::string> OnTeamRankedGameSearchStopped;
  engine::Event<std::vector<std::string>> OnTeamRankedGameSearchStarted;  // tips shown while searching
  engine::Event<TeamMatchInviteUserModel> OnInvitedToTeamMatch;
  engine::Event<std::int32_t> OnRankedGameSearchingTeamCountUpdated;

  // The last "RankedGameSearchingPlayerCountUpdated" value (0 until one arrives).
  std::int32_t RankedGameSearchingPlayersCount() const { return counters_->players.load(); }
  // The last "RankedGameSearchingTeamCountUpdated" value (0 until one arrives).
  std::int32_t RankedGameTeamSearchingPlayersCount() const { return counters_->teams.load(); }

  // --- Calls to the server (fire-and-forget)
  void SetVoiceId(const std::string& voiceId);  // "SetVoiceId"
  void SetWatchingLiveGames(bool value);        // "WatchingLiveGames"
  void MarkMessageAsSeen(std::int64_t userId);  // "MarkMessagesAsSeen"
  void GetVoiceConnectionDetails();             // "GetVoiceConnectionDetails"

 private:
  struct Counters {
    std::atomic<std::int32_t> players{0};  // written on the connection's thread
    std::atomic<std::int32_t> teams{0};    // written on the main thread
  };
  void RegisterHandlers();

  // Shared with the handlers, which run on the connection's thread.
  std::shared_ptr<Counters> counters_ = std::make_shared<Counters>();
};

}  // namespace dana::hubs
