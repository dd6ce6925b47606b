#pragma once

#include "rest/ServiceHandler.h"
#include "wallet/ShopItemsResponse.h"

namespace dana::wallet {

// The shop endpoints: shop items with the daily-reward cycle, and the daily-reward claim.
class IShopRepository2 {
 public:
  virtual ~IShopRepository2() = default;
  virtual void GetShopItems(rest::ResultCallback<ShopItemsResponse> callback) = 0;
  virtual void ClaimDailyReward(rest::ResultCallback<bool> callback) = 0;
};

class ShopRepository : public IShopRepository2 {
 public:
  explicit ShopRepository(rest::ServiceHandler& requestHandler) : requestHandler(requestHandler) {}

  void GetShopItems(rest::ResultCallback<ShopItemsResponse> callback) override;
  void ClaimDailyReward(rest::ResultCallback<bool> callback) override;

 private:
  rest::ServiceHandler& requestHandler;
};

}  // namespace dana::wallet
