/*
 * Puts a service interface over the shop repository. The constructor builds a ShopRepository that
 * the service owns, while the ServiceHandler is only referenced by both, so the handler must
 * outlive the service.
 */
#pragma once

#include <memory>

#include "wallet/ShopRepository.h"

namespace dana::wallet {

// Adds nothing to the repository's operations.
class IShopService : public IShopRepository2 {};

// Forwards every call to its ShopRepository unchanged.
class ShopService : public IShopService {
 public:
  explicit ShopService(rest::ServiceHandler& requestHandler)
      : requestHandler(requestHandler), _repository(std::make_unique<ShopRepository>(requestHandler)) {}

  void GetShopItems(rest::ResultCallback<ShopItemsResponse> callback) override {
    _repository->GetShopItems(std::move(callback));
  }
  void ClaimDailyReward(rest::ResultCallback<bool> callback) override {
    _repository->ClaimDailyReward(std::move(callback));
  }

 private:
  rest::ServiceHandler& requestHandler;
  std::unique_ptr<IShopRepository2> _repository;
};

}  // namespace dana::wallet
