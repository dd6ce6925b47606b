#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "matchmaking/LiveGamesModel.h"

namespace dana::matchmaking {

// One player slot of a live-games row: the holder element; the avatar view and the name label
// inside it bind `avatarId` and `displayName`.
class MenuLivePlayerSlot : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString avatarId READ AvatarId NOTIFY playerChanged)
  Q_PROPERTY(QString displayName READ DisplayName NOTIFY playerChanged)

 public:
  explicit MenuLivePlayerSlot(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

  void SetPlayer(const LivePlayerModel& player);
  QString AvatarId() const { return avatarId_; }
  QString DisplayName() const { return displayName_; }

 signals:
  void playerChanged();

 private:
  QString avatarId_;
  QString displayName_;
};

// One row of the live-games list: who plays (one slot per player, in seat order), how many
// watch, how long ago the match started, and the watch button.
//
// In QML (see MenuLiveGameItemTemplate.qml): the slots sit side by side in one grid (whose
// column count is bound to `constraintCount`); `players` lists them, or, left empty, is every
// MenuLivePlayerSlot inside the row in the order they are written. `requestWatchButton` is any
// object with a clicked() signal; show `startDate` and `viewerCount`.
class MenuLiveGameItem : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQmlListProperty<dana::matchmaking::MenuLivePlayerSlot> players READ PlayersProperty CONSTANT)
  Q_PROPERTY(QObject* requestWatchButton READ RequestWatchButton WRITE SetRequestWatchButton NOTIFY
                 requestWatchButtonChanged)
  Q_PROPERTY(int constraintCount READ ConstraintCount NOTIFY layoutChanged)
  Q_PROPERTY(QString startDate READ StartDate NOTIFY textsChanged)
  Q_PROPERTY(QString viewerCount READ ViewerCount NOTIFY textsChanged)
  Q_PROPERTY(bool hasModel READ HasModel NOTIFY modelChanged)

 public:
  static constexpr int kTallPlayerCount = 8;
  static constexpr qreal kTallHeight = 450;
  static constexpr qreal kShortHeight = 300;

  explicit MenuLiveGameItem(QQuickItem* parent = nullptr);

  // Fills the row: the slots (the rest hidden), the grid's count (players modulo 4), the
  // height (tall for 8 players), the players sorted by seat (kept so in Model), the viewer
  // count and the elapsed time since the start.
  void GetLiveGameModel(LiveGame model);
  // Hiding clears the Model.
  void Show();
  void Hide();
  std::function<void(const std::string& gameId)> OnRequestWatchClicked;

  const std::optional<LiveGame>& Model() const { return model_; }
  bool HasModel() const { return model_.has_value(); }
  const QList<MenuLivePlayerSlot*>& Players() const { return players_; }
  // The shown slots as the grid places them, first first.
  QList<MenuLivePlayerSlot*> ShownSlotsInLayoutOrder() const;
  int ConstraintCount() const { return constraintCount_; }
  QString StartDate() const { return startDate_; }
  QString ViewerCount() const { return viewerCount_; }
  QObject* RequestWatchButton() const { return requestWatchButton_; }
  void SetRequestWatchButton(QObject* button);

 public slots:
  // The watch button: the Model's game id to OnRequestWatchClicked; nothing without a Model.
  void RequestClicked();

 signals:
  void requestWatchButtonChanged();
  void layoutChanged();
  void textsChanged();
  void modelChanged();

 protected:
  void componentComplete() override;

 private:
  QQmlListProperty<MenuLivePlayerSlot> PlayersProperty() { return {this, &players_}; }
  void SetModel(std::optional<LiveGame> model);

  QList<MenuLivePlayerSlot*> players_;
  QPointer<QObject> requestWatchButton_;
  std::optional<LiveGame> model_;
  int constraintCount_ = 0;
  QString startDate_;
  QString viewerCount_;
};

}  // namespace dana::matchmaking
