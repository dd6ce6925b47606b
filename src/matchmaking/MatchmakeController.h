#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

#include "engine/Event.h"
#include "engine/Task.h"
#include "match/GameEnums.h"
#include "match/PlayerModel.h"
#include "matchmaking/MatchmakeFeed.h"
#include "matchmaking/MatchmakeView.h"

namespace dana::matchmaking {

// The searching screen: follows the main hub while a search runs, shows the counts of players
// (or teams) searching, opens the match when the server starts a game, and restarts the app's
// flow when the search is stopped by the server or cancelled.
//
// In QML (MatchmakeScene.qml): `MatchmakeController { view: theView }`.
class MatchmakeController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(bool feedFakeUsers READ FeedFakeUsers WRITE SetFeedFakeUsers NOTIFY feedFakeUsersChanged)
  Q_PROPERTY(QUrl infoPopup READ InfoPopup WRITE SetInfoPopup NOTIFY infoPopupChanged)
  Q_PROPERTY(MatchmakeView* view READ View WRITE SetView NOTIFY viewChanged)
  Q_PROPERTY(bool active READ Active WRITE SetActive NOTIFY activeChanged)
  Q_PROPERTY(bool starting READ Starting NOTIFY startingChanged)

 public:
  static constexpr double kFakeUsersDelay = 2.0;

  // The players of the match about to open, read by the match scene as it builds the seats.
  static inline std::vector<match::PlayerModel> CURRENT_PLAYERS;

  explicit MatchmakeController(QObject* parent = nullptr);
  ~MatchmakeController() override;

  // The screen's start: title, the preview switch, the count line of the stored search kind.
  void Start();

  // "GameStarted": hand the players over, lock the cancel button, connect the game hub, report
  // the match, take the entry price and open the match. Runs once: a repeated start is ignored
  // (it would take the price twice).
  void OnStartGame(match::GameType gameType, const std::vector<match::PlayerModel>& players);
  void OnUpdateSearchingPlayersCount(std::int32_t count);
  void OnUpdateSearchingTeamsCount(std::int32_t count);
  // The server stopped a solo search: restart.
  void OnSearchStop();
  // The server stopped a team search: its message in a popup whose button restarts.
  void OnSearchStop(const QString& message);
  // Cancel: the stop call of the stored search kind (its answer is not awaited), then restart.
  // Ignored once the game is starting.
  Q_INVOKABLE void LeaveMatchmake();

  // The eight made-up players of the preview switch.
  static std::vector<match::PlayerModel> FakeUsers();

  bool FeedFakeUsers() const { return feedFakeUsers_; }
  void SetFeedFakeUsers(bool on);
  QUrl InfoPopup() const { return infoPopup_; }
  void SetInfoPopup(const QUrl& url);
  MatchmakeView* View() const { return view_; }
  void SetView(MatchmakeView* view);
  bool Active() const { return active_; }
  void SetActive(bool active);
  bool Starting() const { return starting_; }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void feedFakeUsersChanged();
  void infoPopupChanged();
  void viewChanged();
  void activeChanged();
  void startingChanged();

 private:
  void Subscribe();
  engine::Task FeedFakeUsersLater();

  bool feedFakeUsers_ = false;
  QUrl infoPopup_;
  QPointer<MatchmakeView> view_;
  bool active_ = true;
  bool complete_ = false;
  bool starting_ = false;
  std::optional<MatchmakeFeed> feed_;
  engine::SubscriptionBag subscriptions_;
  engine::Lifetime tasks_;
};

}  // namespace dana::matchmaking
