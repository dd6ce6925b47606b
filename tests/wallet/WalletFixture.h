#pragma once

// The shell of the tests (manual clock, scene loader, popup layer) with the account services
// the wallet and matchmaking read: the data holder with a signed-in account, the wallet and the
// preferences in a temporary file.

#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "app/DataHolder.h"
#include "app/PlayerPrefsManager.h"
#include "app/shell/ShellFixture.h"
#include "ui/InfoPopup.h"
#include "ui/PopupLayer.h"
#include "wallet/WealthManager.h"

namespace dana::test {

class WalletFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    if (HasFatalFailure()) return;
    Own(
        app::DataHolder::Instance(), [] { app::DataHolder::Register(new app::DataHolder(nullptr)); },
        [] { app::DataHolder::DestroyInstance(); });
    Own(
        app::PlayerPrefsManager::Instance(),
        [this] {
          app::PlayerPrefsManager::Register(new app::PlayerPrefsManager(prefsDir_.filePath("prefs.ini")));
        },
        [] { app::PlayerPrefsManager::DestroyInstance(); });
    Own(
        wallet::WealthManager::Instance(),
        [] { wallet::WealthManager::Register(new wallet::WealthManager(nullptr)); },
        [] { wallet::WealthManager::DestroyInstance(); });
    SetAccount(1000, 10, 50);
  }

  void TearDown() override {
    for (auto it = teardown_.rbegin(); it != teardown_.rend(); ++it) (*it)();
    teardown_.clear();
    ShellFixture::TearDown();
  }

  // Game data of a signed-in account with these balances and entry price.
  void SetAccount(int coins, int gems, int rankedGameCoins, std::int64_t userId = 501) {
    app::GameDataResponse data;
    data.AccountDetails.UserId = userId;
    data.AccountDetails.Coins = coins;
    data.AccountDetails.Gems = gems;
    data.AccountDetails.Avatar = "7";
    data.Settings.RankedGameCoins = rankedGameCoins;
    app::DataHolder::Instance()->SetGameData(data);
  }
  const app::GameDataResponse::Account& Account() const { return *app::DataHolder::Instance()->Account(); }
  wallet::WealthManager& Wallet() const { return *wallet::WealthManager::Instance(); }

  // The information popups open on the layer, oldest first.
  std::vector<ui::InfoPopup*> Popups() const {
    std::vector<ui::InfoPopup*> found;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      for (QQuickItem* child : item->childItems()) {
        if (auto* popup = qobject_cast<ui::InfoPopup*>(child)) found.push_back(popup);
        walk(child);
      }
    };
    if (ui::PopupLayer* layer = ui::PopupLayer::Current()) walk(layer);
    return found;
  }

 private:
  // Creates a service for the test unless the shell already made one.
  template <class T>
  void Own(T* existing, const std::function<void()>& make, std::function<void()> destroy) {
    if (existing) return;
    make();
    teardown_.push_back(std::move(destroy));
  }

  QTemporaryDir prefsDir_;
  std::vector<std::function<void()>> teardown_;
};

}  // namespace dana::test
