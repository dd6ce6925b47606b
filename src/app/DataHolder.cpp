/*
 * Keeps the account and start-up data and tells QML and C++ listeners about changes. An account
 * update that notifies writes its field first, then emits the signal that makes QML read again,
 * then raises the C++ event, so both kinds of listener find the stored data already current. The
 * start-up data also feeds the network client's server time.
 */
#include "app/DataHolder.h"

#include <QJSEngine>

#include "app/NetworkClient.h"

namespace dana::app {

DataHolder::DataHolder(QObject* parent) : QObject(parent) {}

DataHolder::~DataHolder() {
  // A later copy that destroys itself must not remove the time source the first instance
  // installed.
  if (Instance() == this) NetworkClient::SetServerTimeSource({});
}

DataHolder* DataHolder::create(QQmlEngine*, QJSEngine*) {
  DataHolder* holder = Instance();
  // Without this the QML engine could take ownership of the singleton and delete it.
  if (holder) QJSEngine::setObjectOwnership(holder, QJSEngine::CppOwnership);
  return holder;
}

void DataHolder::OnSingletonReady() {
  NetworkClient::SetServerTimeSource([]() -> std::optional<wire::DateTime> {
    // Looked up on each call, so the source keeps no pointer to a holder that may be gone.
    DataHolder* holder = Instance();
    if (!holder || !holder->HasStartup()) return std::nullopt;
    return holder->Startup().ServerTime;
  });
}

void DataHolder::SetGameData(GameDataResponse response) {
  gameData_ = std::move(response);
  // hasGameData and the account properties have different notify signals, so a load must raise
  // both.
  emit gameDataChanged();
  emit accountChanged();
}

void DataHolder::SetStartup(StartupResponse startup) {
  startup_ = std::move(startup);
  hasStartup_ = true;
}

void DataHolder::SetIsWaitingForCode(bool waiting) {
  if (isWaitingForCode_ == waiting) return;
  isWaitingForCode_ = waiting;
  emit isWaitingForCodeChanged();
}

void DataHolder::UpdateDisplayName(const std::string& displayName) {
  if (!gameData_) return;
  gameData_->AccountDetails.DisplayName = displayName;
  emit accountChanged();
  OnChangeDisplayName(QString::fromStdString(displayName));
}

void DataHolder::UpdateAvatar(const std::string& avatarId) {
  if (!gameData_) return;
  gameData_->AccountDetails.Avatar = avatarId;
  emit accountChanged();
  OnChangeAvatar(QString::fromStdString(avatarId));
}

void DataHolder::UpdateCoins(std::int32_t coins) {
  if (!gameData_) return;
  gameData_->AccountDetails.Coins = coins;
  emit accountChanged();
  OnChangeCoins(coins);
}

void DataHolder::UpdateGems(std::int32_t gems) {
  if (!gameData_) return;
  gameData_->AccountDetails.Gems = gems;
  emit accountChanged();
  OnChangeGems(gems);
}

void DataHolder::ClearNewInboxMessagesCount() {
  if (gameData_) gameData_->AccountDetails.NewInboxMessageCount = 0;
}

QString DataHolder::DisplayName() const {
  return gameData_ ? QString::fromStdString(gameData_->AccountDetails.DisplayName) : QString();
}

QString DataHolder::AvatarId() const {
  return gameData_ ? QString::fromStdString(gameData_->AccountDetails.Avatar) : QString();
}

}  // namespace dana::app
