/*
 * Carries one match between the server and the game's main thread. An incoming event passes from
 * the handler registered under the server's event name to a queued action, which writes a log line
 * and then raises the matching member. Outgoing calls pack their arguments into a JSON array and
 * hand them to CallAsync, returning nothing to the caller. The constructor registers the handlers
 * and the destructor shuts the connection down; the lambdas hold a bare `this`, so they rely on
 * that order.
 */
#include "hubs/GameHub.h"

#include <utility>

#include "hubs/HubLogText.h"
#include "wire/Log.h"

namespace dana::hubs {

using match::GameModel;
using match::GameResultModel;
using match::InGameChatMessageDto;
using wire::LogLevel;

namespace {
void Info(const std::string& line) {
  wire::Log(LogLevel::NetworkInfo, line);
}
}  // namespace

GameHub::GameHub(const QString& domain, const QString& accessToken, HubSettings settings)
    : SignalRHandler("game", domain, accessToken, std::move(settings)) {
  // Runs in the constructor body, once the base is complete, because the handlers are registered
  // with that base.
  RegisterHandlers();
}

GameHub::~GameHub() {
  // Called here and not left to the base destructor: the event members are destroyed as soon as
  // this body ends, and the registered lambdas still refer to them.
  ShutdownConnection();
}

// Every handler only queues; the action logs and raises on the main thread.
void GameHub::RegisterHandlers() {
  // The type list and the lambda's parameters must agree in order, player first and category
  // second. The inner lambda copies both values because it runs after the handler has returned.
  On<std::int64_t, std::int32_t>("CategoryMarked", [this](std::int64_t playerId, std::int32_t categoryId) {
    QueueOnMainThread([this, playerId, categoryId] {
      Info("GameHub:: CategoryMarked:: User " + Text(playerId) + " marked category " + Text(categoryId));
      OnCategoryMarked(playerId, categoryId);
    });
  });
  On<std::int64_t, std::int32_t>("ChoiceMarkedAsAnswer",
                                 [this](std::int64_t playerId, std::int32_t choiceIndex) {
                                   QueueOnMainThread([this, playerId, choiceIndex] {
                                     Info("GameHub:: ChoiceMarkedAsAnswer:: User " + Text(playerId) +
                                          " marked answer index " + Text(choiceIndex));
                                     OnChoiceMarkedAsAnswer(playerId, choiceIndex);
                                   });
                                 });
  On<std::int64_t>("Connected", [this](std::int64_t playerId) {
    QueueOnMainThread([this, playerId] {
      Info("GameHub:: Connected:: User " + Text(playerId) + " connected to game!");
      OnConnected(playerId);
    });
  });
  On<std::int64_t>("Disconnected", [this](std::int64_t playerId) {
    QueueOnMainThread([this, playerId] {
      Info("GameHub:: Disconnected:: User " + Text(playerId) + " disconnected from game!");
      OnDisconnected(playerId);
    });
  });
  On<std::int64_t>("Disliked", [this](std::int64_t playerId) {
    QueueOnMainThread([this, playerId] {
      Info("GameHub:: Disliked:: User " + Text(playerId) + " disliked!");
      OnDisliked(playerId);
    });
  });
  On<std::int64_t>("Liked", [this](std::int64_t playerId) {
    QueueOnMainThread([this, playerId] {
      Info("GameHub:: Liked:: User " + Text(playerId) + " liked!");
      OnLiked(playerId);
    });
  });
  // The value replaces the old time and is not added to it: a question stretched from 20 to 30
  // seconds arrives as 30.
  On<float>("ExtraTimeAdded", [this](float totalSeconds) {
    QueueOnMainThread([this, totalSeconds] {
      Info("GameHub:: ExtraTimeAdded:: Extra time of " + Text(totalSeconds) +
           " seconds (totalTime) applied!");
      OnExtraTimeAdded(totalSeconds);
    });
  });
  On<std::string>("GameRemoved", [this](std::string reason) {
    // The text is moved into the queued action, which then owns it; a captured reference would
    // dangle, as the handler's parameter is gone when the action runs.
    QueueOnMainThread([this, reason = std::move(reason)] {
      Info("GameHub:: GameRemoved:: Game removed with reason " + reason);
      OnGameRemoved(reason);
    });
  });
  On<GameResultModel>("GameResulted", [this](GameResultModel result) {
    QueueOnMainThread([this, result = std::move(result)] {
      // Logging comes before raising, so the result is on record even if a subscriber then fails.
      Info("GameHub:: GameResulted:: Game ended! Results: " + AsJson(result));
      OnGameResulted(result);
    });
  });
  On<GameModel>("GameUpdated", [this](GameModel gameModel) {
    QueueOnMainThread([this, gameModel = std::move(gameModel)] {
      Info("GameHub:: GameUpdated:: Game updated! Data: " + AsJson(gameModel));
      OnGameUpdated(gameModel);
    });
  });
  On<std::int64_t, std::int32_t>("StickerReceived", [this](std::int64_t playerId, std::int32_t stickerId) {
    QueueOnMainThread([this, playerId, stickerId] {
      Info("GameHub:: StickerReceived:: Sticker " + Text(stickerId) + " recieved from user " +
           Text(playerId));
      // An empty std::function throws std::bad_function_call when called, so a sticker nobody
      // handles must end with the log line.
      if (OnStickerReceived) OnStickerReceived(playerId, stickerId);
    });
  });
  On<std::vector<std::int32_t>>("TwoChoicesRemoved", [this](std::vector<std::int32_t> removedChoiceIndexes) {
    QueueOnMainThread([this, removed = std::move(removedChoiceIndexes)] {
      Info("GameHub:: TwoChoicesRemoved:: Two choices removed called! Removed choices: " + AsJson(removed));
      OnTwoChoicesRemoved(removed);
    });
  });
  On<std::int32_t>("ViewerCountChanged", [this](std::int32_t count) {
    QueueOnMainThread([this, count] {
      Info("GameHub:: ViewerCountChanged:: Viewers count changed to " + Text(count));
      OnViewerCountChanged(count);
    });
  });
  On<std::int64_t, std::string, std::string>(
      "MessageReceived", [this](std::int64_t userId, std::string message, std::string date) {
        QueueOnMainThread([this, userId, message = std::move(message), date = std::move(date)] {
          Info("GameHub:: MessageReceived:: " + Text(userId) + " sent a message:\n" + message);
          // The message is already logged here; what an absent subscriber saves is building the
          // record.
          if (OnMessageReceived.SubscriberCount() == 0) return;  // no record for nobody
          InGameChatMessageDto line;
          line.UserId = userId;
          line.Message = message;
          line.CreatedDate = date;
          OnMessageReceived(line);
        });
      });
  On<std::int64_t, std::int64_t, std::int32_t>(
      "GiftReceived", [this](std::int64_t senderId, std::int64_t receiverId, std::int32_t giftId) {
        QueueOnMainThread([this, senderId, receiverId, giftId] {
          // The log label is GiftSent while the server event is GiftReceived, so a search of the
          // log needs the former.
          Info("GameHub:: GiftSent:: " + Text(senderId) + " sent gift " + Text(giftId) + " to " +
               Text(receiverId));
          OnGiftReceived(senderId, receiverId, giftId);
        });
      });
}

void GameHub::MarkCategory(std::int32_t categoryId) {
  // Arguments travel by position, so even a single one needs the array: category 7 goes out as
  // [7].
  CallAsync("MarkCategory", wire::Json::array({categoryId}));
}

void GameHub::MarkAsAnswer(std::int32_t choiceIndex) {
  CallAsync("MarkAsAnswer", wire::Json::array({choiceIndex}));
}

void GameHub::AddExtraTime() {
  // Calls without arguments leave the argument list to CallAsync's default.
  CallAsync("AddExtraTime");
}
void GameHub::RemoveTwoChoices() {
  CallAsync("RemoveTwoChoices");
}
void GameHub::Like() {
  CallAsync("Like");
}
void GameHub::Dislike() {
  CallAsync("Dislike");
}

void GameHub::SendGift(std::int64_t targetId, std::int32_t giftId) {
  // Position alone tells the two numbers apart, target first: gift 3 for player 42 goes out as
  // [42,3].
  CallAsync("SendGift", wire::Json::array({targetId, giftId}));
}

void GameHub::SendMessage(const std::string& message) {
  // The text goes out as given, empty or not, so a caller that wants limits applies them
  // beforehand.
  CallAsync("SendMessage", wire::Json::array({message}));
}

}  // namespace dana::hubs
