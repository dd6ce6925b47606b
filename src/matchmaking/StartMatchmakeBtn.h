#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <cstdint>

#include "matchmaking/GuidesResponse.h"
#include "matchmaking/MatchmakeType.h"
#include "rest/RequestResult.h"

namespace dana::matchmaking {

// The menu's start button: shows the entry price and, when pressed, checks the wallet and
// starts a solo search. On success the tips are kept, the search kind is stored, "Game_Start"
// is reported and the "Matchmake" scene opens; a refusal because the player is already in a
// game takes them back to it (the scene's ReturnToMatchController), one because the voice
// server is down shows its popup. No coins are taken here.
//
// In QML (see StartSoloButton.qml): `StartMatchmakeBtn { btn: theButton; matchmakeType: 1 }`,
// show `priceText`.
class StartMatchmakeBtn : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QObject* btn READ Btn WRITE SetBtn NOTIFY btnChanged)
  Q_PROPERTY(
      int matchmakeType READ MatchmakeTypeValue WRITE SetMatchmakeTypeValue NOTIFY matchmakeTypeChanged)
  Q_PROPERTY(int price READ Price NOTIFY priceChanged)
  Q_PROPERTY(QString priceText READ PriceText NOTIFY priceChanged)
  Q_PROPERTY(bool busy READ Busy NOTIFY busyChanged)

 public:
  explicit StartMatchmakeBtn(QObject* parent = nullptr);
  ~StartMatchmakeBtn() override;

  // The start of the menu scene: reads the price and listens to the button's clicks.
  void Start();
  // The click: the coin check, then (for a solo button) the search start. Refused while a
  // start call is on its way.
  Q_INVOKABLE void Matchmake();
  void SetPrice(std::int32_t price);

  QObject* Btn() const { return btn_; }
  void SetBtn(QObject* button);
  MatchmakeType Type() const { return type_; }
  int MatchmakeTypeValue() const { return static_cast<int>(type_); }
  void SetMatchmakeTypeValue(int type);
  std::int32_t Price() const { return price_; }
  QString PriceText() const { return priceText_; }
  bool Busy() const { return busy_; }

  void classBegin() override {}
  void componentComplete() override { Start(); }

 signals:
  void btnChanged();
  void matchmakeTypeChanged();
  void priceChanged();
  void busyChanged();

 private slots:
  void OnClicked();

 private:
  void OnStartResult(const rest::RequestResult<GuidesResponse>& result);
  void SetBusy(bool busy);

  QPointer<QObject> btn_;
  MatchmakeType type_ = MatchmakeType::None;
  std::int32_t price_ = 0;
  QString priceText_;
  bool busy_ = false;
  bool started_ = false;
  // Cleared on destruction, so a late answer after the menu has gone touches nothing.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace dana::matchmaking
