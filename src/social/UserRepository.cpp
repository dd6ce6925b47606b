/*
 * Turns each user operation into one request through the shared rest::ServiceHandler. Reads use
 * GetRequest with the expected response type; changes use PostRequest with a bool result, and all
 * but the friendship request carry a JSON body built from a DTO. Each method logs first, then
 * moves the callback into the handler, and the outcome is meant to come back through it. The
 * endpoints are spread over the Shops, Users and Accounts paths, so the path does not follow from
 * the class.
 */
#include "social/UserRepository.h"

#include "social/SetDisplayNameDto.h"
#include "social/UserIdDto.h"

namespace dana::social {

using rest::ServiceHandler;

void UserRepository::GetAvatars(rest::ResultCallback<PlayerAvatarsPacket> callback) {
  ServiceHandler::LogNetworkInfo("UserRepository:: GetAvatars:: Get avatars request sent!");
  // The reply covers both the avatars the player owns and those on offer, which is why one call to
  // the shop endpoint serves both lists.
  requestHandler.GetRequest<PlayerAvatarsPacket>("/api/v1/Shops/GetAvatars", std::move(callback));
}

void UserRepository::GetProfile(std::int64_t userId, rest::ResultCallback<UserProfilePacket> callback) {
  ServiceHandler::LogNetworkInfo(
      QStringLiteral("UserRepository:: GetProfile:: Get profile of user %1 request sent!").arg(userId));
  // The response type given here decides what the callback receives. PlayedTime arrives in it as
  // plain text; GetPlayTime turns it into a duration on demand.
  requestHandler.GetRequest<UserProfilePacket>(
      QStringLiteral("/api/v1/Users/GetProfileDetails?userId=%1").arg(userId), std::move(callback));
}

void UserRepository::SetDisplayName(const std::string& displayName, rest::ResultCallback<bool> callback) {
  // The DTO copies the name and the body is built at once, so the caller's string need not live
  // until the reply arrives.
  const QString body = ServiceHandler::ToJson(SetDisplayNameDto{displayName});
  ServiceHandler::LogNetworkInfo("UserRepository:: SetDisplayName:: Set display name request sent! Json: " +
                                 body);
  requestHandler.PostRequest<bool>("/api/v1/Accounts/SetDisplayName", body, std::move(callback));
}

void UserRepository::SetAvatar(std::int32_t avatarId, rest::ResultCallback<bool> callback) {
  // The avatar goes out as a number under "Avatar", whereas the avatar ids in the profile and
  // avatar list responses are strings.
  const QString body = ServiceHandler::ToJson(SetAvatarDto{avatarId});
  ServiceHandler::LogNetworkInfo("UserRepository:: SetAvatar:: Set avatar request sent! Json: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Accounts/SetAvatar", body, std::move(callback));
}

void UserRepository::BuyAvatar(std::int32_t avatarId, rest::ResultCallback<bool> callback) {
  // The value is a ShopAvatar's Id, not its Avatar string, and goes out as "ShopItemId".
  const QString body = ServiceHandler::ToJson(BuyAvatarDto{avatarId});
  // The id is filled in before the body is appended, so a percent sign in the body could not be
  // taken for a placeholder.
  ServiceHandler::LogNetworkInfo(
      QStringLiteral("UserRepository:: BuyAvatar:: Buy avatar with shop item id %1 request sent! Json: ")
          .arg(avatarId) +
      body);
  requestHandler.PostRequest<bool>("/api/v1/Shops/BuyAvatar", body, std::move(callback));
}

void UserRepository::AcceptFriendshipRequest(std::int64_t partnerUserId,
                                             rest::ResultCallback<bool> callback) {
  // The body names only the other user; there is no separate request id. Reject and remove send
  // the same DTO, so the path alone tells the three actions apart.
  const QString body = ServiceHandler::ToJson(UserIdDto{partnerUserId});
  ServiceHandler::LogNetworkInfo(
      "UserRepository:: AcceptFriendshipRequest:: Accept friendship request sent! Json: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Users/AcceptFriendshipRequest", body, std::move(callback));
}

void UserRepository::RejectFriendshipRequest(std::int64_t partnerUserId,
                                             rest::ResultCallback<bool> callback) {
  const QString body = ServiceHandler::ToJson(UserIdDto{partnerUserId});
  ServiceHandler::LogNetworkInfo(
      "UserRepository:: RejectFriendshipRequest:: Reject friendship request sent! Json: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Users/RejectFriendshipRequest", body, std::move(callback));
}

void UserRepository::GetFriends(rest::ResultCallback<FriendsResponse> callback) {
  ServiceHandler::LogNetworkInfo("UserRepository:: GetFriends:: Get friends request sent!");
  requestHandler.GetRequest<FriendsResponse>("/api/v1/Users/GetFriends", std::move(callback));
}

void UserRepository::GetFriendRequests(rest::ResultCallback<FriendRequestsResponse> callback) {
  ServiceHandler::LogNetworkInfo("UserRepository:: GetFriendRequests:: Get friend requests sent!");
  // The path says "FriendshipRequests" while the method says FriendRequests. The reply lists its
  // entries under "Requests", not "Friends", hence a response type of its own although the entries
  // are FriendModel too.
  requestHandler.GetRequest<FriendRequestsResponse>("/api/v1/Users/GetFriendshipRequests",
                                                    std::move(callback));
}

void UserRepository::RemoveFriend(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) {
  const QString body = ServiceHandler::ToJson(UserIdDto{partnerUserId});
  ServiceHandler::LogNetworkInfo("UserRepository:: RemoveFriend:: Remove friend request sent! Json: " + body);
  requestHandler.PostRequest<bool>("/api/v1/Users/RemoveFriend", body, std::move(callback));
}

void UserRepository::RequestFriendship(std::int64_t userId, rest::ResultCallback<bool> callback) {
  ServiceHandler::LogNetworkInfo(
      QStringLiteral("UserRepository:: RequestFriendship:: Request for friendship user %1 sent!")
          .arg(userId));
  // Unlike the other friendship changes, this one puts the user id in the query string and posts
  // without a body argument. The parameter is spelled "UserId" here but "userId" in GetProfile.
  requestHandler.PostRequest<bool>(QStringLiteral("/api/v1/Users/RequestFriendship?UserId=%1").arg(userId),
                                   std::move(callback));
}

void UserRepository::Search(std::int32_t minLevel, std::int32_t maxLevel, const std::string& name,
                            rest::ResultCallback<SearchUserResponse> callback) {
  // Converts the UTF-8 name once for both the log text and the query.
  const QString text = QString::fromStdString(name);
  ServiceHandler::LogNetworkInfo(
      QStringLiteral(
          "UserRepository:: Search:: Search user with name of %1, minLevel %2 and maxLevel %3 request sent!")
          .arg(text)
          .arg(minLevel)
          .arg(maxLevel));
  // The maximum comes before the minimum, so levels 5 to 20 give "MaxLevel=20&MinLevel=5". The
  // escaped name is appended after the arg calls because an escape such as "%20" would itself look
  // like a placeholder to them.
  const QString url =
      QStringLiteral("/api/v1/Users/Search?MaxLevel=%1&MinLevel=%2&Name=").arg(maxLevel).arg(minLevel) +
      ServiceHandler::EscapeQueryValue(text);
  requestHandler.GetRequest<SearchUserResponse>(url, std::move(callback));
}

}  // namespace dana::social
