#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "hubs/SignalRHandler.h"
#include "match/GameModel.h"
#include "match/GameResultModel.h"
#include "match/InGameChatMessageDto.h"

namespace dana::hubs {

// The client of the server's game hub ("/signalr/game"): the realtime channel of one match.
// Every server event is queued onto the main thread, logged there and raised as a typed event,
// in arrival order; nothing of this object is touched from the connection's thread but the
// main-thread queue.
class GameHub : public SignalRHandler {
 public:
  GameHub(const QString& domain, const QString& accessToken, HubSettings settings = {});
  ~GameHub() override;

  // --- Typed events (raised on the main thread)
  engine::Event<std::int64_t, std::int64_t, std::int32_t> OnGiftReceived;  // sender, receiver, gift id
  engine::Event<std::int64_t, std::int32_t> OnCategoryMarked;              // player id, category id
  engine::Event<std::int64_t, std::int32_t> OnChoiceMarkedAsAnswer;        // player id, choice index 0-3
  engine::Event<std::int64_t> OnConnected;                                 // player id
  engine::Event<std::int64_t> OnDisconnected;
  engine::Event<std::int64_t> OnDisliked;
  engine::Event<std::int64_t> OnLiked;
  engine::Event<float> OnExtraTimeAdded;     // the question's new full time in seconds
  engine::Event<std::string> OnGameRemoved;  // reason, shown to the user
  engine::Event<match::GameResultModel> OnGameResulted;
  engine::Event<match::GameModel> OnGameUpdated;
  std::function<void(std::int64_t, std::int32_t)> OnStickerReceived;  // a plain slot; nothing sets it
  engine::Event<std::vector<std::int32_t>> OnTwoChoicesRemoved;       // removed choice indexes
  engine::Event<std::int32_t> OnViewerCountChanged;
  engine::Event<match::InGameChatMessageDto> OnMessageReceived;

  // --- Calls to the server (fire-and-forget)
  void MarkCategory(std::int32_t categoryId);
  void MarkAsAnswer(std::int32_t choiceIndex);  // 0 = A, 1 = B, 2 = C, 3 = D
  void AddExtraTime();
  void RemoveTwoChoices();
  void Like();
  void Dislike();
  void SendGift(std::int64_t targetId, std::int32_t giftId);
  void SendMessage(const std::string& message);

 private:
  void RegisterHandlers();
};

}  // namespace dana::hubs
