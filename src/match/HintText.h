#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include "engine/FrameClock.h"
#include "engine/Task.h"

namespace dana::match {

// The rotating tip shown while a player waits for a match: the server's tips in a shuffled
// order, one every `changeDelay` seconds, reshuffled after the last. With no tips it keeps
// what it shows.
class HintText : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString text READ Text NOTIFY textChanged)
  Q_PROPERTY(double changeDelay READ ChangeDelay WRITE SetChangeDelay NOTIFY changeDelayChanged)

 public:
  static constexpr double kDefaultChangeDelay = 10.0;

  explicit HintText(QObject* parent = nullptr, engine::FrameClock* clock = nullptr);

  // Starts the rotation (the element's start does this).
  void Start();
  // Fills the tips from the "Hints" table instead (HINT_0, HINT_1, ...), shuffled.
  Q_INVOKABLE void LoadTextsFromLocalDb();
  // Fills the tips from the server's tips, shuffled.
  Q_INVOKABLE void LoadTextsFromServer();

  QString Text() const { return _text; }
  double ChangeDelay() const { return changeDelay_; }
  void SetChangeDelay(double seconds);
  const QStringList& Remaining() const { return _hintTexts; }

  void classBegin() override {}
  void componentComplete() override { Start(); }

 signals:
  void textChanged();
  void changeDelayChanged();

 private:
  engine::Task Rotate();
  void Shuffle();

  engine::FrameClock* clock_;
  QString _text;
  QStringList _hintTexts;
  double changeDelay_ = kDefaultChangeDelay;
  engine::Lifetime tasks_;
};

}  // namespace dana::match
