#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <memory>
#include <string>

#include "matchmaking/ReturnToMatchController.h"

namespace dana::matchmaking {

class MenuLiveGameView;

// The menu's live-games button: asks the server for the matches being played now and shows
// them in a new list popup; a row's watch button asks to join that match as a viewer and, once
// the server agrees, the scene's return-to-match controller takes the player into it. Refusals
// show the server's message.
//
// In QML: `MenuLiveMatchController { getLiveGamesButton: theButton }`; `matchController` names
// the scene's ReturnToMatchController (the active scene's one when unset), `popupTemplate` the
// list popup (MenuLiveGameViewTemplate.qml when unset).
class MenuLiveMatchController : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QObject* getLiveGamesButton READ GetLiveGamesButton WRITE SetGetLiveGamesButton NOTIFY
                 getLiveGamesButtonChanged)
  Q_PROPERTY(QUrl popupTemplate READ PopupTemplate WRITE SetPopupTemplate NOTIFY popupTemplateChanged)
  Q_PROPERTY(dana::matchmaking::ReturnToMatchController* matchController READ MatchController WRITE
                 SetMatchController NOTIFY matchControllerChanged)
  Q_PROPERTY(bool busy READ Busy NOTIFY busyChanged)

 public:
  explicit MenuLiveMatchController(QObject* parent = nullptr);
  ~MenuLiveMatchController() override;

  // GetLiveGames; on success a new list popup is filled and opened. One request at a time.
  Q_INVOKABLE void RequestLiveGames();
  // JoinAsViewer; on success the return-to-match check opens the match. One request at a time.
  void RequestWatchLive(const std::string& gameId);

  // The list popup opened last (null once it is gone).
  MenuLiveGameView* LastView() const { return lastView_; }

  QObject* GetLiveGamesButton() const { return button_; }
  void SetGetLiveGamesButton(QObject* button);
  QUrl PopupTemplate() const { return popupTemplate_; }
  void SetPopupTemplate(const QUrl& url);
  ReturnToMatchController* MatchController() const;
  void SetMatchController(ReturnToMatchController* controller);
  bool Busy() const { return listing_ || joining_; }

  void classBegin() override {}
  void componentComplete() override;

 public slots:
  // The button's press: the press-play sound, then RequestLiveGames.
  void OnGetLiveGamesClicked();

 signals:
  void getLiveGamesButtonChanged();
  void popupTemplateChanged();
  void matchControllerChanged();
  void busyChanged();

 private:
  void Bind();
  // Sets one of the two waits (a list or a join request on its way), telling when Busy changes.
  void SetWaiting(bool& flag, bool waiting);

  QPointer<QObject> button_;
  QUrl popupTemplate_;
  QPointer<ReturnToMatchController> matchController_;
  QPointer<MenuLiveGameView> lastView_;
  bool started_ = false;
  bool listing_ = false;
  bool joining_ = false;
  // Cleared on destruction, so a late answer after the menu has gone touches nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dana::matchmaking
