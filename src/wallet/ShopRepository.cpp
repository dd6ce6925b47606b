/*
 * Sends the shop requests through the referenced ServiceHandler: each method logs, then moves its
 * callback into a typed request, a GET for the shop items and a POST for the claim.
 */
#include "wallet/ShopRepository.h"

namespace dana::wallet {

using rest::ServiceHandler;

void ShopRepository::GetShopItems(rest::ResultCallback<ShopItemsResponse> callback) {
  ServiceHandler::LogNetworkInfo("ShopRepository:: GetShopItems:: Get shop items request sent.");
  requestHandler.GetRequest<ShopItemsResponse>("/api/v1/Shops/GetShopItems", std::move(callback));
}

void ShopRepository::ClaimDailyReward(rest::ResultCallback<bool> callback) {
  ServiceHandler::LogNetworkInfo("ShopRepository:: ClaimDailyReward:: Claiming daily reward.");
  requestHandler.PostRequest<bool>("/api/v1/Rewards/ClaimDailyReward", std::move(callback));
}

}  // namespace dana::wallet
