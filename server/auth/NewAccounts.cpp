/*
 * Fills in the starting values of new accounts; guest and mobile accounts share one routine and
 * differ only in the configured name prefix.
 */
#include "auth/NewAccounts.h"

#include "avatars/AvatarCatalogue.h"
#include "core/Crypto.h"
#include "core/Text.h"

namespace dana::server {
namespace {

NewAccount Fresh(const NewAccountSettings& settings, const std::string& prefix, int64_t now) {
  NewAccount account;
  // The offset of 10000 keeps the number at five digits, from 10000 to 99999. Names can repeat, as
  // nothing here checks them against existing accounts.
  account.displayName = prefix + " " + ToPersianDigits(std::to_string(10000 + RandomBelow(90000)));
  // The configured starting avatar, as long as the client can show it.
  account.avatar = avatars::AvatarCatalogue::Shared().ShownOrDefault(settings.avatar);
  account.coins = settings.coins;
  account.gems = settings.gems;
  account.experienceCapacity = settings.experienceCapacity;
  account.uniqueCode = RandomCode(8);
  account.createdAt = now;
  return account;
}

}  // namespace

NewAccount NewGuestAccount(const NewAccountSettings& settings, int64_t now) {
  return Fresh(settings, settings.guestNamePrefix, now);
}

NewAccount NewMobileAccount(const NewAccountSettings& settings, int64_t now) {
  return Fresh(settings, settings.playerNamePrefix, now);
}

}  // namespace dana::server
