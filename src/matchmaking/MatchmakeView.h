#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

namespace dana::matchmaking {

class MatchmakeController;

// (`controller` is typed QObject for QML, which needs complete types for its properties and the
// controller's header includes this one.)
// The searching screen's texts and its cancel button, for the layout to bind: `titleText`,
// `playersCountText`, `cancelInteractable`; the cancel button calls cancel().
class MatchmakeView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString titleText READ TitleText NOTIFY titleTextChanged)
  Q_PROPERTY(QString playersCountText READ PlayersCountText NOTIFY playersCountTextChanged)
  Q_PROPERTY(bool cancelInteractable READ CancelInteractable NOTIFY cancelInteractableChanged)
  Q_PROPERTY(QObject* controller READ ControllerObject WRITE SetControllerObject NOTIFY controllerChanged)

 public:
  explicit MatchmakeView(QObject* parent = nullptr) : QObject(parent) {}

  void SetTitle(const QString& text);
  // "SEARCHING_PLAYER_COUNT" / "SEARCHING_TEAM_COUNT" of table "Matchmake_UI" with the count.
  void SetPlayersCount(std::int32_t count);
  void SetTeamCount(std::int32_t count);
  void DisableLeaveInteraction();

  // The cancel button: leaves the search (with the bubble sound) while it is interactable.
  Q_INVOKABLE void cancel();

  QString TitleText() const { return titleText_; }
  QString PlayersCountText() const { return playersCountText_; }
  bool CancelInteractable() const { return cancelInteractable_; }
  MatchmakeController* Controller() const { return controller_; }
  void SetController(MatchmakeController* controller);
  QObject* ControllerObject() const;
  void SetControllerObject(QObject* controller);

 signals:
  void titleTextChanged();
  void playersCountTextChanged();
  void cancelInteractableChanged();
  void controllerChanged();

 private:
  void SetCountText(const QString& text);

  QString titleText_;
  QString playersCountText_;
  bool cancelInteractable_ = true;
  QPointer<MatchmakeController> controller_;
};

}  // namespace dana::matchmaking
