#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/GameDataResponse.h"
#include "app/StartupResponse.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "wire/Record.h"

class QQmlEngine;
class QJSEngine;

namespace dana::app {

// The start-up data and the signed-in account's game data, kept for the whole run; the one
// place the rest of the client reads them. Screens change the account only through the
// Update... operations, which raise the account's change events.
//
// In QML: the singleton `DataHolder` with the account's values as properties.
class DataHolder : public QObject, public engine::Singleton<DataHolder> {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool hasGameData READ HasGameData NOTIFY gameDataChanged)
  Q_PROPERTY(QString displayName READ DisplayName NOTIFY accountChanged)
  Q_PROPERTY(QString avatarId READ AvatarId NOTIFY accountChanged)
  Q_PROPERTY(int level READ Level NOTIFY accountChanged)
  Q_PROPERTY(int coins READ Coins NOTIFY accountChanged)
  Q_PROPERTY(int gems READ Gems NOTIFY accountChanged)
  Q_PROPERTY(
      bool isWaitingForCode READ IsWaitingForCode WRITE SetIsWaitingForCode NOTIFY isWaitingForCodeChanged)

 public:
  // No default argument: QML must take the instance from create(), not build its own.
  explicit DataHolder(QObject* parent);
  ~DataHolder() override;
  static DataHolder* create(QQmlEngine*, QJSEngine*);

  // --- Game data (none before the first load; replaced by every boot or sign-in)
  const std::optional<GameDataResponse>& GameData() const { return gameData_; }
  bool HasGameData() const { return gameData_.has_value(); }
  void SetGameData(GameDataResponse response);
  // The signed-in account, or null before the first load.
  const GameDataResponse::Account* Account() const {
    return gameData_ ? &gameData_->AccountDetails : nullptr;
  }

  // --- Start-up data of the last start-up call
  const StartupResponse& Startup() const { return startup_; }
  bool HasStartup() const { return hasStartup_; }
  void SetStartup(StartupResponse startup);

  // --- Short tips of the matchmaking start
  const std::vector<std::string>& Guides() const { return guides_; }
  void SetGuides(std::vector<std::string> guides) { guides_ = std::move(guides); }

  // A registration code has been requested (kept across registration popups).
  bool IsWaitingForCode() const { return isWaitingForCode_; }
  void SetIsWaitingForCode(bool waiting);

  // --- Typed store of loaded documents: each entry is the JSON text of the record, so every
  // read is a new, independent copy.
  template <class T>
  void AddLoadedData(const T& data) {
    loadedData_[std::type_index(typeid(T))] = wire::ToJsonText(data);
  }
  template <class T>
  bool GetLoadedData(T& result) const {
    result = T{};
    auto it = loadedData_.find(std::type_index(typeid(T)));
    if (it == loadedData_.end()) return false;
    result = wire::FromJsonText<T>(it->second).value;
    return true;
  }
  template <class T>
  bool GetLoadedDataArray(std::vector<T>& result) const {
    result.clear();
    auto it = loadedData_.find(std::type_index(typeid(std::vector<T>)));
    if (it == loadedData_.end()) return false;
    result = wire::FromJsonText<std::vector<T>>(it->second).value;
    return true;
  }
  template <class T>
  void AddLoadedDataArray(const std::vector<T>& data) {
    loadedData_[std::type_index(typeid(std::vector<T>))] = wire::ToJsonText(data);
  }
  void ClearLoadedData() { loadedData_.clear(); }

  // --- Account operations: each sets its field, then raises its event with the new value.
  // Without game data they do nothing.
  void UpdateDisplayName(const std::string& displayName);
  void UpdateAvatar(const std::string& avatarId);
  void UpdateCoins(std::int32_t coins);
  void UpdateGems(std::int32_t gems);
  void ClearNewInboxMessagesCount();  // no event

  engine::Event<QString> OnChangeDisplayName;
  engine::Event<QString> OnChangeAvatar;
  engine::Event<int> OnChangeCoins;
  engine::Event<int> OnChangeGems;
  engine::Event<int> OnChangeSeasonScore;

  // For QML.
  QString DisplayName() const;
  QString AvatarId() const;
  int Level() const { return gameData_ ? gameData_->AccountDetails.Level : 0; }
  int Coins() const { return gameData_ ? gameData_->AccountDetails.Coins : 0; }
  int Gems() const { return gameData_ ? gameData_->AccountDetails.Gems : 0; }

 signals:
  void gameDataChanged();
  void accountChanged();
  void isWaitingForCodeChanged();

 protected:
  // The network client's server time reads the start-up data from here.
  void OnSingletonReady() override;

 private:
  std::optional<GameDataResponse> gameData_;
  StartupResponse startup_;
  bool hasStartup_ = false;
  std::vector<std::string> guides_;
  bool isWaitingForCode_ = false;
  std::map<std::type_index, std::string> loadedData_;
};

}  // namespace dana::app
