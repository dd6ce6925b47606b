#pragma once

#include <shared_mutex>
#include <unordered_map>

#include "game/GameEngine.h"
#include "game/MatchBroadcaster.h"
#include "matchmaking/SoloMatchmaker.h"
#include "signalr/HubHost.h"

namespace dana::server::game {

// The hubs know a connection by the record id of its account (CallContext::userId), the
// matches by the account's user id (PlayerModel::Id). This maps one to the other, once per
// account: the ids of an account never change.
class HubIdentities {
 public:
  explicit HubIdentities(Store& store) : store_(store) {}
  // 0 when there is no such account.
  int64_t HubIdOf(int64_t userId);
  int64_t UserIdOf(int64_t hubId);

 private:
  Store& store_;
  std::shared_mutex mutex_;
  std::unordered_map<int64_t, int64_t> hubIds_;   // user id -> account id
  std::unordered_map<int64_t, int64_t> userIds_;  // account id -> user id
};

// Match and search events go to the connections of the users on the hub of their channel.
class HubBroadcaster final : public MatchBroadcaster {
 public:
  HubBroadcaster(signalr::Hub& mainHub, signalr::Hub& gameHub, HubIdentities& ids)
      : main_(mainHub), game_(gameHub), ids_(ids) {}
  void Send(HubChannel channel, const std::vector<int64_t>& userIds, const HubEvent& event) override;

 private:
  signalr::Hub& main_;
  signalr::Hub& game_;
  HubIdentities& ids_;
};

// Gives the game hub's match methods their effect (MarkCategory, MarkAsAnswer, AddExtraTime,
// RemoveTwoChoices, Like, Dislike: a refused call completes with an error and changes
// nothing), and tells the engine when a player's first game-hub connection opens and the
// last one closes.
void AttachGameHub(signalr::Hub& gameHub, GameEngine& engine, HubIdentities& ids);

// "WatchingLiveGames" starts and stops the live-games list's changes for the user. A user
// whose last main-hub connection closes stops searching and watching the list.
void AttachMainHub(signalr::Hub& mainHub, matchmaking::SoloMatchmaker& matchmaker, GameEngine& engine,
                   HubIdentities& ids);

}  // namespace dana::server::game
