/*
 * Hands the typed events of a hub, one after another, to a caller-supplied function together with
 * the event's name, so a test can observe a whole hub with one call. There is one overload for
 * each hub, picked by the type of the first argument. Each subscription that the function returns
 * goes into the caller's bag, which decides how long the watching lasts. The lists are written by
 * hand: an event added to a hub is not watched until it gets a line here.
 */
#pragma once

#include <string>

#include "engine/Event.h"
#include "hubs/GameHub.h"
#include "hubs/MainHub.h"

namespace dana::hubs::test {

// Subscribes `watch(event, name)` (returning an engine::Subscription) to every typed event of
// the hub, named as on the wire, and keeps the subscriptions in `subs`. The hubs' plain
// callbacks (OnDisconnect, OnStickerReceived) are left to the caller.
template <class WatchFn>
void WatchEveryEvent(hubs::MainHub& hub, engine::SubscriptionBag& subs, WatchFn&& watch) {
  // The function is called many times, so it is used as an lvalue and not forwarded. It has to
  // accept events with different argument types, which a generic lambda does.
  subs += watch(hub.OnChatDeleted, std::string("ChatDeleted"));
  subs += watch(hub.OnGameStarted, std::string("GameStarted"));
  subs += watch(hub.OnLiveGameAddedOrUpdated, std::string("LiveGameAddedOrUpdated"));
  subs += watch(hub.OnLiveGameRemoved, std::string("LiveGameRemoved"));
  subs += watch(hub.OnMessageDeleted, std::string("MessageDeleted"));
  subs += watch(hub.OnMessageEdited, std::string("MessageEdited"));
  subs += watch(hub.OnMessageReceived, std::string("MessageReceived"));
  subs += watch(hub.OnMessagesSeen, std::string("MessagesSeen"));
  subs += watch(hub.OnNewInboxMessageNotified, std::string("NewInboxMessageNotified"));
  subs += watch(hub.OnRankedGameSearchStopped, std::string("RankedGameSearchStopped"));
  subs += watch(hub.OnRankedGameSearchingPlayerCountUpdated,
                std::string("RankedGameSearchingPlayerCountUpdated"));
  subs += watch(hub.OnFriendshipAccepted, std::string("FriendshipAccepted"));
  subs += watch(hub.OnVoiceConnectionNeeded, std::string("VoiceConnectionNeeded"));
  subs += watch(hub.OnUsersVoiceDataReceived, std::string("UsersVoiceDataReceived"));
  subs += watch(hub.OnTeamMatchInviteCanceled, std::string("TeamMatchInviteCanceled"));
  subs += watch(hub.OnTeamMatchInviteRejected, std::string("TeamMatchInviteRejected"));
  subs += watch(hub.OnTeamRankedGameSearchStopped, std::string("TeamRankedGameSearchStopped"));
  subs += watch(hub.OnTeamRankedGameSearchStarted, std::string("TeamRankedGameSearchStarted"));
  subs += watch(hub.OnInvitedToTeamMatch, std::string("InvitedToTeamMatch"));
  subs +=
      watch(hub.OnRankedGameSearchingTeamCountUpdated, std::string("RankedGameSearchingTeamCountUpdated"));
}

template <class WatchFn>
void WatchEveryEvent(hubs::GameHub& hub, engine::SubscriptionBag& subs, WatchFn&& watch) {
  // The name is plain text and is not checked against the event, so a wrong one would show up only
  // in what the test compares.
  subs += watch(hub.OnCategoryMarked, std::string("CategoryMarked"));
  subs += watch(hub.OnChoiceMarkedAsAnswer, std::string("ChoiceMarkedAsAnswer"));
  subs += watch(hub.OnConnected, std::string("Connected"));
  subs += watch(hub.OnDisconnected, std::string("Disconnected"));
  subs += watch(hub.OnDisliked, std::string("Disliked"));
  subs += watch(hub.OnLiked, std::string("Liked"));
  subs += watch(hub.OnExtraTimeAdded, std::string("ExtraTimeAdded"));
  subs += watch(hub.OnGameRemoved, std::string("GameRemoved"));
  subs += watch(hub.OnGameResulted, std::string("GameResulted"));
  subs += watch(hub.OnGameUpdated, std::string("GameUpdated"));
  subs += watch(hub.OnTwoChoicesRemoved, std::string("TwoChoicesRemoved"));
  subs += watch(hub.OnViewerCountChanged, std::string("ViewerCountChanged"));
  // Both hubs have an event of this name with different arguments. Entries therefore do not tell
  // which hub raised them, and one list should serve one hub.
  subs += watch(hub.OnMessageReceived, std::string("MessageReceived"));
  subs += watch(hub.OnGiftReceived, std::string("GiftReceived"));
}

}  // namespace dana::hubs::test
