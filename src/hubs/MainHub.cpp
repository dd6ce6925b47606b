/*
 * Turns the server's hub events into typed C++ events and wraps a few client calls in named
 * methods. The constructor lets the base class build and start the connection, then registers one
 * handler per server event. A handler receives its decoded arguments on the connection's thread
 * and queues a closure, which raises the matching event on the main thread. Two matchmaking counts
 * are also kept in a shared counter block that getters read. Outgoing calls take the opposite
 * path: they pack their values into a JSON array and hand it to CallAsync.
 */
#include "hubs/MainHub.h"

#include <utility>

#include "hubs/HubLogText.h"
#include "wire/Log.h"

namespace dana::hubs {

using match::GameType;
using match::PlayerModel;
using matchmaking::LiveGame;
using wire::DateTime;
using wire::LogLevel;

namespace {

// Gives the hub's lines one common level, NetworkInfo. It touches no hub state, so handlers use it
// on the connection's thread as well as on the main thread.
void Info(const std::string& line) {
  wire::Log(LogLevel::NetworkInfo, line);
}

// Falls back to the number when the enum has no name for the value, so a game type unknown to this
// client still shows in the log: an unnamed 42 gives "42".
std::string TypeName(GameType type) {
  std::string_view name = wire::EnumToName(type);
  return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

}  // namespace

// The base constructor has already created the connection when the body runs, which
// RegisterHandlers needs because it registers on that connection.
MainHub::MainHub(const QString& domain, const QString& accessToken, HubSettings settings)
    : SignalRHandler("main", domain, accessToken, std::move(settings)) {
  RegisterHandlers();
}

// The handlers capture this and use the events declared in this class, so the connection's thread
// must end while those members still exist. The base destructor would end it only after they are
// gone; its own call then finds no connection and returns.
MainHub::~MainHub() {
  ShutdownConnection();
}

// Registers the server events by name. The template arguments give the types of the server's
// arguments in order, so they must match the lambda's parameters and the order in which the server
// sends them. A closure queued here is dropped if the hub is gone before the main thread reaches
// it.
void MainHub::RegisterHandlers() {
  // Logged on arrival (on the connection's thread), raised on the main thread.
  On<std::int64_t>("ChatDeleted", [this](std::int64_t partnerUserId) {
    Info("MainHub:: ChatDeleted:: Chat with user " + Text(partnerUserId) + " deleted!");
    QueueOnMainThread([this, partnerUserId] { OnChatDeleted(partnerUserId); });
  });
  On<>("Disconnect", [this] {
    Info("MainHub:: Disconnect:: User disconnected!");
    QueueOnMainThread([this] {
      // This is a plain std::function, which throws std::bad_function_call when called empty, so
      // it is tested first.
      if (OnDisconnect) OnDisconnect();
    });
  });
  On<GameType, std::vector<PlayerModel>>("GameStarted", [this](GameType type,
                                                               std::vector<PlayerModel> players) {
    // The text is built before the vector is moved into the closure below; after the move the
    // local vector can no longer be relied on.
    Info("MainHub:: GameStarted:: Game " + TypeName(type) + " with " + AsJson(players) + " players started!");
    // The closure is stored in a std::function, so what it captures must be copyable. Moving the
    // vector in spares one copy of the player list.
    QueueOnMainThread([this, type, players = std::move(players)] { OnGameStarted(type, players); });
  });
  On<LiveGame>("LiveGameAddedOrUpdated", [this](LiveGame live) {
    Info("MainHub:: LiveGameAddedOrUpdated:: Live game " + AsJson(live) + " updated");
    QueueOnMainThread([this, live = std::move(live)] { OnLiveGameAddedOrUpdated(live); });
  });
  On<std::string>("LiveGameRemoved", [this](std::string gameId) {
    Info("MainHub:: LiveGameRemoved:: Live game " + gameId + " removed!");
    QueueOnMainThread([this, gameId = std::move(gameId)] { OnLiveGameRemoved(gameId); });
  });
  // The sender comes first and the message second, while the line names them the other way round:
  // arguments 7 and 42 log "Message 42 with user 7 deleted!". Both are 64-bit integers, so the
  // compiler would not notice a swap.
  On<std::int64_t, std::int64_t>("MessageDeleted", [this](std::int64_t senderUserId, std::int64_t messageId) {
    Info("MainHub:: MessageDeleted:: Message " + Text(messageId) + " with user " + Text(senderUserId) +
         " deleted!");
    QueueOnMainThread([this, senderUserId, messageId] { OnMessageDeleted(senderUserId, messageId); });
  });
  On<std::int64_t, std::int64_t, std::string>(
      "MessageEdited", [this](std::int64_t senderUserId, std::int64_t messageId, std::string editedMessage) {
        Info("MainHub:: MessageEdited:: Message " + Text(messageId) + " with user " + Text(senderUserId) +
             " edited with message " + editedMessage + "!");
        // The edited text is moved only after the line above has used it; the two ids are plain
        // copies.
        QueueOnMainThread([this, senderUserId, messageId, editedMessage = std::move(editedMessage)] {
          OnMessageEdited(senderUserId, messageId, editedMessage);
        });
      });
  On<std::int64_t, std::int64_t, std::string, DateTime>(
      "MessageReceived",
      [this](std::int64_t senderUserId, std::int64_t messageId, std::string message, DateTime createdDate) {
        // This line uses the date as it was received; the offset is dropped only in the closure's
        // own copy.
        Info("MainHub:: MessageReceived:: New message from user " + Text(senderUserId) +
             " recieved with message id " + Text(messageId) + " and text " + message + " in " +
             createdDate.ToString() + "!");
        // Subscribers get the clock time as the server wrote it, without its offset.
        QueueOnMainThread([this, senderUserId, messageId, message = std::move(message),
                           created = createdDate.WithoutOffset()] {
          // For a time sent as 14:30 with offset +02:00, subscribers get 14:30 and not 12:30: the
          // offset is removed, not applied.
          OnMessageReceived(senderUserId, messageId, message, created);
        });
      });
  On<std::int64_t>("MessagesSeen", [this](std::int64_t viewerUserId) {
    Info("MainHub:: MessagesSeen:: Your messages seen by " + Text(viewerUserId));
    QueueOnMainThread([this, viewerUserId] { OnMessagesSeen(viewerUserId); });
  });
  On<>("NewInboxMessageNotified", [this] {
    Info("MainHub:: OnNewInboxMessage:: New inbox message!");
    QueueOnMainThread([this] { OnNewInboxMessageNotified(); });
  });
  On<>("RankedGameSearchStopped", [this] {
    Info("MainHub:: RankedGameSearchStopped:: Ranked game search stopped!");
    QueueOnMainThread([this] { OnRankedGameSearchStopped(); });
  });
  // The counter block is captured by shared pointer, so the handler holds its own reference to it
  // besides the hub's.
  On<std::int32_t>(
      "RankedGameSearchingPlayerCountUpdated", [this, counters = counters_](std::int32_t playerCount) {
        // Stored on arrival, so the getter can run ahead of the event. If 10 and then 12 arrive
        // before the main thread gets to its queue, the event for 10 is raised while
        // RankedGameSearchingPlayersCount() already returns 12.
        counters->players = playerCount;  // stored before the line is written
        Info("MainHub:: RankedGameSearchingPlayerCountUpdated:: Ranked game searching players updated to " +
             Text(playerCount) + "!");
        // The closure carries its own copy of the count, so each event reports the value it
        // arrived with and not the latest one.
        QueueOnMainThread([this, playerCount] { OnRankedGameSearchingPlayerCountUpdated(playerCount); });
      });
  On<std::int64_t>("FriendshipAccepted", [this](std::int64_t userId) {
    Info("MainHub:: FriendshipAccepted:: Friendship accepted from " + Text(userId));
    QueueOnMainThread([this, userId] { OnFriendshipAccepted(userId); });
  });

  // Logged on the main thread, just before the event is raised.
  On<std::string, std::int32_t>("VoiceConnectionNeeded", [this](std::string address, std::int32_t port) {
    // Here and in the handlers below, the line is written inside the closure, so no line appears
    // if the hub is destroyed before the closure runs.
    QueueOnMainThread([this, address = std::move(address), port] {
      Info("MainHub:: VoiceConnectionNeeded:: Voice connection needed! " + address + ":" + Text(port));
      OnVoiceConnectionNeeded(address, port);
    });
  });
  On<std::vector<UserVoiceDataModel>>(
      "UsersVoiceDataReceived", [this](std::vector<UserVoiceDataModel> model) {
        QueueOnMainThread([this, model = std::move(model)] {
          // The whole list is turned into JSON for the log before subscribers see it.
          Info("MainHub:: UsersVoiceDataReceived:: Users voice data received!\nJson: " + AsJson(model));
          OnUsersVoiceDataReceived(model);
        });
      });
  On<std::int64_t>("TeamMatchInviteCanceled", [this](std::int64_t userId) {
    QueueOnMainThread([this, userId] {
      Info("MainHub:: TeamMatchInviteCanceled:: TeamMatchInviteCanceled received by " + Text(userId) + "!");
      OnTeamMatchInviteCanceled(userId);
    });
  });
  On<std::string>("TeamMatchInviteRejected", [this](std::string message) {
    QueueOnMainThread([this, message = std::move(message)] {
      Info("MainHub:: TeamMatchInviteRejected:: TeamMatchInviteRejected received!");
      OnTeamMatchInviteRejected(message);
    });
  });
  On<std::string>("TeamRankedGameSearchStopped", [this](std::string message) {
    QueueOnMainThread([this, message = std::move(message)] {
      Info("MainHub:: TeamRankedGameSearchStopped:: OnTeamMatchInviteRejected reason: " + message + "!");
      OnTeamRankedGameSearchStopped(message);
    });
  });
  On<std::vector<std::string>>("TeamRankedGameSearchStarted", [this](std::vector<std::string> guides) {
    QueueOnMainThread([this, guides = std::move(guides)] {
      Info("MainHub:: TeamRankedGameSearchStarted:: TeamRankedGameSearchStarted !");
      OnTeamRankedGameSearchStarted(guides);
    });
  });
  On<TeamMatchInviteUserModel>("InvitedToTeamMatch", [this](TeamMatchInviteUserModel userInviteModel) {
    QueueOnMainThread([this, userInviteModel = std::move(userInviteModel)] {
      // The record's default text form is its type name.
      Info("MainHub:: InvitedToTeamMatch:: InvitedToTeamMatch received by " +
           std::string(wire::RecordName<TeamMatchInviteUserModel>()) + "!");
      OnInvitedToTeamMatch(userInviteModel);
    });
  });
  On<std::int32_t>("RankedGameSearchingTeamCountUpdated", [this, counters = counters_](std::int32_t count) {
    QueueOnMainThread([this, counters, count] {
      // Stored on the main thread, unlike the player count, so a subscriber that calls the getter
      // during this event reads the same number it was passed. If the hub is gone before the
      // closure runs, the value is not stored.
      counters->teams = count;  // stored just before the line is written
      Info("MainHub:: RankedGameSearchingTeamCountUpdated:: RankedGameSearchingTeamCountUpdated received!");
      OnRankedGameSearchingTeamCountUpdated(count);
    });
  });
}

// The value is wrapped in a one-item array because CallAsync treats an array as the list of
// arguments, one item per server parameter.
void MainHub::SetVoiceId(const std::string& voiceId) {
  CallAsync("SetVoiceId", wire::Json::array({voiceId}));
}

// The server's method name has no "Set" in front; the flag travels as a JSON boolean.
void MainHub::SetWatchingLiveGames(bool value) {
  CallAsync("WatchingLiveGames", wire::Json::array({value}));
}

// Sends the user's id and no message id: for user 7 the argument list is [7]. The server's name
// for the method has the plural "Messages".
void MainHub::MarkMessageAsSeen(std::int64_t userId) {
  CallAsync("MarkMessagesAsSeen", wire::Json::array({userId}));
}

// Takes no arguments, hence the empty array. CallAsync hands no result back, so nothing is
// returned to the caller here.
void MainHub::GetVoiceConnectionDetails() {
  CallAsync("GetVoiceConnectionDetails", wire::Json::array());
}

}  // namespace dana::hubs
