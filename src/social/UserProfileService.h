/*
 * Puts a service layer over the user repository. The service creates its own UserRepository from
 * the handler it is given and hands each call on with the same arguments, so it adds no checks,
 * caching or logging of its own. Callers that hold an IUserProfileService need not know which
 * class sends the requests.
 */
#pragma once

#include <memory>

#include "social/UserRepository.h"

namespace dana::social {

// Adds nothing to the repository's operations.
class IUserProfileService : public IUserProfileRepository2 {};

// Forwards every call to its UserRepository unchanged.
class UserProfileService : public IUserProfileService {
 public:
  // The repository is built from the constructor parameter, which hides the member of the same
  // name here. Service and repository refer to the same handler, so it must stay alive as long as
  // the service does.
  explicit UserProfileService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<UserRepository>(requestHandler)) {}

  void GetAvatars(rest::ResultCallback<PlayerAvatarsPacket> callback) override {
    // The callback arrives by value and is moved on, as in the methods below, so it must not be
    // touched after the call.
    _repository->GetAvatars(std::move(callback));
  }
  void GetProfile(std::int64_t userId, rest::ResultCallback<UserProfilePacket> callback) override {
    _repository->GetProfile(userId, std::move(callback));
  }
  void SetDisplayName(const std::string& displayName, rest::ResultCallback<bool> callback) override {
    _repository->SetDisplayName(displayName, std::move(callback));
  }
  void SetAvatar(std::int32_t avatarId, rest::ResultCallback<bool> callback) override {
    _repository->SetAvatar(avatarId, std::move(callback));
  }
  void BuyAvatar(std::int32_t avatarId, rest::ResultCallback<bool> callback) override {
    // Despite its name, avatarId is a shop item id here; the repository sends it as "ShopItemId".
    _repository->BuyAvatar(avatarId, std::move(callback));
  }
  void AcceptFriendshipRequest(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override {
    _repository->AcceptFriendshipRequest(partnerUserId, std::move(callback));
  }
  void RejectFriendshipRequest(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override {
    _repository->RejectFriendshipRequest(partnerUserId, std::move(callback));
  }
  void GetFriends(rest::ResultCallback<FriendsResponse> callback) override {
    _repository->GetFriends(std::move(callback));
  }
  void GetFriendRequests(rest::ResultCallback<FriendRequestsResponse> callback) override {
    _repository->GetFriendRequests(std::move(callback));
  }
  void RemoveFriend(std::int64_t partnerUserId, rest::ResultCallback<bool> callback) override {
    _repository->RemoveFriend(partnerUserId, std::move(callback));
  }
  void RequestFriendship(std::int64_t userId, rest::ResultCallback<bool> callback) override {
    _repository->RequestFriendship(userId, std::move(callback));
  }
  void Search(std::int32_t minLevel, std::int32_t maxLevel, const std::string& name,
              rest::ResultCallback<SearchUserResponse> callback) override {
    _repository->Search(minLevel, maxLevel, name, std::move(callback));
  }

 private:
  rest::ServiceHandler& requestHandler;
  // Held through the interface, so another implementation could take its place by changing the
  // constructor alone. Owning it by unique_ptr makes the service non-copyable.
  std::unique_ptr<IUserProfileRepository2> _repository;
};

}  // namespace dana::social
