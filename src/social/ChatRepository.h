/*
 * Declares the private-chat operations as an abstract interface, together with the implementation
 * that sends them through a rest::ServiceHandler. Outcomes are typed by the callback: bool for the
 * operations that change something, a response struct for the two paged reads. ChatService
 * implements the same interface around a repository, so a new operation has to be added to both
 * classes.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rest/ServiceHandler.h"
#include "social/ChatMessageModel.h"
#include "social/ChatModel.h"

namespace dana::social {

// The private-chat endpoints.
class IChatRepository2 {
 public:
  // ChatService destroys its repository through a pointer to this interface, which needs a virtual
  // destructor.
  virtual ~IChatRepository2() = default;
  virtual void DeleteChat(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) = 0;
  virtual void DeleteMessage(std::int64_t messageId, rest::ResultCallback<bool> callback) = 0;
  virtual void EditMessage(const std::string& editedMessage, std::int64_t messageId,
                           rest::ResultCallback<bool> callback) = 0;
  // replayToMessageId is empty for a message that answers no other one.
  virtual void SendMessage(const std::string& message, std::optional<std::int64_t> replayToMessageId,
                           std::int64_t partnerUserId, rest::ResultCallback<bool> callback) = 0;
  virtual void GetChatMessages(std::int64_t partnerUserId, std::int32_t page,
                               rest::ResultCallback<ChatMessagesResponse> callback) = 0;
  virtual void GetChats(std::int32_t page, rest::ResultCallback<ChatsResponse> callback) = 0;
};

// Keeps no state between calls besides the handler reference, so no call depends on an earlier
// one.
class ChatRepository : public IChatRepository2 {
 public:
  explicit ChatRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void DeleteChat(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override;
  void DeleteMessage(std::int64_t messageId, rest::ResultCallback<bool> callback) override;
  void EditMessage(const std::string& editedMessage, std::int64_t messageId,
                   rest::ResultCallback<bool> callback) override;
  void SendMessage(const std::string& message, std::optional<std::int64_t> replayToMessageId,
                   std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override;
  void GetChatMessages(std::int64_t partnerUserId, std::int32_t page,
                       rest::ResultCallback<ChatMessagesResponse> callback) override;
  void GetChats(std::int32_t page, rest::ResultCallback<ChatsResponse> callback) override;

 private:
  // Borrowed, not owned: the handler must outlive the repository.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::social
