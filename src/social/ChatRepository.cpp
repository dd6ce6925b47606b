/*
 * Turns each private-chat operation into one request through the shared rest::ServiceHandler. The
 * operations that change something copy their arguments into a small DTO, serialize it with
 * ToJson, log that text and post it; the two reads carry their arguments in the query string and
 * name the response type as a template argument. The methods return nothing: the callback is moved
 * into the handler, and the outcome is meant to come back through it.
 */
#include "social/ChatRepository.h"

#include "social/SendMessageDto.h"
#include "social/UserIdDto.h"

namespace dana::social {

using rest::ServiceHandler;

void ChatRepository::DeleteChat(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) {
  const QString body = ServiceHandler::ToJson(UserIdDto{partnerUserId});
  ServiceHandler::LogNetworkInfo("ChatRepository:: DeleteChat:: Delete chat request sent! Json: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Chats/DeleteChat", body, std::move(callback));
}

void ChatRepository::DeleteMessage(std::int64_t messageId, rest::ResultCallback<bool> callback) {
  const QString body = ServiceHandler::ToJson(DeleteMessageDto{messageId});
  ServiceHandler::LogNetworkInfo("ChatRepository:: DeleteMessage:: Delete message request sent! Json: " +
                                 body);
  requestHandler.PostRequest<bool>("/api/v1/Chats/DeleteMessage", body, std::move(callback));
}

void ChatRepository::EditMessage(const std::string& editedMessage, std::int64_t messageId,
                                 rest::ResultCallback<bool> callback) {
  // The DTO holds its own copy of the text, so the caller's string is not needed once this call
  // returns.
  const QString body = ServiceHandler::ToJson(EditMessageDto{editedMessage, messageId});
  ServiceHandler::LogNetworkInfo("ChatRepository:: EditMessage:: Edit message request sent! Json: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Chats/EditMessage", body, std::move(callback));
}

void ChatRepository::SendMessage(const std::string& message, std::optional<std::int64_t> replayToMessageId,
                                 std::int64_t partnerUserId, rest::ResultCallback<bool> callback) {
  // The initializers follow the DTO's member order (text, partner, reply id), not this method's
  // parameter order. An empty replayToMessageId stays an empty optional in the DTO.
  const QString body = ServiceHandler::ToJson(SendMessageDto{message, partnerUserId, replayToMessageId});
  ServiceHandler::LogNetworkInfo("ChatRepository:: SendMessage:: Send message request sent! Json: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Chats/SendMessage", body, std::move(callback));
}

void ChatRepository::GetChatMessages(std::int64_t partnerUserId, std::int32_t page,
                                     rest::ResultCallback<ChatMessagesResponse> callback) {
  ServiceHandler::LogNetworkInfo(
      QStringLiteral(
          "ChatRepository:: GetChatMessages:: Get page %1 of chat messages for userId %2 request sent!")
          .arg(page)
          .arg(partnerUserId));
  // The user id comes first here, while the log text above takes the page first. Partner 42 and
  // page 3 give "userId=42&page=3"; both are integers, so swapping them would still compile.
  requestHandler.GetRequest<ChatMessagesResponse>(
      QStringLiteral("/api/v1/Chats/GetChatMessages?userId=%1&page=%2").arg(partnerUserId).arg(page),
      std::move(callback));
}

void ChatRepository::GetChats(std::int32_t page, rest::ResultCallback<ChatsResponse> callback) {
  ServiceHandler::LogNetworkInfo(
      QStringLiteral("ChatRepository:: GetChats:: Get page %1 of chats request sent!").arg(page));
  requestHandler.GetRequest<ChatsResponse>(QStringLiteral("/api/v1/Chats/GetChats?page=%1").arg(page),
                                           std::move(callback));
}

}  // namespace dana::social
