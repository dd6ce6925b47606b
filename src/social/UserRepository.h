/*
 * Declares the user operations as an abstract interface, together with the implementation that
 * sends them through a rest::ServiceHandler. Each call takes a callback typed for its outcome: a
 * response struct for reads, bool for changes. UserProfileService implements the same interface by
 * forwarding to a repository, so an added or changed operation has to be carried through both
 * classes.
 */
#pragma once

#include <cstdint>
#include <string>

#include "rest/ServiceHandler.h"
#include "social/FriendModel.h"
#include "social/PlayerAvatarsPacket.h"
#include "social/SearchUserModel.h"
#include "social/UserProfilePacket.h"

namespace dana::social {

// The user endpoints: avatars and display name, profiles, friendships and the user search.
class IUserProfileRepository2 {
 public:
  // UserProfileService deletes its repository through a pointer to this interface, so the
  // destructor has to be virtual.
  virtual ~IUserProfileRepository2() = default;
  virtual void GetAvatars(rest::ResultCallback<PlayerAvatarsPacket> callback) = 0;
  virtual void GetProfile(std::int64_t userId, rest::ResultCallback<UserProfilePacket> callback) = 0;
  virtual void SetDisplayName(const std::string& displayName, rest::ResultCallback<bool> callback) = 0;
  // Takes a number, although avatar ids in the response structs are strings.
  virtual void SetAvatar(std::int32_t avatarId, rest::ResultCallback<bool> callback) = 0;
  // avatarId is the Id of a ShopAvatar from GetAvatars, so that list is where a caller finds a
  // valid value.
  virtual void BuyAvatar(std::int32_t avatarId, rest::ResultCallback<bool> callback) = 0;
  // partnerUserId is the user who sent the request, found as FriendModel::Id in the
  // GetFriendRequests result.
  virtual void AcceptFriendshipRequest(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) = 0;
  virtual void RejectFriendshipRequest(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) = 0;
  virtual void GetFriends(rest::ResultCallback<FriendsResponse> callback) = 0;
  virtual void GetFriendRequests(rest::ResultCallback<FriendRequestsResponse> callback) = 0;
  virtual void RemoveFriend(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) = 0;
  virtual void RequestFriendship(std::int64_t userId, rest::ResultCallback<bool> callback) = 0;
  // Neither the order of the two levels nor an empty name is checked before the request goes out.
  // Both levels are plain integers, so mixing them up compiles.
  virtual void Search(std::int32_t minLevel, std::int32_t maxLevel, const std::string& name,
                      rest::ResultCallback<SearchUserResponse> callback) = 0;
};

// Holds nothing but the handler reference: results are not cached, and each call makes a new
// request.
class UserRepository : public IUserProfileRepository2 {
 public:
  // The initializer's outer name is the member and the inner one the parameter.
  explicit UserRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void GetAvatars(rest::ResultCallback<PlayerAvatarsPacket> callback) override;
  void GetProfile(std::int64_t userId, rest::ResultCallback<UserProfilePacket> callback) override;
  void SetDisplayName(const std::string& displayName, rest::ResultCallback<bool> callback) override;
  void SetAvatar(std::int32_t avatarId, rest::ResultCallback<bool> callback) override;
  void BuyAvatar(std::int32_t avatarId, rest::ResultCallback<bool> callback) override;
  void AcceptFriendshipRequest(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override;
  void RejectFriendshipRequest(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override;
  void GetFriends(rest::ResultCallback<FriendsResponse> callback) override;
  void GetFriendRequests(rest::ResultCallback<FriendRequestsResponse> callback) override;
  void RemoveFriend(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override;
  void RequestFriendship(std::int64_t userId, rest::ResultCallback<bool> callback) override;
  void Search(std::int32_t minLevel, std::int32_t maxLevel, const std::string& name,
              rest::ResultCallback<SearchUserResponse> callback) override;

 private:
  // Borrowed, not owned: the handler must outlive this object.
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::social
