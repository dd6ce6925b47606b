/*
 * Hands out bot accounts and takes them back, creating more when too few are idle. An account
 * moves from idle_ to busy_ in Acquire and back in Release, while all_ keeps the id of each bot
 * loaded or created, which lets IsBot answer for both groups. One mutex guards these containers
 * and the generator once the roster is built.
 */
#include "game/BotRoster.h"

#include <algorithm>

#include "avatars/AvatarCatalogue.h"
#include "core/Crypto.h"
#include "core/Text.h"

namespace dana::server::game {
namespace {

const char* const kNames[] = {
    "سارا",   "علی",   "مریم",   "رضا",   "زهرا",    "محمد",  "نگار",  "امیر",  "فاطمه", "حسین",
    "الناز",  "مهدی",  "نازنین", "سینا",  "پریسا",   "آرش",   "مینا",  "کوروش", "شیما",  "بهرام",
    "یاسمن",  "پوریا", "هانیه",  "بابک",  "ترانه",   "کاوه",  "سپیده", "فرهاد", "لیلا",  "داریوش",
    "نیلوفر", "میلاد", "آیدا",   "شهاب",  "غزل",     "پدرام", "رعنا",  "سهیل",  "مهسا",  "امید",
    "بهاره",  "نیما",  "ستاره",  "ایمان", "آناهیتا", "سامان", "کیانا", "رامین", "پرستو", "یزدان",
};

const char* const kNicknames[] = {
    "شیر دل",
    "دانای کل",
    "ستاره‌ی شب",
    "گل نرگس",
    "پرنده‌ی آزاد",
    "مرد آهنی",
    "دختر باران",
    "سلطان جواب",
    "کنجکاو",
    "همه‌چیزدان",
    "آقای سؤال",
    "خانم دانا",
    "بچه‌ی محل",
    "رهگذر",
    "شب‌زنده‌دار",
    "ماهی سیاه",
    "بی‌خیال",
    "قهرمان",
    "آرامش",
    "نسیم",
};

}  // namespace

std::string BotDisplayName(std::mt19937_64& rng, const NewAccountSettings& accounts) {
  // Works for both name lists, since std::size takes the length from the array itself; entries can
  // be added without touching a count.
  auto pick = [&rng](auto& list) {
    return std::string(list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(rng)]);
  };
  // One roll from 0 to 99 sets the shares: 20% keep the starting name with a five-digit number,
  // 15% get a nickname, 20% a first name with a number from 1 to 99, and 45% a plain first name.
  const int style = std::uniform_int_distribution<int>(0, 99)(rng);
  if (style < 20) {
    // Never renamed: the name every new account starts with.
    return accounts.playerNamePrefix + " " +
           ToPersianDigits(std::to_string(std::uniform_int_distribution<int>(10000, 99999)(rng)));
  }
  if (style < 35) return pick(kNicknames);
  std::string name = pick(kNames);
  if (style < 55)
    return name + ToPersianDigits(std::to_string(std::uniform_int_distribution<int>(1, 99)(rng)));
  return name;
}

BotRoster::BotRoster(Store& store, const Settings& settings)
    : store_(store), settings_(settings), rng_(std::random_device{}()) {
  for (Account& bot : store_.BotAccounts()) {
    all_.insert(bot.userId);
    idle_.push_back(std::move(bot));
  }
  // Shuffled so that bots are not handed out in the store's order after each start.
  std::shuffle(idle_.begin(), idle_.end(), rng_);
}

std::vector<Account> BotRoster::Acquire(std::size_t count, int64_t now) {
  std::vector<Account> out;
  std::lock_guard lock(mutex_);
  while (out.size() < count && !idle_.empty()) {
    // Taken from the front while Release adds at the back, so the bot idle the longest plays next.
    out.push_back(std::move(idle_.front()));
    idle_.pop_front();
  }
  // Runs with the lock held, so Release and IsBot wait while accounts are created.
  while (out.size() < count) {
    NewAccount fresh;
    fresh.displayName = BotDisplayName(rng_, settings_.newAccount);
    // Only avatars the client has pictures for; now and then the one new accounts start with.
    const avatars::AvatarCatalogue& catalogue = avatars::AvatarCatalogue::Shared();
    // One roll in ten uses the starting avatar, the other nine a random one.
    const int avatarRoll = std::uniform_int_distribution<int>(0, 9)(rng_);
    fresh.avatar = avatarRoll == 0 ? catalogue.ShownOrDefault(settings_.newAccount.avatar)
                                   : catalogue.RandomAssignable(rng_);
    fresh.coins = settings_.newAccount.coins;
    fresh.gems = settings_.newAccount.gems;
    fresh.experienceCapacity = settings_.newAccount.experienceCapacity;
    fresh.uniqueCode = RandomCode(8);
    fresh.createdAt = now;
    Account bot = store_.CreateBotAccount(fresh);
    // Recorded here as well as in the constructor, so IsBot knows bots created while running.
    all_.insert(bot.userId);
    out.push_back(std::move(bot));
  }
  // busy_ gets copies: changes a caller makes to its returned accounts do not come back with
  // Release.
  busy_.insert(busy_.end(), out.begin(), out.end());
  return out;
}

void BotRoster::Release(const std::vector<int64_t>& userIds) {
  std::lock_guard lock(mutex_);
  for (int64_t id : userIds) {
    const auto it =
        std::find_if(busy_.begin(), busy_.end(), [id](const Account& a) { return a.userId == id; });
    // Also makes a repeated release harmless: the second call finds no busy entry, so a bot cannot
    // enter idle_ twice.
    if (it == busy_.end()) continue;
    idle_.push_back(std::move(*it));
    busy_.erase(it);
  }
}

bool BotRoster::IsBot(int64_t userId) const {
  std::lock_guard lock(mutex_);
  return all_.count(userId) > 0;
}

}  // namespace dana::server::game
