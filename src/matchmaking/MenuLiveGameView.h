#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "matchmaking/LiveGamesModel.h"
#include "ui/BasePopup.h"

namespace dana::matchmaking {

class MenuLiveGameItem;

// The popup listing the matches being played now. It is filled once (GetLiveGames) and then
// kept current by the main hub's "LiveGameAddedOrUpdated" and "LiveGameRemoved", which it
// follows from creation to destruction; while it is shown the server is told to send them
// ("WatchingLiveGames"). Rows are made from `itemTemplate` under `liveGameItemHolder` and never
// destroyed while the popup lives: hidden rows wait in a pool for the next game. `noLiveObj` is
// shown while no row is.
//
// In QML (see MenuLiveGameViewTemplate.qml): `MenuLiveGameView { itemTemplate: Component {
// MenuLiveGameItem {...} } liveGameItemHolder: column; noLiveObj: notice }`.
class MenuLiveGameView : public ui::BasePopup {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlComponent* itemTemplate READ ItemTemplate WRITE SetItemTemplate NOTIFY layoutChanged)
  Q_PROPERTY(
      QQuickItem* liveGameItemHolder READ LiveGameItemHolder WRITE SetLiveGameItemHolder NOTIFY layoutChanged)
  Q_PROPERTY(QQuickItem* noLiveObj READ NoLiveObj WRITE SetNoLiveObj NOTIFY layoutChanged)

 public:
  explicit MenuLiveGameView(QQuickItem* parent = nullptr);
  ~MenuLiveGameView() override;

  // Shows these games, in order, in rows taken from the pool (every row is pooled first).
  void GetLiveGames(const LiveGamesModel& liveGames);
  // Refills the shown row of this game, or takes a row for it when none shows it.
  void UpdateLiveGame(const LiveGame& liveGame);
  // Hides and pools the row of this game (nothing when none shows it).
  void LiveGameRemoved(const std::string& gameId);

  // A row's watch button, with its game id.
  std::function<void(const std::string& gameId)> OnRequestWatchLive;

  // Every row made here, shown or not, and the hidden ones free for reuse (first taken first).
  const std::vector<QPointer<MenuLiveGameItem>>& AllItems() const { return allItems_; }
  const std::vector<QPointer<MenuLiveGameItem>>& InactiveItems() const { return inactiveItems_; }
  // Whether the server was last told that this popup wants the live-games events.
  bool IsWatching() const { return watching_; }

  QQmlComponent* ItemTemplate() const { return itemTemplate_; }
  void SetItemTemplate(QQmlComponent* component);
  QQuickItem* LiveGameItemHolder() const { return liveGameItemHolder_; }
  void SetLiveGameItemHolder(QQuickItem* holder);
  QQuickItem* NoLiveObj() const { return noLiveObj_; }
  void SetNoLiveObj(QQuickItem* notice);

 signals:
  void layoutChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  MenuLiveGameItem* TakeItem();
  MenuLiveGameItem* CreateItem();
  MenuLiveGameItem* FindShown(const std::string& gameId) const;
  bool IsPooled(const MenuLiveGameItem* item) const;
  void SetNoLiveShown(bool shown);
  void UpdateWatching();

  QPointer<QQmlComponent> itemTemplate_;
  QPointer<QQuickItem> liveGameItemHolder_;
  QPointer<QQuickItem> noLiveObj_;
  std::vector<QPointer<MenuLiveGameItem>> allItems_;
  std::vector<QPointer<MenuLiveGameItem>> inactiveItems_;
  std::function<void(bool)> setWatching_;
  bool watching_ = false;
  engine::SubscriptionBag subscriptions_;
};

}  // namespace dana::matchmaking
