/*
 * Joins the engine and matchmaker to the hubs in both directions. Incoming calls carry a hub id,
 * which is turned into the user id the engine works with; outgoing events carry user ids, which
 * are turned back into hub ids before sending. Both directions share one cache of id pairs, filled
 * from the store on demand. Refusals by the match rules return to the caller as hub errors.
 */
#include "game/HubMatchEvents.h"

#include "signalr/HubArguments.h"

namespace dana::server::game {
namespace {

signalr::HubResult Answer(const CallResult& result) {
  return result.Ok() ? signalr::HubResult::Ok() : signalr::HubResult::Error(result.message);
}

}  // namespace

// A known id needs only the shared lock. On a miss the store is asked with no lock held, so two
// threads may look up the same account and write the same pair. An unknown user gives 0 and is not
// cached, so an account created later is found.
int64_t HubIdentities::HubIdOf(int64_t userId) {
  {
    std::shared_lock lock(mutex_);
    if (const auto it = hubIds_.find(userId); it != hubIds_.end()) return it->second;
  }
  const auto account = store_.FindAccountByUserId(userId);
  if (!account) return 0;
  std::unique_lock lock(mutex_);
  // Both maps are filled, so the lookup in the other direction finds the pair too.
  hubIds_[userId] = account->id;
  userIds_[account->id] = userId;
  return account->id;
}

// The same steps from the other side, with 0 again meaning no account.
int64_t HubIdentities::UserIdOf(int64_t hubId) {
  {
    std::shared_lock lock(mutex_);
    if (const auto it = userIds_.find(hubId); it != userIds_.end()) return it->second;
  }
  const auto account = store_.FindAccount(hubId);
  if (!account) return 0;
  std::unique_lock lock(mutex_);
  hubIds_[account->userId] = hubId;
  userIds_[hubId] = account->userId;
  return account->userId;
}

void HubBroadcaster::Send(HubChannel channel, const std::vector<int64_t>& userIds, const HubEvent& event) {
  signalr::Hub& hub = channel == HubChannel::Main ? main_ : game_;
  std::vector<int64_t> hubIds;
  hubIds.reserve(userIds.size());
  for (int64_t id : userIds) {
    // Users without an account yield 0 and are skipped; the others still get the event.
    if (const int64_t hubId = ids_.HubIdOf(id)) hubIds.push_back(hubId);
  }
  // When no recipient is left, nothing is sent at all.
  if (hubIds.size() == 1) {
    hub.SendToUser(hubIds.front(), event.target, event.arguments);
  } else if (!hubIds.empty()) {
    hub.SendToUsers(hubIds, event.target, event.arguments);
  }
}

void AttachGameHub(signalr::Hub& hub, GameEngine& engine, HubIdentities& ids) {
  using signalr::CallContext;
  using signalr::TypedMethod;
  // Each handler keeps its own copy of this lambda, but the copies refer to the same `ids`, so
  // that object and the engine must outlive the hub's use of the handlers.
  auto user = [&ids](const CallContext& c) { return ids.UserIdOf(c.userId); };
  hub.RegisterMethod("MarkCategory",
                     TypedMethod<int32_t>("MarkCategory", [&engine, user](const CallContext& c, int32_t id) {
                       return Answer(engine.MarkCategory(user(c), id));
                     }));
  hub.RegisterMethod(
      "MarkAsAnswer",
      TypedMethod<int32_t>("MarkAsAnswer", [&engine, user](const CallContext& c, int32_t index) {
        return Answer(engine.MarkAsAnswer(user(c), index));
      }));
  hub.RegisterMethod("AddExtraTime", TypedMethod<>("AddExtraTime", [&engine, user](const CallContext& c) {
                       return Answer(engine.AddExtraTime(user(c)));
                     }));
  hub.RegisterMethod("RemoveTwoChoices",
                     TypedMethod<>("RemoveTwoChoices", [&engine, user](const CallContext& c) {
                       return Answer(engine.RemoveTwoChoices(user(c)));
                     }));
  hub.RegisterMethod("Like", TypedMethod<>("Like", [&engine, user](const CallContext& c) {
                       return Answer(engine.Like(user(c)));
                     }));
  hub.RegisterMethod("Dislike", TypedMethod<>("Dislike", [&engine, user](const CallContext& c) {
                       return Answer(engine.Dislike(user(c)));
                     }));
  // Every new connection of a player gets the state; the first one also counts as connecting.
  hub.OnConnected([&engine, user](const CallContext& c, bool) { engine.Connected(user(c)); });
  // With two connections open, closing one changes nothing; the player counts as disconnected when
  // the second goes.
  hub.OnDisconnected([&engine, user](const CallContext& c, bool lastOfUser) {
    if (lastOfUser) engine.Disconnected(user(c));
  });
}

void AttachMainHub(signalr::Hub& hub, matchmaking::SoloMatchmaker& matchmaker, GameEngine& engine,
                   HubIdentities& ids) {
  using signalr::CallContext;
  hub.RegisterMethod(
      "WatchingLiveGames",
      signalr::TypedMethod<bool>("WatchingLiveGames", [&engine, &ids](const CallContext& c, bool value) {
        // Changes only who receives later list updates; the current list is not sent from here.
        engine.SetWatchingLiveGames(ids.UserIdOf(c.userId), value);
        return signalr::HubResult::Ok();
      }));
  // Once the user's last main connection is gone, their search ends and they are taken off the
  // watchers. Otherwise the search would go on without them, and list changes would still be
  // addressed to them.
  hub.OnDisconnected([&matchmaker, &engine, &ids](const CallContext& c, bool lastOfUser) {
    if (!lastOfUser) return;
    const int64_t userId = ids.UserIdOf(c.userId);
    matchmaker.StopSearching(userId);
    engine.SetWatchingLiveGames(userId, false);
  });
}

}  // namespace dana::server::game
