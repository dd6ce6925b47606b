/*
 * Keeps the coin and gem balances, announces their changes and formats them for display. Loading
 * the Menu scene copies both balances in from the account data; increases and decreases also write
 * the new balance back to the DataHolder. Gem changes are announced at once, coin changes by a
 * task after a delay. HasEnoughCoins and HasEnoughGems compare a price with the balance and ask
 * for the shortage popup when it is not covered.
 */
#include "wallet/WealthManager.h"

#include <QJSEngine>

#include "app/DataHolder.h"
#include "app/SceneLoader.h"
#include "engine/Strings.h"
#include "text/PersianNumbers.h"
#include "ui/InfoPopup.h"
#include "ui/PopupLayer.h"
#include "wire/Log.h"

namespace dana::wallet {
namespace {

QString Persian(std::int32_t value) {
  return QString::fromStdString(text::PersianNumbersUtils::ToPersianNumbers(std::to_string(value)));
}

}  // namespace

WealthManager::WealthManager(QObject* parent)
    : QObject(parent), notEnoughCoinPopup_(ui::PopupLayer::TemplateUrl("NotEnoughPopupTemplate.qml")) {}

WealthManager::~WealthManager() {
  // A waiting coin announcement still uses this object's members, so it must not resume after
  // destruction.
  announcements_.CancelAll();
}

WealthManager* WealthManager::create(QQmlEngine*, QJSEngine*) {
  WealthManager* instance = Create(nullptr);
  // Without this the QML engine would take ownership of the returned singleton and delete it.
  QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
  return instance;
}

void WealthManager::OnSingletonReady() {
  app::SceneLoader* loader = app::SceneLoader::Instance();
  if (!loader) {
    wire::Log(wire::LogLevel::Warning,
              "WealthManager:: created before the scene loader; balances load on demand");
    return;
  }
  sceneSubscription_ = loader->OnSceneLoaded.Subscribe([this](const QString& scene) {
    if (scene == QStringLiteral("Menu")) LoadFromAccountDetails();
  });
}

void WealthManager::LoadFromAccountDetails() {
  const app::DataHolder* holder = app::DataHolder::Instance();
  const app::GameDataResponse::Account* account = holder ? holder->Account() : nullptr;
  // With no holder or no account yet, the balances stay as they are.
  if (!account) return;
  SetCoins(account->Coins);
  SetGems(account->Gems);
}

void WealthManager::ChangeCoins(std::int32_t coins, bool writeBack) {
  coins_ = coins;
  if (writeBack) {
    if (app::DataHolder* holder = app::DataHolder::Instance()) holder->UpdateCoins(coins_);
  }
  // Only the announcement is delayed: coins_ has already changed, so HasEnoughCoins and the texts
  // use the new balance at once.
  announcements_.Start(AnnounceCoins());
}

engine::Task WealthManager::AnnounceCoins() {
  co_await engine::Seconds(kCoinEventDelay);
  // Read after the wait, so the latest balance is reported: from 100, adding 50 and then taking 20
  // within the delay announces 130.
  OnUpdateCoins(coins_);
  emit coinsUpdated(coins_);
}

void WealthManager::ChangeGems(std::int32_t gems, bool writeBack) {
  gems_ = gems;
  if (writeBack) {
    if (app::DataHolder* holder = app::DataHolder::Instance()) holder->UpdateGems(gems_);
  }
  OnUpdateGems(gems_);
  emit gemsUpdated(gems_);
}

void WealthManager::SetCoins(std::int32_t count) {
  ChangeCoins(count, false);
}
void WealthManager::IncreaseCoins(std::int32_t amount) {
  ChangeCoins(coins_ + amount, true);
}
void WealthManager::DecreaseCoins(std::int32_t amount) {
  ChangeCoins(coins_ - amount, true);
}
void WealthManager::SetGems(std::int32_t count) {
  ChangeGems(count, false);
}
void WealthManager::IncreaseGems(std::int32_t amount) {
  ChangeGems(gems_ + amount, true);
}
void WealthManager::DecreaseGems(std::int32_t amount) {
  ChangeGems(gems_ - amount, true);
}

bool WealthManager::HasEnoughCoins(int amount) {
  // An exact match is enough. A false result also asks for the popup, so this is not a silent
  // query.
  if (coins_ >= amount) return true;
  ShowShortage(QStringLiteral("NOT_ENOUGH_COIN"), QStringLiteral("coin"));
  return false;
}

bool WealthManager::HasEnoughGems(int amount) {
  if (gems_ >= amount) return true;
  ShowShortage(QStringLiteral("NOT_ENOUGH_GEM"), QStringLiteral("gem"));
  return false;
}

void WealthManager::ShowShortage(const QString& key, const QString& currency) {
  const QString message = engine::Strings::Get(QStringLiteral("Errors"), key);
  ui::PopupLayer* layer = ui::PopupLayer::Current();
  ui::InfoPopup* popup = layer ? layer->CreateAs<ui::InfoPopup>(notEnoughCoinPopup_) : nullptr;
  // Covers both a missing popup layer and a template that yields no InfoPopup; the caller still
  // gets false, and the message goes to the log.
  if (!popup) {
    wire::Log(wire::LogLevel::Error,
              "WealthManager:: the shortage popup could not be opened: " + message.toStdString());
    return;
  }
  popup->setProperty("currency", currency);  // the template's picture, when it has one
  popup->Setup(message, {});
}

void WealthManager::SetNotEnoughCoinPopup(const QUrl& url) {
  if (url == notEnoughCoinPopup_) return;
  notEnoughCoinPopup_ = url;
  emit notEnoughCoinPopupChanged();
}

QString WealthManager::GetCoinText() const {
  return Persian(coins_);
}
QString WealthManager::GetGemText() const {
  return Persian(gems_);
}
QString WealthManager::GetCoinTextEmojied() const {
  return GetCoinText() + kCoinTag;
}
QString WealthManager::GetGemTextEmojid() const {
  return GetGemText() + kGemTag;
}

QString WealthManager::Cost(int cost, const QString& tag) {
  // A cost of zero or less shows the localized free text, without the currency tag.
  if (cost <= 0) return engine::Strings::Get(QStringLiteral("Shared"), QStringLiteral("FREE"));
  return Persian(cost) + tag;
}
QString WealthManager::GetCoinCostEmojied(int cost) const {
  return Cost(cost, kCoinTag);
}
QString WealthManager::GetGemCostEmojied(int cost) const {
  return Cost(cost, kGemTag);
}

}  // namespace dana::wallet
