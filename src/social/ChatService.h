/*
 * Puts a service layer over the private-chat repository. The service builds its own ChatRepository
 * from the handler it is given, and each call passes straight through to it, so requests, logging
 * and results are those of the repository. Callers can depend on IChatService without naming the
 * repository class.
 */
#pragma once

#include <memory>

#include "social/ChatRepository.h"

namespace dana::social {

// Adds nothing to the repository's operations.
class IChatService : public IChatRepository2 {};

// Forwards every call to its ChatRepository unchanged.
class ChatService : public IChatService {
 public:
  // Both initializers read the constructor parameter, not the member of the same name, so they do
  // not depend on member order. The handler must outlive the service.
  explicit ChatService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<ChatRepository>(requestHandler)) {}

  void DeleteChat(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override {
    // The callback is taken by value and moved on, so it is empty or unspecified here afterwards
    // and must not be used again.
    _repository->DeleteChat(partnerUserId, std::move(callback));
  }
  void DeleteMessage(std::int64_t messageId, rest::ResultCallback<bool> callback) override {
    _repository->DeleteMessage(messageId, std::move(callback));
  }
  void EditMessage(const std::string& editedMessage, std::int64_t messageId,
                   rest::ResultCallback<bool> callback) override {
    _repository->EditMessage(editedMessage, messageId, std::move(callback));
  }
  void SendMessage(const std::string& message, std::optional<std::int64_t> replayToMessageId,
                   std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override {
    _repository->SendMessage(message, replayToMessageId, partnerUserId, std::move(callback));
  }
  void GetChatMessages(std::int64_t partnerUserId, std::int32_t page,
                       rest::ResultCallback<ChatMessagesResponse> callback) override {
    _repository->GetChatMessages(partnerUserId, page, std::move(callback));
  }
  void GetChats(std::int32_t page, rest::ResultCallback<ChatsResponse> callback) override {
    _repository->GetChats(page, std::move(callback));
  }

 private:
  rest::ServiceHandler& requestHandler;
  // Sole owner of the repository, which also makes the service non-copyable.
  std::unique_ptr<IChatRepository2> _repository;
};

}  // namespace dana::social
