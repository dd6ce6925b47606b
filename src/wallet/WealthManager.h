#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QUrl>
#include <cstdint>

#include "engine/Event.h"
#include "engine/Singleton.h"
#include "engine/Task.h"

class QQmlEngine;
class QJSEngine;

namespace dana::wallet {

// The wallet: the coin and gem balances of the signed-in player. They are taken from the
// account details each time the "Menu" scene becomes active and changed locally for what the
// server has confirmed; every change of a balance (except SetCoins/SetGems) is written back to
// the account details. Coin changes are announced 0.1 s later (each change schedules its own
// announcement, carrying the balance of that moment), gem changes at once.
//
// In QML: the singleton `WealthManager` — `coinText`/`gemText` for balance labels,
// `getCoinCostEmojied(cost)` for price texts, `hasEnoughCoins(amount)`.
class WealthManager : public QObject, public engine::Singleton<WealthManager> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The texts change when the balance's event is raised, not before.
  Q_PROPERTY(QString coinText READ GetCoinText NOTIFY coinsUpdated)
  Q_PROPERTY(QString gemText READ GetGemText NOTIFY gemsUpdated)
  Q_PROPERTY(int currentCoins READ CurrentCoins NOTIFY coinsUpdated)
  Q_PROPERTY(int currentGems READ CurrentGems NOTIFY gemsUpdated)
  Q_PROPERTY(QUrl notEnoughCoinPopup READ NotEnoughCoinPopup WRITE SetNotEnoughCoinPopup NOTIFY
                 notEnoughCoinPopupChanged)

 public:
  static constexpr double kCoinEventDelay = 0.1;
  static inline const QString kCoinTag = QStringLiteral("<sprite index=0>");
  static inline const QString kGemTag = QStringLiteral("<sprite index=2>");

  // No default argument: QML must take the instance from create(), not build its own.
  explicit WealthManager(QObject* parent);
  ~WealthManager() override;
  static WealthManager* create(QQmlEngine*, QJSEngine*);

  std::int32_t CurrentCoins() const { return coins_; }
  std::int32_t CurrentGems() const { return gems_; }

  void SetCoins(std::int32_t count);
  void IncreaseCoins(std::int32_t amount);
  void DecreaseCoins(std::int32_t amount);
  void SetGems(std::int32_t count);
  void IncreaseGems(std::int32_t amount);
  void DecreaseGems(std::int32_t amount);

  // True when the balance covers `amount`; otherwise the shortage popup ("NOT_ENOUGH_COIN" /
  // "NOT_ENOUGH_GEM" of table "Errors") opens and the answer is false.
  Q_INVOKABLE bool HasEnoughCoins(int amount);
  Q_INVOKABLE bool HasEnoughGems(int amount);

  // The balance in Persian digits; with its currency icon tag after it.
  QString GetCoinText() const;
  QString GetGemText() const;
  QString GetCoinTextEmojied() const;
  QString GetGemTextEmojid() const;
  // A price: Persian digits and the icon tag, or the "FREE" text (table "Shared") for 0 or less.
  Q_INVOKABLE QString GetCoinCostEmojied(int cost) const;
  Q_INVOKABLE QString GetGemCostEmojied(int cost) const;

  // Takes both balances from the account details (nothing without game data). Runs whenever
  // the "Menu" scene becomes active.
  void LoadFromAccountDetails();

  QUrl NotEnoughCoinPopup() const { return notEnoughCoinPopup_; }
  void SetNotEnoughCoinPopup(const QUrl& url);

  engine::Event<std::int32_t> OnUpdateCoins;
  engine::Event<std::int32_t> OnUpdateGems;

 signals:
  void coinsUpdated(int coins);
  void gemsUpdated(int gems);
  void notEnoughCoinPopupChanged();

 protected:
  // Starts listening for scene changes.
  void OnSingletonReady() override;

 private:
  void ChangeCoins(std::int32_t coins, bool writeBack);
  void ChangeGems(std::int32_t gems, bool writeBack);
  engine::Task AnnounceCoins();
  void ShowShortage(const QString& key, const QString& currency);
  static QString Cost(int cost, const QString& tag);

  std::int32_t coins_ = 0;
  std::int32_t gems_ = 0;
  QUrl notEnoughCoinPopup_;
  engine::Subscription sceneSubscription_;
  engine::Lifetime announcements_;
};

}  // namespace dana::wallet
